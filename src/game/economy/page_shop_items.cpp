/*
 * Drives the shop page: CallStart decides whether the box row shows, then fills in captions,
 * totals and the best score, and the button handlers switch sections or leave. Play and home share
 * LeaveToMainPage and differ in the autoTapPlay request and the screen they report, while rank
 * hands over to a result page. The totals are read from Modules at the moment of the call, so
 * UpdateCoins and UpdateKeys must run again after a change. ChangeAllLanguage can also run alone
 * to redo the captions.
 */
#include "game/economy/page_shop_items.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/economy/buy_item_controller.h"
#include "game/flow/effect_up_score.h"
#include "game/flow/page_main_game.h"
#include "game/flow/result_pages.h"
#include "game/localization/localized_caption.h"
#include "game/publisher/constant.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(PageShopItems)

namespace {
constexpr int kScreenHome = 2, kScreenPlay = 7;

void PlayButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

// Joins a sentence shared by the upgrades with the power-up's own name, both taken at the same
// language index, so only the name differs from note to note.
void ShowUpgradeNote(engine::UiText* text, const AllLanguages::Texts& name) {
    if (!text) return;
    UseLanguageFont(text, LanguageFont::B);
    int i = Modules::indexLanguage;
    text->text = engine::Cat(AllLanguages::shopDetailUpgrades[i], " ", name[i]);
}
}  // namespace

void PageShopItems::Methods(engine::MethodTable<PageShopItems>& m) {
    m("CallStart", &PageShopItems::CallStart);
    m("UpdateCoins", &PageShopItems::UpdateCoins);
    m("UpdateKeys", &PageShopItems::UpdateKeys);
    m("ButtonBuyItemClick", &PageShopItems::ButtonBuyItemClick);
    m("ButtonUpgradesClick", &PageShopItems::ButtonUpgradesClick);
    m("ButtonPlayClick", &PageShopItems::ButtonPlayClick);
    m("ButtonGoHomeClick", &PageShopItems::ButtonGoHomeClick);
    m("ButtonRankClick", &PageShopItems::ButtonRankClick);
    m("ChangeAllLanguage", &PageShopItems::ChangeAllLanguage);
}

void PageShopItems::CallStart() {
    engine::Object* boxPage = Modules::containOpenBox.get();
    // Both the container and its MainCamera child must exist; an empty container hides the row as
    // well.
    if (rowChestBox) rowChestBox->SetActive(boxPage && boxPage->FindChild("MainCamera"));
    // Besides the captions, this reloads the item rows, so their totals are current when the page
    // opens.
    ChangeAllLanguage();
    UpdateCoins();
    UpdateKeys();
    // Without an EffectUpScore on the text the score is left as it stands; there is no plain-text
    // fallback.
    if (textHighScore)
        if (auto* effect = textHighScore->object().GetComponent<EffectUpScore>()) effect->StartEffect(Modules::totalScore);
}

void PageShopItems::UpdateCoins() {
    if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
}

void PageShopItems::UpdateKeys() {
    if (textKey) textKey->text = std::to_string(Modules::totalKey);
}

void PageShopItems::ButtonBuyItemClick() {
    PlayButtonSound();
    ShowSection(true);
}

void PageShopItems::ButtonUpgradesClick() {
    PlayButtonSound();
    ShowSection(false);
}

// One flag sets both panels to opposite states, so the two sections are not shown together.
void PageShopItems::ShowSection(bool items) {
    if (panelBuyItem) panelBuyItem->SetActive(items);
    if (panelUpgrades) panelUpgrades->SetActive(!items);
}

void PageShopItems::ButtonPlayClick() {
    PlayButtonSound();
    // Must be set before LeaveToMainPage, because the home page is told to look for the request
    // inside that call.
    Modules::autoTapPlay = true;
    LeaveToMainPage();
    Constant::ReportScreen(kScreenPlay);
}

void PageShopItems::ButtonGoHomeClick() {
    PlayButtonSound();
    LeaveToMainPage();
    Constant::ReportScreen(kScreenHome);
}

