/*
 * Runs the results and leaderboard page. CallStart() fills in the scores, the coins and the
 * character, then starts the score post; PostScoreWorld() waits for that post and requests the
 * three boards, and BuildList() turns each answer into rows whose avatars arrive later.
 * Modules::showScorePlay tells a visit after a run from a plain one, and decides the figures, the
 * model and whether the coins can be doubled. The remaining methods switch tabs, repaint captions
 * and lead to other pages.
 */
#include "game/online/page_achievement.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/core/modules.h"
#include "game/economy/list_character_use.h"
#include "game/flow/effect_up_score.h"
#include "game/flow/page_main_game.h"
#include "game/localization/localized_caption.h"
#include "game/online/score_rows.h"
#include "game/publisher/constant.h"
#include "game/runner/hero_controller.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(PageAchievement)

namespace {
constexpr float kBlinkEvery = 0.5f;
constexpr float kCheckPostEvery = 1;
constexpr int kScreenHome = 2;
constexpr int kScreenShop = 6;
constexpr const char* kLoadingState = "Loading";

void Show(engine::Object* object, bool show) {
    if (object) object->SetActive(show);
}

void CountUp(engine::UiText* text, float value) {
    if (!text) return;
    // The final value is written first, so the text is right even without an EffectUpScore; with
    // one, the effect is started on the same value.
    text->text = std::to_string(engine::RoundToInt(value));
    if (auto* effect = text->object().GetComponent<EffectUpScore>()) effect->StartEffect(value);
}

void SetText(engine::UiText* text, const std::string& value) {
    if (text) text->text = value;
}
}  // namespace

// Invoke(), InvokeRepeating() and CancelInvoke() below name "BlinkDoubleCoin", "PostScoreWorld"
// and "ButtonGoHomeClick" as strings, so renaming an entry means changing those strings as well.
void PageAchievement::Methods(engine::MethodTable<PageAchievement>& m) {
    m("CallStart", &PageAchievement::CallStart);
    m("DoubleCoins", &PageAchievement::DoubleCoins);
    m("ButtonTopCountryClick", &PageAchievement::ButtonTopCountryClick);
    m("ButtonTopWorldClick", &PageAchievement::ButtonTopWorldClick);
    m("ButtonTopMultiplayerClick", &PageAchievement::ButtonTopMultiplayerClick);
    m("ButtonPlayClick", &PageAchievement::ButtonPlayClick);
    m("ButtonGoHomeClick", &PageAchievement::ButtonGoHomeClick);
    m("ButtonShopClick", &PageAchievement::ButtonShopClick);
    m("ChangeAllLanguage", &PageAchievement::ChangeAllLanguage);
    m("BlinkDoubleCoin", &PageAchievement::BlinkDoubleCoin);
    m("PostScoreWorld", &PageAchievement::PostScoreWorld);
}

void PageAchievement::CallStart() {
    ChangeAllLanguage();
    // Stops the blinking of an earlier visit before deciding whether this one blinks.
    CancelInvoke("BlinkDoubleCoin");
    // Kept in a local because the flag is cleared further down: it holds for one visit, and the
    // next one without a run shows the totals.
    const bool afterRun = Modules::showScorePlay;
    auto* button = doubleCoin ? doubleCoin->GetComponent<engine::Button>() : nullptr;
    if (button) button->interactable = afterRun;
    if (afterRun) {
        InvokeRepeating("BlinkDoubleCoin", 0, kBlinkEvery);
    } else {
        PaintDoubleCoin(colorBlinkCoinA, colorBlinkTextA);
    }
    SetText(textKey.get(), std::to_string(Modules::totalKey));
    SetText(textCoin.get(), std::to_string(Modules::totalCoin));
    // After a run this shows the run's own score, otherwise the overall one; the coins on the next
    // line follow the same choice.
    CountUp(textHighScore.get(), afterRun ? Modules::scorePlayer : Modules::totalScore);
    CountUp(textHighCoin.get(), static_cast<float>(afterRun ? Modules::coinPlayer : Modules::totalCoin));
    SetText(fbScore.get(), std::to_string(engine::RoundToInt(Modules::totalScore)));
    ShowCharacter(afterRun);
    Modules::showScorePlay = false;
    PaintTabs();
    // The loading label appears only where the matching list reference is empty, so a board built
    // earlier stays readable while newer lines are fetched.
    ShowLoading(panelLoadingC.get(), !panelTopCountry);
    ShowLoading(panelLoadingB.get(), !panelTopWorld);
    ShowLoading(panelLoadingD.get(), !panelTopMultiplayer);
    // ButtonShopClick() sends its message to this same child, so the button is offered only when
    // the child exists.
    Show(buttonShop.get(), Modules::containShopItem && Modules::containShopItem->FindChild("MainCamera"));
    // Texts and tabs above are set even on a hidden page, but the network tasks start only when it
    // is active.
    if (!object().ActiveInHierarchy()) return;
    StartTask(ScoreService::PostScore(statusPost));
    StartTask(PostScoreWorldNextFrame());
}

