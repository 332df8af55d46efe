#pragma once
// The character page: two tabs (characters, hoverboards), each a horizontal list of entries with a small
// live model, a large preview of the one on show, its description and one button that shows its price, or
// that it is the chosen or an owned one, and buys or chooses it. The chosen character and board are the
// ones the runner uses from the next run on.
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class HeroController;
class SkisController;

class PageConstructHero : public engine::Component {
    ENGINE_COMPONENT(PageConstructHero)
    using ObjectRef = engine::Ref<engine::Object>;
    using TextRef = engine::Ref<engine::UiText>;

public:
    TextRef textKey, textCoin;
    // Carries an EffectUpScore.
    TextRef textHighScore;
    ObjectRef panelBuyHero, panelBuySkis;
    // The buy buttons' texts: a price, the selected text or the unlocked text.
    TextRef textValueHero, textValueSkis;
    TextRef textNoteHero, textNoteSkis;
    ObjectRef contentHero, contentSkis;
    ObjectRef itemTempHero, itemTempSkis;
    // The preview's place, angles aside, under the page's container; the thumbnails' place under their entry.
    engine::Vec3 pointShowHero, pointShowSkis, pointShowThumHero, pointShowThumSkis;
    engine::Vec3 scaleShowHero{1, 1, 1}, scaleShowSkis{1, 1, 1}, scaleShowThumHero{1, 1, 1}, scaleShowThumSkis{1, 1, 1};
    engine::Color colorError{1, 0, 0, 1};
    // Horizontal scroll positions (0 the left end, 1 the right end) that bring each entry into view.
    std::vector<float> valueScrollHero, valueScrollSkis;
    // One voice per character, in catalogue order.
    std::vector<engine::AudioClipRef> audioHero;
    engine::Ref<engine::UiImage> iconHeroSale, iconSkisSale;
    TextRef textCharactersA, textCharactersB, textHoverboardA, textHoverboardB, textPlay, textGoHome, textRank;
    // Draws the entries' models over the interface, inside the lists' views.
    engine::Ref<engine::Camera> cameraThum;
    engine::Ref<engine::RectTransform> canvasPage;
    engine::Ref<engine::ScrollRect> scrollHero, scrollSkis;

    template <class V>
    void Fields(V& v);
    static void Methods(engine::MethodTable<PageConstructHero>& m);

    void CallStart();
    void ButtonBuyHeroClick(bool playAudio);
    void ButtonBuySkisClick(bool playAudio);
    void ButtonHeroClick(const std::string& code);
    void ButtonSkisClick(const std::string& code);
    void ButtonCoinHeroClick();
    void ButtonCoinSkisClick();
    void ButtonPlayClick();
    // Also the back key.
    void ButtonGoHomeClick();
    void ButtonRankClick();
    void ChangeAllLanguage();
    void LoadListHero();
    void LoadListSkis();
    void LoadHeroChoose();
    void LoadSkisChoose();
    // A finger on the preview turns it about the vertical.
    void PreviewPress();
    void PreviewTurn();
    // The buy buttons' own text and colour again, after a refusal's second.
    void HideErrorHero();
    void HideErrorSkis();

