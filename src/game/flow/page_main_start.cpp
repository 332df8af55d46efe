// The start of a run: the tap, the start animation and the switch to play, and the page's per-frame tick.
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "game/core/modules.h"
#include "game/flow/button_item_buy.h"
#include "game/flow/button_status.h"
#include "game/flow/page_main_game.h"
#include "game/flow/update_count_time.h"
#include "game/localization/all_languages.h"
#include "game/publisher/constant.h"
#include "game/pursuit/enemy_controller.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
// How fast the runner and the pursuer reach their places during the start animation.
constexpr float kStartMoveSpeed = 7.5f;
constexpr float kHideCarAfter = 5;
constexpr float kAvatarAfter = 1;
constexpr int kScreenRunStarts = 7;

}  // namespace

void PageMainGame::ClickPlayGame(bool playAudio) {
    if (playAudio) Modules::PlayAudioClipFree(Modules::audioTapPlay, false);
    Modules::PlayAudioClipFree(Modules::audioPoStart, false);
    if (engine::Animator* animator = PageAnimator()) animator->SetTrigger("TriPlay");
    if (rateBox) rateBox->SetActive(false);
    if (containUIMenu) containUIMenu->SetActive(false);
    engine::log::Info("run starts");
    Constant::ReportScreen(kScreenRunStarts);
}

void PageMainGame::StartMainGame() {
    Modules::statusGame = StatusGame::start;
    SetupCharacterStart();
}

void PageMainGame::SetupCharacterStart() {
    Modules::PlayAudioClipFree(Modules::audioSurprise, false);
    if (HeroController* hero = Hero()) {
        Modules::RemoveModelUseItem(&hero->object(), "Skis");
        pointHeroTarget = hero->transform().Position();
        if (hero->pointShowHero) {
            engine::Vec3 show = hero->pointShowHero->transform().Position();
            hero->transform().SetPosition({show.x, Modules::pointHeroTerrain, show.z});
        }
        for (const engine::Ref<engine::Object>& part : hero->listObjectHide)
            if (part) part->SetActive(false);
        timeAniStart = hero->CallAniMenu(hero->aniOhNoMenu, 1, false);
    }
    runTimeAniStart = 0;
    mesAniStart = true;
    if (EnemyController* enemy = Enemy()) {
        enemy->CallAniMenu(enemy->aniRun, 1);
        pointEnemyLeftTarget = {enemy->pointX, enemy->transform().Position().y, enemy->pointZNear};
    }
    Invoke("HideCarPolice", kHideCarAfter);
}

void PageMainGame::Update() {
    PauseOnFocusLoss();
    if (world().time().timeScale == 0) {
        CancelTouch();
        return;
    }
    if (world().input().KeyPressed(engine::Key::escape)) {
        // A page shown over the home page (the shop, the characters) takes the key itself.
        bool homeShown = containMainGame && containMainGame->ActiveInHierarchy();
        if (!CheckNoMessageShow() || !homeShown) return;
        if (Modules::statusGame == StatusGame::play) ButtonPauseGameClick();
        else if (Modules::statusGame == StatusGame::menu) ButtonSettingClick();
    }
    StartRunOnKey();
    RunStartAnimation();
    RunKeyGestures();
    BoostOnKey();
}

// A player who switches away mid-run comes back to the pause dialog, as if the pause button had been
// hit; a resume count that was running starts again from the dialog. The home page is left as it is.
void PageMainGame::PauseOnFocusLoss() {
    const engine::Screen& screen = world().screen();
    bool away = !screen.hasFocus || !screen.visible;
    bool justLeft = away && !wasAway;
    wasAway = away;
    if (!justLeft || Modules::statusGame != StatusGame::play) return;
    if (mesCountTime && mesCountTime->ActiveSelf()) {
        for (size_t i = mesCountTime->ChildCount(); i-- > 0;)
            if (mesCountTime->Child(i)->GetComponent<UpdateCountTime>()) world().Destroy(mesCountTime->Child(i));
        mesCountTime->SetActive(false);
        // The pause dialog may still be playing its closing animation; it opens afresh.
        if (mesPauseGame) mesPauseGame->SetActive(false);
    }
    if (!CheckNoMessageShow()) return;
    PauseRun();
}

