// Stumbles, crashes and what follows them: the pursuer's distance, the hoverboard save, the cracked
// glass, the hand-over to the revive offer, and the freeze after an online race.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/core/modules.h"
#include "game/flow/message_save_me.h"
#include "game/flow/page_main_game.h"
#include "game/flow/panel_show_use_item.h"
#include "game/publisher/constant.h"
#include "game/pursuit/enemy_controller.h"
#include "game/runner/camera_controller.h"
#include "game/runner/hero_controller.h"
#include "game/track/track_clearing.h"

namespace trombel {
namespace {
// Upper end of the pursuer's distance, which runs from 0, caught, to 2, far away. The flight
// starts in the item code set the same value as a plain 2, so a change here has to be made there
// too.
constexpr int kFarEnemy = 2;
constexpr float kBackSceneFollow = 0.01f;
constexpr int kScreenSaveMe = 9;

bool Flying() { return Modules::useJumper || Modules::useRocket || Modules::useCable; }

// The main page is found as a component on the main camera's object, so a world without a camera
// gives null and callers have to check.
PageMainGame* MainPage(engine::World& world) {
    engine::Camera* camera = engine::Camera::Main(world);
    return camera ? camera->object().GetComponent<PageMainGame>() : nullptr;
}

// The screen recording is the main page's; a page without it has nothing to stop.
void StopRecord(engine::World& world) {
    PageMainGame* page = MainPage(world);
    if (page && page->Type().FindMethod("ButtonStopRecord")) page->CallMethod("ButtonStopRecord");
}

// Ends the hoverboard: its timer panels go.
void RemoveSkisPanels() {
    engine::Object* strip = Modules::containMesItems.get();
    if (!strip) return;
    // The panels are gathered before the first one is removed, so a removal that changes the
    // strip's children cannot upset the index loop.
    std::vector<PanelShowUseItem*> panels;
    for (size_t i = 0; i < strip->ChildCount(); ++i)
        if (auto* panel = strip->Child(i)->GetComponent<PanelShowUseItem>();
            panel && panel->codeItemNow == TypeItems::hoverboard)
            panels.push_back(panel);
    for (PanelShowUseItem* panel : panels) panel->RemovePanel(true);
}

}  // namespace

// A stumble brings the pursuer one step closer. From 2 the first one gives 1: the runner slows
// down and UpdateFarEnemy is scheduled to give the step back. A second one before that gives 0,
// which is a catch, or costs the hoverboard if one is in use. During the tutorial stumbles do not
// count.
void HeroController::ColliderObjectSlowSpeed() {
    if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES") return;
    Modules::distanceEnemy -= 1;
    if (Modules::distanceEnemy <= 0) {
        if (!Modules::useSkis) {
            ColliderWithBarrier(TypeFalling::policeCatch);
        } else {
            RemoveSkisPanels();
            // The distance is 0 or less here. Without this reset the next stumble without a board
            // would be a catch at once.
            Modules::distanceEnemy = kFarEnemy;
            statusHero = StatusHero::run;
        }
    } else if (!Flying()) {
        // A flight keeps its own boost in speedAddMoreUse, so a stumble in the air must not
        // overwrite it.
        Modules::speedAddMoreUse = Modules::speedSlowCollider;
        Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    }
    Modules::PlayAudioClipFree(Modules::audioCollider, false);
}

// Gives back one step for one stumble, 1 to 2, and stops at 2 when a flight has already reset the
// distance.
void HeroController::UpdateFarEnemy() { Modules::distanceEnemy = std::min(Modules::distanceEnemy + 1, kFarEnemy); }

// Ends the run with the animation and wait that fit the kind of crash. On the bonus road a hit
// only takes the runner down from it, and after SetStopGame it does nothing. The revive offer
// follows later through ShowBoxSaveMe.
void HeroController::ColliderWithBarrier(TypeFalling typeDie) {
    if (Modules::statusGame == StatusGame::stop) return;
    if (Modules::useBonus) {
        SetDownBonusRoad(1);
        return;
    }
    // Any jump under way is closed here, because MoveUp refuses to start while doneJumpHero is
    // false.
    mesStartJump = false;
    doneJumpHero = true;
    SetBackObjectFollow();
    HandleBackHero(1);
    // A pending fall-back of the pursuer must not run after the crash.
    CancelInvoke();
    float delay = 1;
    using K = TypeAniRun;
    switch (typeDie) {
        case TypeFalling::front:
            statusHero = StatusHero::fallA;
            CallAniNew(aniDieFront, K::dieFront, false, 1, 0, -1);
            break;
        case TypeFalling::back:
            statusHero = StatusHero::fallA;
            CallAniNew(aniDieBack, K::dieBack, false, 1, 0, -1);
            break;
        case TypeFalling::backScene:
            statusHero = StatusHero::fallB;
            CallAniNew(aniDieBackScene, K::dieBackScene, false, 1, 0, -1);
            SetCameraFollow(kBackSceneFollow);
            delay = 2;
            break;
        case TypeFalling::policeCatch:
            statusHero = StatusHero::fallC;
            CallAniNew(aniDieCatch, K::dieCatch, false, 1, 0, -1);
            // The pursuer is put at exactly 0, whatever the stumbles had left, and the enemy on
            // the left is told as well.
            Modules::distanceEnemy = 0;
            if (PageMainGame* page = MainPage(world()); page && page->createEnemyLeft)
                if (auto* enemy = page->createEnemyLeft->GetComponent<EnemyController>()) enemy->SetNearFarPoint(false);
            delay = 3;
            break;
    }
    // CancelInvoke above also dropped a waiting AudoHideChallenge, so the panel would stay on the
    // screen if it were not hidden here.
    if (Modules::panelChallenge) Modules::panelChallenge->SetActive(false);
    Modules::statusGame = StatusGame::over;
    // Has to come after CancelInvoke, which would drop this call too. The wait is 1 for front and
    // back, 2 for backScene and 3 for policeCatch.
    Invoke("ShowBoxSaveMe", delay);
}

// Saves the run at the price of the board: the track around the runner is cleared, the pursuer
// goes back to 2 and running resumes. The cleared range grows with the game speed, so at speedGame
// 1.5 it is one and a half times rangeReborn.
void HeroController::RebornSkis() {
    PlaySaveEffect(Modules::parSkisCollider.get(), Modules::audioParColSkis);
    engine::Vec3 centre = Modules::mainCharacter ? Modules::mainCharacter->transform().Position() : transform().Position();
    ClearTrackAround(world(), centre, Modules::rangeReborn * Modules::speedGame);
    RemoveSkisPanels();
    Modules::distanceEnemy = kFarEnemy;
    statusHero = StatusHero::run;
}

void HeroController::SetBackObjectFollow() {
    if (CameraController* camera = CameraController::OnMainCamera()) {
        camera->ResetTimeFollow();
        camera->objectFollow = Modules::mainCharacter;
    }
    // EatItem took this gate pickup off its track piece, so it no longer goes away with that piece
    // and is destroyed here.
    if (itemCamera) world().Destroy(itemCamera.get());
}

// An active panel means the glass is already cracked, so a second call neither plays the sound
// again nor resets the camera.
void HeroController::ShowPanelCrack() {
    engine::Object* panel = Modules::panelCrackGlass.get();
    if (!panel || panel->ActiveSelf()) return;
    panel->SetActive(true);
    Modules::PlayAudioClipFree(Modules::audioBrokenGlass, false);
    ResetCameraFollow();
}

// Runs some time after the crash, so the status is read again: only a run that is still over gets
// the offer. The recording is stopped before that check and therefore ends for an online race too.
void HeroController::ShowBoxSaveMe() {
    if (Modules::statusGame == StatusGame::stop) return;
    StopRecord(world());
    if (Modules::startViewOnline || Modules::statusGame != StatusGame::over) return;
    if (engine::Object* box = Modules::mesSaveMeBox.get()) {
        box->SetActive(true);
        if (auto* animator = box->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
        if (auto* message = box->GetComponent<MessageSaveMe>()) message->StartShowMessage();
    } else {
        // A scene without the revive offer ends the run at once.
        Modules::HandleGameOver();
    }
    engine::log::Info("crash: revive offer at score " + std::to_string(static_cast<int>(Modules::scorePlayer)));
    Constant::ReportScreen(kScreenSaveMe);
}

void HeroController::SetStopGame() {
    SetRigibodyNormal();
    CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1, 0, 1);
    statusHero = StatusHero::fallB;
    // With this status ColliderWithBarrier and ShowBoxSaveMe return at once, so a late hit cannot
    // turn the freeze into a crash.
    Modules::statusGame = StatusGame::stop;
    StopRecord(world());
    // Drops what is still waiting, such as a revive offer or the pursuer's fall-back.
    CancelInvoke();
}

}  // namespace trombel