engine::Task PageAchievement::PostScoreWorldNextFrame() {
    // Lets a frame pass after the score post was started before statusPost is looked at for the
    // first time.
    co_await engine::NextFrame();
    PostScoreWorld();
}

void PageAchievement::PostScoreWorld() {
    // Polls once a second until the post reports itself through statusPost; there is no limit on
    // the tries. The boards are therefore requested only after the post has been dealt with.
    if (!statusPost) {
        Invoke("PostScoreWorld", kCheckPostEvery);
        return;
    }
    // Checked after the wait, because the page may have been left in the meantime.
    if (!object().ActiveInHierarchy()) return;
    // The board is passed as a member function and called only when the answer arrives, so it is
    // put together from the page's state at that moment rather than at the time of the request.
    auto fetch = [this](const std::string& path, protocol::FormFields fields, Board (PageAchievement::*board)()) {
        StartTask(ScoreService::FetchList(ScoreService::Url(path), std::move(fields),
                                          [this, board](std::optional<std::vector<ScoreLine>> lines) {
                                              BuildList((this->*board)(), std::move(lines));
                                          }));
    };
    fetch(Modules::linkGetCountry, ScoreService::CountryListFields(), &PageAchievement::CountryBoard);
    fetch(Modules::linkGetDataMultiplayer, ScoreService::ListFields(), &PageAchievement::MultiplayerBoard);
    // The page has a place for the world board, so it is fetched with the others.
    fetch(Modules::linkGet, ScoreService::ListFields(), &PageAchievement::WorldBoard);
}

// Replaces one board's list with a fresh copy of its template. A missing answer leaves the old
// list standing, and labelOnNoList decides whether the loading label comes back; an empty but
// valid answer still rebuilds the list.
void PageAchievement::BuildList(Board board, std::optional<std::vector<ScoreLine>> lines) {
    if (!lines) {
        if (board.labelOnNoList) ShowLoading(board.loading.get(), true);
        return;
    }
    if (!board.listTemp) return;
    board.pictures.clear();
    if (board.shown) world().Destroy(board.shown.get());
    engine::Object* list = world().Instantiate(*board.listTemp, board.parent.get());
    list->transform().SetLocalRotation(engine::Quat());
    // A UI list is placed by its anchored position, of which only x and y count; anything else
    // uses the full local position.
    if (auto* rect = list->GetComponent<engine::RectTransform>())
        rect->anchoredPosition = {board.point.x, board.point.y};
    else list->transform().SetLocalPosition(board.point);
    board.shown = list;
    // Downloads finish after this function has returned, so they need the address of the board's
    // own vector, not of the local Board.
    std::vector<engine::Sprite>* pictures = &board.pictures;
    const bool filled =
        FillScoreRows(world(), *list, *lines, [this, pictures](engine::Object& row, const ScoreLine& line) {
            // Every row takes a slot, even one without an avatar image, so the third row has slot
            // 2. An index is kept instead of an element's address because a later emplace_back may
            // move the elements.
            const size_t slot = pictures->size();
            pictures->emplace_back();
            auto* avatar = row.GetComponentInChild<engine::UiImage>("Avatar");
            if (!avatar || !object().ActiveInHierarchy()) return;
            StartTask(ScoreService::DownloadAvatar(
                line.avatar, [avatar = engine::Ref<engine::UiImage>(avatar), pictures, slot](engine::Sprite picture) {
                    // A list rebuilt meanwhile took the row with it.
                    if (!avatar || slot >= pictures->size()) return;
                    (*pictures)[slot] = picture;
                    // The move comes last; done before the copy into the slot, it would leave the
                    // slot with a moved-from sprite.
                    avatar->sprite = std::move(picture);
                }));
        });
    if (!filled) {
        // The copy is already held in board.shown, so the next build removes it; the loading label
        // stays as it is.
        engine::log::Error("leaderboard template without Content/Item");
        return;
    }
    list->SetActive(true);
    ShowLoading(board.loading.get(), false);
}