    // The codes on show, and the preview model.
    std::string codeHeroChoose = "001", codeSkisChoose = "001";
    ObjectRef heroChooseShow;

protected:
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    struct ListBuild {
        bool running = false;
        size_t next = 0;
        int chosen = -1;
    };
    // One entry a tick: the list fills over as many ticks as it has entries.
    void AddEntryHero();
    void AddEntrySkis();
    void ClearList(engine::Object* content, ListBuild& build);
    engine::Object* AddEntry(engine::Object* content, const engine::Object* temp, const std::string& code);
    // The entry's model, its second child, placed on the entry.
    engine::Object* AddEntryModel(const engine::Object& original, engine::Object* entry, engine::Vec3 point,
                                  engine::Vec3 scale, engine::Vec3 angles);
    // Badge, name, lock and look; the chosen one is remembered for the scroll.
    void ShowEntry(engine::Object& entry, const engine::Sprite& icon, const std::string& description, bool owned,
                   bool chosen, ListBuild& build, size_t i);
    void ScrollTo(engine::ScrollRect* scroll, const std::vector<float>& offsets, const ListBuild& build, size_t count);
    void LookOthersNormal(engine::Object* content, const std::string& code);
    // Takes the lock off the entries of a code just bought.
    static void ShowOwned(engine::Object* content, const std::string& code);
    // Every copy of a catalogue model the page shows is made here.
    engine::Object* CopyModel(const engine::Object& original, engine::Object* parent);
    void ShowPrice(engine::UiText* text, float cost, bool chosen, bool owned, std::string& origin);
    void ShowError(engine::UiText* text, bool& shown, const char* hide);
    void FitThumbCamera();
    void LeaveToMainPage(bool play);
    // The catalogue's template of a code, and its index; none when the catalogue lacks it.
    static engine::Object* HeroTemplate(const std::string& code, size_t* index = nullptr);
    static engine::Object* SkisTemplate(const std::string& code, size_t* index = nullptr);

    engine::Color colorOriginButBuyHero = engine::Color::White(), colorOriginButBuySkis = engine::Color::White();
    std::string valueOriginButBuyHero, valueOriginButBuySkis;
    ListBuild buildHero, buildSkis;
    bool showErrorHero = false, showErrorSkis = false;
    float previewPointerX = 0;
};

template <class V>
void PageConstructHero::Fields(V& v) {
    v("textKey", textKey);
    v("textCoin", textCoin);
    v("textHighScore", textHighScore);
    v("panelBuyHero", panelBuyHero);
    v("panelBuySkis", panelBuySkis);
    v("textValueHero", textValueHero);
    v("textValueSkis", textValueSkis);
    v("textNoteHero", textNoteHero);
    v("textNoteSkis", textNoteSkis);
    v("contentHero", contentHero);
    v("contentSkis", contentSkis);
    v("itemTempHero", itemTempHero);
    v("itemTempSkis", itemTempSkis);
    v("pointShowHero", pointShowHero);
    v("pointShowSkis", pointShowSkis);
    v("pointShowThumHero", pointShowThumHero);
    v("pointShowThumSkis", pointShowThumSkis);
    v("scaleShowHero", scaleShowHero);
    v("scaleShowSkis", scaleShowSkis);
    v("scaleShowThumHero", scaleShowThumHero);
    v("scaleShowThumSkis", scaleShowThumSkis);
    v("colorError", colorError);
    v("valueScrollHero", valueScrollHero);
    v("valueScrollSkis", valueScrollSkis);
    v("audioHero", audioHero);
    v("iconHeroSale", iconHeroSale);
    v("iconSkisSale", iconSkisSale);
    v("textCharactersA", textCharactersA);
    v("textCharactersB", textCharactersB);
    v("textHoverboardA", textHoverboardA);
    v("textHoverboardB", textHoverboardB);
    v("textPlay", textPlay);
    v("textGoHome", textGoHome);
    v("textRank", textRank);
    v("cameraThum", cameraThum);
    v("canvasPage", canvasPage);
    v("scrollHero", scrollHero);
    v("scrollSkis", scrollSkis);
    // Run-time state, for tests and the automation mode.
    v("codeHeroChoose", codeHeroChoose);
    v("codeSkisChoose", codeSkisChoose);
    v("mesLoadListHero", buildHero.running);
    v("mesLoadListSkis", buildSkis.running);
    v("indexChooseHero", buildHero.chosen);
    v("indexChooseSkis", buildSkis.chosen);
    v("showErrorHero", showErrorHero);
    v("showErrorSkis", showErrorSkis);
}

}  // namespace trombel