void PageShopItems::LeaveToMainPage() {
    // The containers are swapped even when no PageMainGame is found; only the follow-up on the
    // home page is then skipped.
    if (Modules::containMainGame) Modules::containMainGame->SetActive(true);
    if (Modules::containShopItem) Modules::containShopItem->SetActive(false);
    auto* page = world().FindComponent<PageMainGame>();
    if (!page) return;
    // After a run the home page is rebuilt; from the home page itself only the play request is checked.
    if (Modules::statusGame == StatusGame::over)
        page->ResetGame();
    else
        page->CheckTapNow();
}

void PageShopItems::ButtonRankClick() {
    PlayButtonSound();
    // The page to open comes first, the page being left second.
    OpenResultPage(Modules::containAchievement.get(), Modules::containShopItem.get());
}

void PageShopItems::ChangeAllLanguage() {
    UseLanguageDirection(world());
    // Each tab label exists once per section, so both copies are set together, whichever section
    // is showing.
    for (engine::UiText* text : {textBuyItemA.get(), textBuyItemB.get()}) ShowCaption(text, AllLanguages::shopBuyItem);
    for (engine::UiText* text : {textUpgradeA.get(), textUpgradeB.get()}) ShowCaption(text, AllLanguages::shopUpgrades);
    ShowCaption(textTitle.get(), AllLanguages::menuShop);
    ShowCaption(textSingleUse.get(), AllLanguages::shopSingleUse);
    ShowCaption(textPlay.get(), AllLanguages::menuPlay);
    ShowCaption(textGoHome.get(), AllLanguages::playGoHome);
    ShowCaption(textRank.get(), AllLanguages::menuTopRun);
    ShowCaption(textBest.get(), AllLanguages::playHighScore);
    for (const TextRef& text : textBuy) ShowCaption(text.get(), AllLanguages::shopButtonBuy);
    ShowCaption(textHoverboard.get(), AllLanguages::shopHoverboard);
    // Descriptions ask for font B, while the titles take ShowCaption's default.
    ShowCaption(textHoverboardNote.get(), AllLanguages::shopDetailHoverboard, LanguageFont::B);
    ShowCaption(textChestBox.get(), AllLanguages::shopChestBox);
    ShowCaption(textChestBoxNote.get(), AllLanguages::shopDetailChestbox, LanguageFont::B);
    ShowCaption(textHeadStart.get(), AllLanguages::shopHeadStart);
    ShowCaption(textHeadStartNote.get(), AllLanguages::shopDetailHeadstart, LanguageFont::B);
    ShowCaption(textScoreBooster.get(), AllLanguages::shopScoreBooster);
    ShowCaption(textScoreBoosterNote.get(), AllLanguages::shopDetailScoreBooster, LanguageFont::B);
    // Row i here belongs to notes[i] below, so both lists must keep the same order and length:
    // index 2 is the magnet in each. The loop is bounded by this list alone. The hoverboard
    // upgrade reuses the caption of the single-use hoverboard.
    const std::pair<TextRef*, const AllLanguages::Texts*> upgrades[] = {
        {&textJetpack, &AllLanguages::shopJetpack},       {&textSuperSneaker, &AllLanguages::shopSneaker},
        {&textMagnet, &AllLanguages::shopCoinMagnet},     {&textMultiplier, &AllLanguages::shop2xMultiplier},
        {&textHoverbike, &AllLanguages::shopHoverbike},   {&textHoverboardU, &AllLanguages::shopHoverboard}};
    const TextRef* notes[] = {&textJetpackNote,    &textSuperSneakerNote, &textMagnetNote,
                              &textMultiplierNote, &textHoverbikeNote,    &textHoverboardUNote};
    for (size_t i = 0; i < std::size(upgrades); ++i) {
        // The same name feeds the row's title and the end of its note.
        ShowCaption(upgrades[i].first->get(), *upgrades[i].second);
        ShowUpgradeNote(notes[i]->get(), *upgrades[i].second);
    }
    // Empty rows and rows without a BuyItemController are passed over.
    for (const engine::Ref<engine::Object>& row : listSingleItems)
        if (auto* total = row ? row->GetComponent<BuyItemController>() : nullptr) total->LoadDataNow();
}

// The key runs the button's own handler, so the sound and the screen report come with it.
void PageShopItems::Update() {
    // After this frame's ticks: the home page must not take the same key press as its own back key.
    if (world().input().KeyPressed(engine::Key::escape)) Invoke("ButtonGoHomeClick", 0);
}

}  // namespace trombel