void PageAchievement::ShowLoading(engine::Object* label, bool show) {
    if (!label) return;
    label->SetActive(show);
    if (!show) return;
    // The label is activated before its animation is started, and hiding it needs no animation at
    // all.
    if (auto* animator = label->GetComponent<engine::Animator>()) animator->Play(kLoadingState);
}

// Swaps the displayed hero for a copy of the one in use: its modelIdelStun after a run, otherwise
// the whole hero with its menu idle animation. If no model fits, the place stays empty.
void PageAchievement::ShowCharacter(bool afterRun) {
    if (mainCharacter) world().Destroy(mainCharacter.get());
    mainCharacter = nullptr;
    engine::Object* page = object().Parent() ? object().Parent() : &object();
    engine::Object* original = ListCharacterUse::Find(Modules::listHeroUse, Modules::codeHeroUse);
    auto* hero = original ? original->GetComponent<HeroController>() : nullptr;
    // The id is compared again, so a result of Find() that belongs to another hero is not shown.
    if (!hero || hero->idHero != Modules::codeHeroUse) return;
    engine::Object* model = afterRun ? hero->modelIdelStun.get() : original;
    if (!model) return;
    engine::Object* copy = world().Instantiate(*model, page);
    copy->transform().SetPosition(pointShowHero);
    copy->transform().SetLocalScale(scaleShowHero);
    copy->transform().SetRotation(engine::Quat::Euler({0, 180, 0}));
    copy->SetActive(true);
    mainCharacter = copy;
    if (afterRun) return;
    // Only the copy of the whole hero gets here. Its original was found through a HeroController,
    // so the copy has one too.
    auto* shown = copy->GetComponent<HeroController>();
    shown->SetupShowMenu(2);
    shown->CallAniMenu(shown->aniIdleMenu, 1, true);
}

void PageAchievement::PaintDoubleCoin(engine::Color button, engine::Color text) {
    if (!doubleCoin) return;
    if (auto* image = doubleCoin->GetComponent<engine::UiImage>()) image->color = button;
    if (textDoubleCoin) textDoubleCoin->color = text;
}

void PageAchievement::BlinkDoubleCoin() {
    auto* image = doubleCoin ? doubleCoin->GetComponent<engine::UiImage>() : nullptr;
    // The button's current colour is the only blink state: A turns to B, and anything else turns
    // to A. Another method that paints the button thus also sets where the blinking goes on.
    if (image && image->color == colorBlinkCoinA) PaintDoubleCoin(colorBlinkCoinB, colorBlinkTextB);
    else PaintDoubleCoin(colorBlinkCoinA, colorBlinkTextA);
}

void PageAchievement::DoubleCoins() {
    if (!Constant::instance) return;
    // The reward is given only when openVideo calls back. By then the page may be gone, hence the
    // Ref; in that case nothing is added.
    Constant::instance->openVideo([page = engine::Ref<PageAchievement>(this)] {
        if (!page) return;
        Modules::itemBonusViewAds = "DoubleCoins";
        // With 120 coins from the run, the total grows by another 120 and the run's counter goes
        // up to 240.
        Modules::totalCoin += Modules::coinPlayer;
        // Coins the player was given are kept at once, whatever happens to the game next.
        Modules::SaveCoin();
        SetText(page->textCoin.get(), std::to_string(Modules::totalCoin));
        CountUp(page->textHighCoin.get(), static_cast<float>(2 * Modules::coinPlayer));
        page->CancelInvoke("BlinkDoubleCoin");
        page->PaintDoubleCoin(page->colorBlinkCoinA, page->colorBlinkTextA);
        // Disabling the button keeps the same run from being doubled twice; CallStart() enables it
        // again after the next run.
        if (auto* button = page->doubleCoin ? page->doubleCoin->GetComponent<engine::Button>() : nullptr)
            button->interactable = false;
    });
}

// Callers pass just the list they want and null for the others. The country and multiplayer lists
// are shown only when their own object comes in, so passing only worldList hides both; the world
// list is never hidden here.
void PageAchievement::ShowTab(engine::Object* country, engine::Object* worldList, engine::Object* multiplayer) {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    Show(parentListCountry.get(), country == parentListCountry.get());
    Show(parentListMultiplayer.get(), multiplayer == parentListMultiplayer.get());
    Show(worldList, true);
    PaintTabs();
}

