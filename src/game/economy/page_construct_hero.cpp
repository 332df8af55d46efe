/*
 * Runs the character page's buttons: opening a tab, picking an entry, buying or choosing it, and
 * leaving for home or a run. CallStart sets the page up from the saved state in Modules and opens
 * the characters tab; each tab then clears its list, which FixedUpdate refills, and loads the
 * preview. A pick only changes the code on show, while the buy button writes to Modules, saves,
 * and sets statusGame to over so that LeaveToMainPage resets the home page. The buy button's text
 * doubles as state: the price is read back from it, and a refusal replaces it for a second.
 */
#include "game/economy/page_construct_hero.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/effect_up_score.h"
#include "game/flow/page_main_game.h"
#include "game/flow/result_pages.h"
#include "game/localization/localized_caption.h"
#include "game/publisher/constant.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(PageConstructHero)

namespace {
constexpr int kScreenHome = 2, kScreenHeroes = 4, kScreenBoards = 5, kScreenPlay = 7;
constexpr float kErrorSeconds = 1;
// Degrees per reference pixel: a drag across the window turns the preview about once.
constexpr float kTurnPerPixel = 0.35f;
// Pointer movement is scaled to this width, so the turn does not depend on the window's real size:
// 270 pixels in a 540 pixel window count as 540 and turn the preview by 189 degrees.
constexpr float kReferenceWidth = 1080;

void PlayButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

bool Owned(const std::vector<std::string>& list, const std::string& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

void Show(const engine::Ref<engine::Object>& o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

// Invoke is given some of these names as strings, such as "HideErrorHero" and "ButtonGoHomeClick",
// so a name changed here must be changed there too.
void PageConstructHero::Methods(engine::MethodTable<PageConstructHero>& m) {
    m("CallStart", &PageConstructHero::CallStart);
    m("ButtonBuyHeroClick", &PageConstructHero::ButtonBuyHeroClick);
    m("ButtonBuySkisClick", &PageConstructHero::ButtonBuySkisClick);
    m("ButtonHeroClick", &PageConstructHero::ButtonHeroClick);
    m("ButtonSkisClick", &PageConstructHero::ButtonSkisClick);
    m("ButtonCoinHeroClick", &PageConstructHero::ButtonCoinHeroClick);
    m("ButtonCoinSkisClick", &PageConstructHero::ButtonCoinSkisClick);
    m("ButtonPlayClick", &PageConstructHero::ButtonPlayClick);
    m("ButtonGoHomeClick", &PageConstructHero::ButtonGoHomeClick);
    m("ButtonRankClick", &PageConstructHero::ButtonRankClick);
    m("ChangeAllLanguage", &PageConstructHero::ChangeAllLanguage);
    m("HideErrorHero", &PageConstructHero::HideErrorHero);
    m("HideErrorSkis", &PageConstructHero::HideErrorSkis);
    m("PreviewPress", &PageConstructHero::PreviewPress);
    m("PreviewTurn", &PageConstructHero::PreviewTurn);
}

void PageConstructHero::CallStart() {
    ChangeAllLanguage();
    // A refusal cut short by leaving the page must not become the button's own look.
    if (textValueHero && !showErrorHero) colorOriginButBuyHero = textValueHero->color;
    if (textValueSkis && !showErrorSkis) colorOriginButBuySkis = textValueSkis->color;
    // A refusal still on show is ended here, because its flag makes the buy button ignore presses.
    // The board's text needs it as well, since only the characters tab is loaded below.
    if (showErrorHero) HideErrorHero();
    if (showErrorSkis) HideErrorSkis();
    if (textKey) textKey->text = std::to_string(Modules::totalKey);
    if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
    // Picks that were never confirmed are dropped. This comes before the tab is opened, as the
    // list and the preview are both built from these codes.
    codeHeroChoose = Modules::codeHeroUse;
    codeSkisChoose = Modules::codeSkisUse;
    if (textHighScore)
        if (auto* effect = textHighScore->object().GetComponent<EffectUpScore>())
            effect->StartEffect(Modules::totalScore);
    ButtonBuyHeroClick(false);
}

void PageConstructHero::ButtonBuyHeroClick(bool playAudio) {
    if (playAudio) PlayButtonSound();
    Show(panelBuyHero, true);
    Show(panelBuySkis, false);
    // This only empties the list and starts the refill; the preview is loaded at once and does not
    // wait for the entries.
    LoadListHero();
    LoadHeroChoose();
    Constant::ReportScreen(kScreenHeroes);
}

void PageConstructHero::ButtonBuySkisClick(bool playAudio) {
    if (playAudio) PlayButtonSound();
    Show(panelBuyHero, false);
    Show(panelBuySkis, true);
    LoadListSkis();
    // The board is shown under the character copy that LoadHeroChoose left behind, so the
    // characters tab has to be loaded first, as CallStart does.
    LoadSkisChoose();
    Constant::ReportScreen(kScreenBoards);
}

void PageConstructHero::ButtonHeroClick(const std::string& code) {
    PlayButtonSound();
    codeHeroChoose = code;
    LoadHeroChoose();
    // Only entries with another code are changed, so the one just picked keeps its look.
    LookOthersNormal(contentHero.get(), code);
}

void PageConstructHero::ButtonSkisClick(const std::string& code) {
    PlayButtonSound();
    codeSkisChoose = code;
    LoadSkisChoose();
    LookOthersNormal(contentSkis.get(), code);
}

void PageConstructHero::ButtonCoinHeroClick() {
    // Nothing on show (a code the catalogue lacks) is nothing to buy.
    if (showErrorHero || !HeroTemplate(codeHeroChoose)) return;
    PlayButtonSound();
    if (!Owned(Modules::listHeroUnlock, codeHeroChoose)) {
        // ShowPrice wrote the price on the button as plain digits, and it is read back here.
        // During a refusal the button holds words instead, which is why the check on showErrorHero
        // comes first.
        const int price = textValueHero ? Modules::IntParseFast(textValueHero->text) : 0;
        // Coins equal to the price are enough: 500 against a price of 500 buys and leaves 0. A
        // refusal returns before anything is spent, unlocked or chosen.
        if (Modules::totalCoin < price) return ShowError(textValueHero.get(), showErrorHero, "HideErrorHero");
        Modules::totalCoin -= price;
        Modules::SaveCoin();
        if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
        Modules::listHeroUnlock.push_back(codeHeroChoose);
        Modules::SaveListHeroUnlock();
        ShowOwned(contentHero.get(), codeHeroChoose);
    }
    // Reached after a purchase and also for a character already owned, so a press on an owned one
    // simply chooses it.
    ShowCaption(textValueHero.get(), AllLanguages::heroSelected);
    if (textValueHero) valueOriginButBuyHero = textValueHero->text;
    Modules::codeHeroUse = codeHeroChoose;
    Modules::SaveBodyHero();
    // Leaving the page then rebuilds the home page around the new choice.
    Modules::statusGame = StatusGame::over;
}

// Takes the same steps as ButtonCoinHeroClick with the boards' own list, text and flag; a rule
// changed in one has to be carried to the other to keep the tabs alike.
void PageConstructHero::ButtonCoinSkisClick() {
    if (showErrorSkis || !SkisTemplate(codeSkisChoose)) return;
    PlayButtonSound();
    if (!Owned(Modules::listSkisUnlock, codeSkisChoose)) {
        const int price = textValueSkis ? Modules::IntParseFast(textValueSkis->text) : 0;
        if (Modules::totalCoin < price) return ShowError(textValueSkis.get(), showErrorSkis, "HideErrorSkis");
        Modules::totalCoin -= price;
        Modules::SaveCoin();
        if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
        Modules::listSkisUnlock.push_back(codeSkisChoose);
        Modules::SaveListSkisUnlock();
        ShowOwned(contentSkis.get(), codeSkisChoose);
    }
    ShowCaption(textValueSkis.get(), AllLanguages::heroSelected);
    if (textValueSkis) valueOriginButBuySkis = textValueSkis->text;
    Modules::codeSkisUse = codeSkisChoose;
    Modules::SaveSkisHero();
    Modules::statusGame = StatusGame::over;
}

// The text to return to is not saved here, because ShowPrice has already stored it. The flag goes
// up even without a text, and the delayed call named by hide takes it down.
void PageConstructHero::ShowError(engine::UiText* text, bool& shown, const char* hide) {
    shown = true;
    ShowCaption(text, AllLanguages::heroNotEnough);
    if (text) text->color = colorError;
    Invoke(hide, kErrorSeconds);
}

void PageConstructHero::HideErrorHero() {
    // Cleared before the text is checked, so that a page without this text does not keep its buy
    // button blocked.
    showErrorHero = false;
    if (!textValueHero) return;
    textValueHero->text = valueOriginButBuyHero;
    textValueHero->color = colorOriginButBuyHero;
}

void PageConstructHero::HideErrorSkis() {
    showErrorSkis = false;
    if (!textValueSkis) return;
    textValueSkis->text = valueOriginButBuySkis;
    textValueSkis->color = colorOriginButBuySkis;
}

void PageConstructHero::ButtonPlayClick() {
    PlayButtonSound();
    // Raised before leaving, so it is already set when LeaveToMainPage calls ResetGame or
    // CheckTapNow.
    Modules::autoTapPlay = true;
    LeaveToMainPage(true);
    Constant::ReportScreen(kScreenPlay);
}

void PageConstructHero::ButtonGoHomeClick() {
    PlayButtonSound();
    LeaveToMainPage(false);
    Constant::ReportScreen(kScreenHome);
}

void PageConstructHero::LeaveToMainPage(bool play) {
    if (Modules::containMainGame) Modules::containMainGame->SetActive(true);
    if (Modules::containHeroConstruct) Modules::containHeroConstruct->SetActive(false);
    auto* page = world().FindComponent<PageMainGame>();
    if (!page) return;
    // After a new choice (or a run) the home page is rebuilt around it; otherwise it is shown as it was left.
    if (Modules::statusGame == StatusGame::over) page->ResetGame();
    else if (play) page->CheckTapNow();
}

void PageConstructHero::ButtonRankClick() {
    PlayButtonSound();
    OpenResultPage(Modules::containAchievement.get(), Modules::containHeroConstruct.get());
}

void PageConstructHero::ChangeAllLanguage() {
    ShowCaption(textPlay.get(), AllLanguages::menuPlay);
    ShowCaption(textGoHome.get(), AllLanguages::playGoHome);
    ShowCaption(textRank.get(), AllLanguages::menuTopRun);
    for (engine::UiText* text : {textCharactersA.get(), textCharactersB.get()})
        ShowCaption(text, AllLanguages::heroCharacters);
    for (engine::UiText* text : {textHoverboardA.get(), textHoverboardB.get()})
        ShowCaption(text, AllLanguages::heroHoverboard);
    // The notes and buy buttons get only their font here. Their words depend on the entry on show
    // and are written by ShowNote and ShowPrice.
    UseLanguageFont(textNoteHero.get(), LanguageFont::B);
    UseLanguageFont(textNoteSkis.get(), LanguageFont::B);
    UseLanguageFont(textValueHero.get(), LanguageFont::A);
    UseLanguageFont(textValueSkis.get(), LanguageFont::A);
}

// Marks where the drag starts; without it the first PreviewTurn would measure from the end of the
// previous drag and the model would jump.
void PageConstructHero::PreviewPress() { previewPointerX = world().input().pointer.position.x; }

void PageConstructHero::PreviewTurn() {
    const float x = world().input().pointer.position.x;
    const float moved =
        (x - previewPointerX) * kReferenceWidth / static_cast<float>(std::max(1, world().screen().width));
    // Stored before the early return, so movement made while there is no preview does not add up
    // into one large turn later.
    previewPointerX = x;
    if (!heroChooseShow || moved == 0) return;
    engine::Transform& t = heroChooseShow->transform();
    // Dragging right turns its front to the right, whatever its tilt.
    t.SetRotation(engine::Quat::Euler({0, -moved * kTurnPerPixel, 0}) * t.Rotation());
}

void PageConstructHero::Update() {
    // After this frame's ticks: the home page must not take the same key press as its own back key.
    if (world().input().KeyPressed(engine::Key::escape)) Invoke("ButtonGoHomeClick", 0);
}

}  // namespace trombel
