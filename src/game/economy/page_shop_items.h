#pragma once
// The shop page: single-use items for coins, the upgrade section, the player's totals and best score, and the
// ways on to a run, home and the leaderboards.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class PageShopItems : public engine::Component {
    ENGINE_COMPONENT(PageShopItems)
    using TextRef = engine::Ref<engine::UiText>;

public:
    TextRef textKey, textCoin;
    // Carries an EffectUpScore.
    TextRef textHighScore;
    engine::Ref<engine::Object> panelBuyItem, panelUpgrades;
    // The item rows (each with a BuyItemController) whose totals follow the language and the purchases.
    std::vector<engine::Ref<engine::Object>> listSingleItems;
    // The mystery-box row, shown only when the box page is there to open what it sells.
    engine::Ref<engine::Object> rowChestBox;
    // The section tabs: A as shown over the items, B over the upgrades.
    TextRef textBuyItemA, textBuyItemB, textUpgradeA, textUpgradeB;
    TextRef textTitle, textSingleUse, textPlay, textGoHome, textRank, textBest;
    std::vector<TextRef> textBuy;
    TextRef textHoverboard, textHoverboardNote, textChestBox, textChestBoxNote, textHeadStart, textHeadStartNote,
        textScoreBooster, textScoreBoosterNote;
    TextRef textJetpack, textJetpackNote, textSuperSneaker, textSuperSneakerNote, textMagnet, textMagnetNote,
        textMultiplier, textMultiplierNote, textHoverbike, textHoverbikeNote, textHoverboardU, textHoverboardUNote;

    template <class V>
    void Fields(V& v);
    static void Methods(engine::MethodTable<PageShopItems>& m);

    // Opens the page: texts, totals and the best score counting up.
    void CallStart();
    void UpdateCoins();
    void UpdateKeys();
    void ButtonBuyItemClick();
    void ButtonUpgradesClick();
    void ButtonPlayClick();
    // Also the back key.
    void ButtonGoHomeClick();
    void ButtonRankClick();
    void ChangeAllLanguage();

protected:
    void Update() override;

private:
    void ShowSection(bool items);
    // Shows the home container again, resetting a finished run's leftovers first.
    void LeaveToMainPage();
};

template <class V>
void PageShopItems::Fields(V& v) {
    v("textKey", textKey);
    v("textCoin", textCoin);
    v("textHighScore", textHighScore);
    v("panelBuyItem", panelBuyItem);
    v("panelUpgrades", panelUpgrades);
    v("listSingleItems", listSingleItems);
    v("rowChestBox", rowChestBox);
    v("textBuyItemA", textBuyItemA);
    v("textBuyItemB", textBuyItemB);
    v("textUpgradeA", textUpgradeA);
    v("textUpgradeB", textUpgradeB);
    v("textTitle", textTitle);
    v("textSingleUse", textSingleUse);
    v("textPlay", textPlay);
    v("textGoHome", textGoHome);
    v("textRank", textRank);
    v("textBest", textBest);
    v("textBuy", textBuy);
    v("textHoverboard", textHoverboard);
    v("textHoverboardNote", textHoverboardNote);
    v("textChestBox", textChestBox);
    v("textChestBoxNote", textChestBoxNote);
    v("textHeadStart", textHeadStart);
    v("textHeadStartNote", textHeadStartNote);
    v("textScoreBooster", textScoreBooster);
    v("textScoreBoosterNote", textScoreBoosterNote);
    v("textJetpack", textJetpack);
    v("textJetpackNote", textJetpackNote);
    v("textSuperSneaker", textSuperSneaker);
    v("textSuperSneakerNote", textSuperSneakerNote);
    v("textMagnet", textMagnet);
    v("textMagnetNote", textMagnetNote);
    v("textMultiplier", textMultiplier);
    v("textMultiplierNote", textMultiplierNote);
    v("textHoverbike", textHoverbike);
    v("textHoverbikeNote", textHoverbikeNote);
    v("textHoverboardU", textHoverboardU);
    v("textHoverboardUNote", textHoverboardUNote);
}

}  // namespace trombel