void PageAchievement::PaintTabs() {
    auto shown = [](const ObjectRef& o) { return o && o->ActiveSelf(); };
    // Country is tested first, then multiplayer, and world is what remains when neither is active.
    // This needs the lists switched before PaintTabs() is called.
    engine::Object* top = shown(parentListCountry)       ? tabCountry.get()
                          : shown(parentListMultiplayer) ? tabMultiplayer.get()
                                                         : tabWorld.get();
    for (engine::Object* tab : {tabCountry.get(), tabWorld.get(), tabMultiplayer.get()})
        if (auto* image = tab ? tab->GetComponent<engine::UiImage>() : nullptr)
            image->color = tab == top ? colorTabOn : colorTabOff;
}

void PageAchievement::ButtonTopCountryClick() { ShowTab(parentListCountry.get(), nullptr, nullptr); }
// The world board lies under the other two, so its tab hides both.
void PageAchievement::ButtonTopWorldClick() { ShowTab(nullptr, parentListWorld.get(), nullptr); }
void PageAchievement::ButtonTopMultiplayerClick() { ShowTab(nullptr, nullptr, parentListMultiplayer.get()); }

void PageAchievement::LeavePage(engine::Object* to) {
    Show(to, true);
    // The parent is hidden when there is one, which takes along the character copy placed under
    // it.
    Show(object().Parent() ? object().Parent() : &object(), false);
}

void PageAchievement::ButtonPlayClick() {
    Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    // Set before the main game page is shown, so the flag is already up when that page becomes
    // active.
    Modules::autoTapPlay = true;
    LeavePage(Modules::containMainGame.get());
    auto* main = world().FindComponent<PageMainGame>();
    if (!main) return;
    // A finished game has to be reset before another run; otherwise the page is only told to check
    // for the tap.
    if (Modules::statusGame == StatusGame::over) main->ResetGame();
    else main->CheckTapNow();
}

void PageAchievement::ButtonGoHomeClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    LeavePage(Modules::containMainGame.get());
    if (Modules::statusGame == StatusGame::over)
        if (auto* main = world().FindComponent<PageMainGame>()) main->ResetGame();
    Constant::ReportScreen(kScreenHome);
}

void PageAchievement::ButtonShopClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    engine::Object* shop = Modules::containShopItem.get();
    LeavePage(shop);
    // The shop is made visible first and only then told to start.
    if (engine::Object* controller = shop ? shop->FindChild("MainCamera") : nullptr)
        controller->SendMessage("CallStart");
    Constant::ReportScreen(kScreenShop);
}

void PageAchievement::ChangeAllLanguage() {
    ShowCaption(textPlay.get(), AllLanguages::menuPlayAgain);
    ShowCaption(textScore.get(), AllLanguages::topScore);
    ShowCaption(textDoubleCoin.get(), AllLanguages::topDoubleCoin);
    ShowCaption(textNoName.get(), AllLanguages::topNoName);
    ShowCaption(textHome.get(), AllLanguages::playGoHome);
    ShowCaption(textShop.get(), AllLanguages::menuShop);
    ShowCaption(textBest.get(), AllLanguages::playHighScore);
    // The same caption appears in three places per board, and all three must change together.
    // Pointers are listed so that the references themselves are not copied.
    for (TextRef* t : {&textTopCountryA, &textTopCountryB, &textTopCountryC})
        ShowCaption(t->get(), AllLanguages::topTopCountry);
    for (TextRef* t : {&textTopWorldA, &textTopWorldB, &textTopWorldC})
        ShowCaption(t->get(), AllLanguages::topTopWorld);
    for (TextRef* t : {&textTopMultiplayerA, &textTopMultiplayerB, &textTopMultiplayerC})
        ShowCaption(t->get(), AllLanguages::topTopMultiplayer);
    for (TextRef* t : {&textLoadingB, &textLoadingC, &textLoadingD}) ShowCaption(t->get(), AllLanguages::topLoading);
}

void PageAchievement::Update() {
    // After this frame's ticks: the home page must not take the same key press as its own back key.
    if (world().input().KeyPressed(engine::Key::escape)) Invoke("ButtonGoHomeClick", 0);
}

void PageAchievement::OnDisable() {
    // The copy hangs under this object's parent when it has one, so it would not go away with this
    // object alone. Clearing the reference lets ShowCharacter() start afresh on the next visit.
    if (mainCharacter) world().Destroy(mainCharacter.get());
    mainCharacter = nullptr;
}

}  // namespace trombel
