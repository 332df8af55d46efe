#pragma once
// The leaderboard page: after a run and from the ranking buttons. It shows the totals and the run's (or
// the best) score and coins, the chosen character, the country, world and multiplayer boards of the score
// service, and after a run a blinking button that doubles the run's coins for a rewarded video.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_text.h"
#include "game/online/score_service.h"

namespace trombel {

class PageAchievement : public engine::Component {
    ENGINE_COMPONENT(PageAchievement)
    using TextRef = engine::Ref<engine::UiText>;
    using ObjectRef = engine::Ref<engine::Object>;

public:
    TextRef textKey, textCoin, textHighScore, textHighCoin, fbScore;
    ObjectRef doubleCoin;
    ObjectRef listTempCountry, listTempWorld, listTempMultiplayer;
    ObjectRef parentListCountry, parentListWorld, parentListMultiplayer;
    // Loading labels: B world, C country, D multiplayer.
    ObjectRef panelLoadingB, panelLoadingC, panelLoadingD;
    // The shop button, hidden while the scene has no shop page to open.
    ObjectRef buttonShop;
    // The tab buttons; the one whose board is on top is painted colorTabOn.
    ObjectRef tabCountry, tabWorld, tabMultiplayer;
    engine::Color colorTabOn = engine::Color::White(), colorTabOff = {0.55f, 0.6f, 0.7f, 1};
    engine::Vec3 pointShowHero, scaleShowHero{1, 1, 1};
    engine::Vec3 pointListCountry, pointListWorld, pointListMultiplayer;
    engine::Color colorBlinkCoinA = engine::Color::White(), colorBlinkCoinB = {0, 1, 0, 1};
    engine::Color colorBlinkTextA = engine::Color::Black(), colorBlinkTextB = engine::Color::White();
    // Captions: A on the tab, B over the board, C where a layout wants a third.
    TextRef textPlay, textScore, textDoubleCoin, textNoName, textHome, textShop, textBest;
    TextRef textTopCountryA, textTopCountryB, textTopCountryC;
    TextRef textTopWorldA, textTopWorldB, textTopWorldC;
    TextRef textTopMultiplayerA, textTopMultiplayerB, textTopMultiplayerC;
    TextRef textLoadingB, textLoadingC, textLoadingD;

    template <class V>
    void Fields(V& v);
    static void Methods(engine::MethodTable<PageAchievement>& m);

    void CallStart();
    void DoubleCoins();
    void ButtonTopCountryClick();
    void ButtonTopWorldClick();
    void ButtonTopMultiplayerClick();
    void ButtonPlayClick();
    void ButtonGoHomeClick();
    void ButtonShopClick();
    void ChangeAllLanguage();
    // Every 0.5 s after a run: the double-coin button swaps its two colours.
    void BlinkDoubleCoin();
    // Fetches the boards once the post was accepted; until then it checks again every second.
    void PostScoreWorld();

    bool StatusPost() const { return statusPost; }
    engine::Object* PanelTopCountry() const { return panelTopCountry.get(); }
    engine::Object* PanelTopWorld() const { return panelTopWorld.get(); }
    engine::Object* PanelTopMultiplayer() const { return panelTopMultiplayer.get(); }

protected:
    void Update() override;
    void OnDisable() override;

private:
    struct Board {
        ObjectRef& shown;
        ObjectRef& listTemp;
        ObjectRef& parent;
        ObjectRef& loading;
        engine::Vec3& point;
        std::vector<engine::Sprite>& pictures;
        bool labelOnNoList;
    };
    Board CountryBoard() { return {panelTopCountry, listTempCountry, parentListCountry, panelLoadingC, pointListCountry, listAvatarCountry, true}; }
    Board WorldBoard() { return {panelTopWorld, listTempWorld, parentListWorld, panelLoadingB, pointListWorld, listAvatarWorld, false}; }
    Board MultiplayerBoard() {
        return {panelTopMultiplayer, listTempMultiplayer, parentListMultiplayer, panelLoadingD, pointListMultiplayer,
                listAvatarMultiPlayer, false};
    }
    engine::Task PostScoreWorldNextFrame();
    void ShowCharacter(bool afterRun);
    void ShowLoading(engine::Object* label, bool show);
    void BuildList(Board board, std::optional<std::vector<ScoreLine>> lines);
    void PaintDoubleCoin(engine::Color button, engine::Color text);
    void ShowTab(engine::Object* country, engine::Object* world, engine::Object* multiplayer);
    void PaintTabs();
    void LeavePage(engine::Object* to);

    ObjectRef panelTopCountry, panelTopWorld, panelTopMultiplayer;
    ObjectRef mainCharacter;
    std::vector<engine::Sprite> listAvatarCountry, listAvatarWorld, listAvatarMultiPlayer;
    bool statusPost = false;
};

template <class V>
void PageAchievement::Fields(V& v) {
    v("textKey", textKey);
    v("textCoin", textCoin);
    v("textHighScore", textHighScore);
    v("textHighCoin", textHighCoin);
    v("fbScore", fbScore);
    v("doubleCoin", doubleCoin);
    v("listTempCountry", listTempCountry);
    v("listTempWorld", listTempWorld);
    v("listTempMultiplayer", listTempMultiplayer);
    v("parentListCountry", parentListCountry);
    v("parentListWorld", parentListWorld);
    v("parentListMultiplayer", parentListMultiplayer);
    v("panelLoadingB", panelLoadingB);
    v("panelLoadingC", panelLoadingC);
    v("panelLoadingD", panelLoadingD);
    v("buttonShop", buttonShop);
    v("tabCountry", tabCountry);
    v("tabWorld", tabWorld);
    v("tabMultiplayer", tabMultiplayer);
    v("colorTabOn", colorTabOn);
    v("colorTabOff", colorTabOff);
    v("pointShowHero", pointShowHero);
    v("scaleShowHero", scaleShowHero);
    v("pointListCountry", pointListCountry);
    v("pointListWorld", pointListWorld);
    v("pointListMultiplayer", pointListMultiplayer);
    v("colorBlinkCoinA", colorBlinkCoinA);
    v("colorBlinkCoinB", colorBlinkCoinB);
    v("colorBlinkTextA", colorBlinkTextA);
    v("colorBlinkTextB", colorBlinkTextB);
    v("textPlay", textPlay);
    v("textScore", textScore);
    v("textDoubleCoin", textDoubleCoin);
    v("textNoName", textNoName);
    v("textHome", textHome);
    v("textShop", textShop);
    v("textBest", textBest);
    v("textTopCountryA", textTopCountryA);
    v("textTopCountryB", textTopCountryB);
    v("textTopCountryC", textTopCountryC);
    v("textTopWorldA", textTopWorldA);
    v("textTopWorldB", textTopWorldB);
    v("textTopWorldC", textTopWorldC);
    v("textTopMultiplayerA", textTopMultiplayerA);
    v("textTopMultiplayerB", textTopMultiplayerB);
    v("textTopMultiplayerC", textTopMultiplayerC);
    v("textLoadingB", textLoadingB);
    v("textLoadingC", textLoadingC);
    v("textLoadingD", textLoadingD);
}

}  // namespace trombel
