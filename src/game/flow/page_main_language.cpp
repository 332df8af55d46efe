// The page's captions in the player's language, in that language's fonts.
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"

namespace trombel {
namespace {

enum class Font { A, B };

// Without the loading scene's font lists a text keeps its own font, which finds each script's glyphs.
void SetFont(engine::UiText* text, Font font) {
    if (!text) return;
    const auto& fonts = font == Font::A ? AllLanguages::listFontLangA : AllLanguages::listFontLangB;
    size_t i = static_cast<size_t>(Modules::indexLanguage);
    if (i < fonts.size()) text->font = fonts[i];
}

void Caption(engine::UiText* text, const AllLanguages::Texts& texts, Font font = Font::A) {
    if (!text) return;
    SetFont(text, font);
    text->text = texts[Modules::indexLanguage];
}

engine::UiText* ChildText(engine::Object* panel, std::string_view name) {
    engine::Object* o = panel ? panel->FindChild(name) : nullptr;
    return o ? o->GetComponent<engine::UiText>() : nullptr;
}

}  // namespace

void PageMainGame::ChangeAllLanguage() {
    Caption(textTapToPlay.get(), AllLanguages::menuTapToPlay);
    Caption(textButMission.get(), AllLanguages::menuMissions);
    Caption(textButChallenge.get(), AllLanguages::menuChallenge);
    Caption(textButUpVideo.get(), AllLanguages::menuUpVideo);
    Caption(textButTopRun.get(), AllLanguages::menuTopRun);
    Caption(textButHero.get(), AllLanguages::menuHero);
    Caption(textButShop.get(), AllLanguages::menuShop);
    Caption(textButOnline.get(), AllLanguages::menuOnline);
    Caption(textButApply.get(), AllLanguages::menuApply);
    Caption(textButCancel.get(), AllLanguages::menuCancel);
    Caption(textFindOpponents.get(), AllLanguages::menuFindOpponents);
    Caption(textTitleBonusFirst.get(), AllLanguages::playBonusTitle);
    Caption(textContentBonusFirst.get(), AllLanguages::playBonusContent, Font::B);
    Caption(textButtonBonusFirst.get(), AllLanguages::playBonusButton);
    Caption(textNoteGetFree.get(), AllLanguages::menuGetFree, Font::B);
    Caption(textButSetting.get(), AllLanguages::menuSetting);
    SetFont(textNeedKeys.get(), Font::A);
    SetFont(ChildText(panelGameGuide.get(), "TextGuide"), Font::A);
    // The play screen's texts that show words: the rival's name and the bonus banner's two lines.
    SetFont(ChildText(panelHighScoreNow.get(), "TextHighScore"), Font::A);
    if (!panelTextEffectBonus || panelTextEffectBonus->ChildCount() < 2) return;
    engine::Object* lines = panelTextEffectBonus->Child(1);
    if (lines->ChildCount() >= 2) {
        Caption(lines->Child(0)->GetComponent<engine::UiText>(), AllLanguages::playBonus);
        Caption(lines->Child(1)->GetComponent<engine::UiText>(), AllLanguages::playRoad);
    }
}

}  // namespace trombel