// Enter or Space on the home page is the tap that starts a run, unless it is pressing a focused button.
void PageMainGame::StartRunOnKey() {
    const engine::InputState& input = world().input();
    bool enter = input.KeyPressed(engine::Key::enter), space = input.KeyPressed(engine::Key::space);
    if (!enter && !space) return;
    if (Modules::statusGame != StatusGame::menu || mesAniStart) return;
    if (!containUIMenu || !containUIMenu->ActiveInHierarchy() || !CheckNoMessageShow()) return;
    auto* ui = world().GetSystem<engine::UiSystem>();
    if (ui && ui->KeyboardFocus()) return;
    ClickPlayGame(true);
}

// The arrows are the run's swipes, so the boost buttons have a key of their own: Enter uses the top one.
void PageMainGame::BoostOnKey() {
    if (!world().input().KeyPressed(engine::Key::enter) || Modules::statusGame != StatusGame::play) return;
    if (!containButtonBuy || !containUIPlay || !containUIPlay->ActiveInHierarchy()) return;
    for (size_t i = 0; i < containButtonBuy->ChildCount(); ++i)
        if (auto* boost = containButtonBuy->Child(i)->GetComponent<ButtonItemBuy>();
            boost && containButtonBuy->Child(i)->ActiveSelf()) {
            boost->ClickButton();
            return;
        }
}

void PageMainGame::RunStartAnimation() {
    if (!mesAniStart) return;
    if (runTimeAniStart < timeAniStart) {
        float step = kStartMoveSpeed * world().time().deltaTime;
        if (HeroController* hero = Hero())
            hero->transform().SetPosition(engine::MoveTowards(hero->transform().Position(), pointHeroTarget, step));
        if (EnemyController* enemy = Enemy())
            enemy->transform().SetPosition(engine::MoveTowards(enemy->transform().Position(), pointEnemyLeftTarget, step));
        runTimeAniStart += world().time().deltaTime;
    }
    if (runTimeAniStart >= timeAniStart) BeginRun();
}

void PageMainGame::BeginRun() {
    mesAniStart = false;
    if (HeroController* hero = Hero()) hero->transform().SetPosition(pointHeroTarget);
    Modules::statusGame = StatusGame::play;
    if (containUIPlay) containUIPlay->SetActive(true);
    if (auto* pause = buttonPause ? buttonPause->GetComponent<ButtonStatus>() : nullptr) {
        if (Modules::startViewOnline) pause->Disable();
        else pause->Enable();
    }
    CreateButtonItemBuys();
    SetupCharacterPlay();
    Invoke("CheckAvatarEnemy", kAvatarAfter);
    if (panelMissions) panelMissions->SetActive(false);
    if (panelChallenge) panelChallenge->SetActive(false);
    if (Modules::gameGuide != "YES") {
        ShowMissionsChallenge();
        return;
    }
    if (Modules::startViewOnline) {
        // A watched race has no tutorial; the profile keeps it for the player's own next run.
        Modules::gameGuide = "NO";
        return;
    }
    Modules::SetAllowHoverbike(false);
    ShowGuideFirstStep();
    Modules::distanceEnemy = 2;
}

void PageMainGame::ShowGuideFirstStep() {
    if (!panelGameGuide) return;
    panelGameGuide->SetActive(true);
    engine::Object* text = panelGameGuide->FindChild("TextGuide");
    if (auto* t = text ? text->GetComponent<engine::UiText>() : nullptr)
        t->text = AllLanguages::playSwipeLeft[Modules::indexLanguage];
}

void PageMainGame::SetupCharacterPlay() {
    if (HeroController* hero = Hero()) {
        hero->SetupShowMenu(0);
        hero->ReStart();
    }
    if (EnemyController* enemy = Enemy()) enemy->ReStart(false);
}

void PageMainGame::HideCarPolice() {
    if (carPolice) carPolice->SetActive(false);
}

}  // namespace trombel
