// The bonus road: the entry launches the runner, a full-screen overlay hides the switch to a bonus scene,
// and the runner drops onto it; falling off, crashing or taking a reward box ends it behind the overlay
// again, and the runner drops back onto the normal track from above.
#include <array>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/pursuit/enemy_controller.h"
#include "game/runner/camera_controller.h"
#include "game/runner/hero_controller.h"
#include "game/scenery/shadow_fixed.h"
#include "game/track/terrain_controller.h"
#include "game/track/track_clearing.h"

namespace trombel {
namespace {

constexpr float kNoCap = -1;
constexpr float kCheckOverlayEvery = 0.1f;
constexpr float kDropKick = 7;
// Long enough for the new scene's staged starts; far enough for the track that passes during the drop.
constexpr float kClearDropAfter = 0.25f, kDropZone = 80;
constexpr int kFarEnemy = 2;
// The fixed view over the bonus road while its first pieces scroll in.
constexpr engine::Vec3 kBonusViewPoint{0, 19.5f, -5.5f};
constexpr engine::Vec3 kBonusViewAngle{25, 0, 0};
constexpr float kBonusViewFollow = 1;
constexpr const char* kOverlayCovered = "BGEffectBonusRoadShow";
// A reward box pays one of four kinds (1 keys, 2 hoverboards, 3 head starts, 4 score boosters), each this much.
constexpr std::array<int, 5> kBoxRewards{0, 15, 15, 10, 7};

engine::Animator* Overlay() {
    engine::Object* panel = Modules::panelBGEffectBonus.get();
    return panel ? panel->GetComponent<engine::Animator>() : nullptr;
}

void OpenOverlay() {
    engine::Object* panel = Modules::panelBGEffectBonus.get();
    if (!panel) return;
    panel->SetActive(true);
    if (engine::Animator* animator = Overlay()) animator->SetTrigger("TriOpen");
}

void CloseOverlay() {
    if (engine::Animator* animator = Overlay()) animator->SetTrigger("TriClose");
}

// The screen is fully covered; without an overlay nothing hides the switch, so it happens at once.
bool OverlayCovered() {
    engine::Animator* animator = Overlay();
    return !animator || animator->IsInState(kOverlayCovered);
}

EnemyController* Pursuer(engine::World& world) {
    engine::Camera* camera = engine::Camera::Main(world);
    auto* page = camera ? camera->object().GetComponent<PageMainGame>() : nullptr;
    return page && page->createEnemyLeft ? page->createEnemyLeft->GetComponent<EnemyController>() : nullptr;
}

engine::Object* MainCameraObject(engine::World& world) {
    engine::Camera* camera = engine::Camera::Main(world);
    return camera ? &camera->object() : nullptr;
}

}  // namespace

void HeroController::StartBonusRoad(float pointXItems) {
    SetLaneFollowItem(pointXItems);
    Modules::distanceEnemy = kFarEnemy;
    Modules::useBonus = true;
    Modules::SetAllowHoverbike(false);
    Modules::statusGame = StatusGame::bonusEffect;
    Modules::runAffterDownBonus = false;
    SetAniAddBonus();
    JumpHero();
}

void HeroController::SetAniAddBonus() {
    for (TypeItems item : {TypeItems::hoverboard, TypeItems::sneaker, TypeItems::magnet, TypeItems::xpoint,
                           TypeItems::jetpack, TypeItems::hoverbike})
        RemoveProgress(item);
    if (Modules::useSkis) RemoveSkisItem(false);
    if (Modules::usePower) RemovePowerItem();
    if (Modules::useMagnet) RemoveMagnetItem(false);
    if (Modules::useXPoint) RemoveXPointItem();
    if (Modules::useCable) RemoveCableItem(false);
    if (Modules::useRocket) RemoveRocketItem(false);
    typeAniRun = TypeAniRun::runNormal;
    CallAniNew(aniRunBonus, TypeAniRun::runBonus, false, 1, 0, kNoCap);
}

void HeroController::ShowChildren(bool show) {
    for (engine::Object* child : object().Children()) child->SetActive(show);
}

bool HeroController::RunBonusLaunchTop() {
    if (Modules::startBonusRoad) {
        Modules::statusGame = StatusGame::play;
        Modules::startBonusRoad = false;
        hideMeshBonus = false;
        mesStartMove = mesStartBack = false;
        doneMoveLeftRight = doneBackHero = true;
        if (auto* shadow = object().GetComponent<ShadowFixed>()) shadow->SetActiveShadow(true);
        ShowChildren(true);
        SetAniFalling();
        ResetCameraFollow();
        return true;
    }
    if (!hideMeshBonus && OverlayCovered()) {
        hideMeshBonus = true;
        if (auto* shadow = object().GetComponent<ShadowFixed>()) shadow->SetActiveShadow(false);
        ShowChildren(false);
        numberLaneOld = numberLaneNew = 0;
        transform().SetPosition({0, transform().Position().y, 0});
        oldPointBefore = transform().Position();
        if (EnemyController* pursuer = Pursuer(world())) pursuer->HideMesh();
        if (TerrainController* track = TerrainController::OnMainCamera()) track->SetBonusScene();
        if (CameraController* camera = CameraController::OnMainCamera())
            camera->SetPointAngle(kBonusViewPoint, kBonusViewAngle, Modules::timeShowChest, kBonusViewFollow);
        Modules::PlayAudioClipLoop(Modules::audioRoadBonus, MainCameraObject(world()));
        CloseOverlay();
    }
    transform().SetPosition({transform().Position().x, jumpBonusHeight, 0});
    return false;
}

void HeroController::EatBonusBox() {
    if (!Modules::useBonus) return;
    Modules::PlayAudioClipFree(Modules::audioEatBonusBox, false);
    const int kind = engine::Random::Global().Range(1, static_cast<int>(kBoxRewards.size()));
    Modules::BonusMissionsChallenge(kind, "", kBoxRewards[static_cast<size_t>(kind)], transform().Position());
    SetDownBonusRoad(2);
}

void HeroController::SetDownBonusRoad(int typeAni) {
    if (Modules::statusGame == StatusGame::bonusEffect) return;
    overBonusRoad = true;
    Modules::statusGame = StatusGame::bonusEffect;
    switch (typeAni) {
        case 0: SetAniFalling(); break;
        case 1: CallAniNew(aniDieBack, TypeAniRun::dieBack, false, 1, 0, kNoCap); break;
        default: CallAniNew(aniIdleMenu, TypeAniRun::idleMenu, true, 1, 0, 1); break;
    }
    OpenOverlay();
    Invoke("CheckEffectBonusDone", kCheckOverlayEvery);
}

void HeroController::CheckEffectBonusDone() {
    if (!OverlayCovered()) {
        Invoke("CheckEffectBonusDone", kCheckOverlayEvery);
        return;
    }
    RemoveSpeedSlow();
    Modules::useBonus = false;
    Modules::SetAllowHoverbike(true);

    numberLaneOld = numberLaneNew = 0;
    transform().SetPosition({0, jumpCableHeight, 0});
    oldPointBefore = transform().Position();
    ResetStatus();
    doneJumpHero = false;
    checkFalling = true;
    SetAniFalling();
    SetRigibodyNormal();
    AddForceHero(kDropKick);

    if (Modules::distanceEnemy <= 1) {
        if (EnemyController* pursuer = Pursuer(world())) pursuer->ShowMesh();
        Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    }
    ResetCameraFollow();
    if (TerrainController* track = TerrainController::OnMainCamera()) track->SetNewScene(-1);
    Invoke("ClearDropZone", kClearDropAfter);
    Modules::runAffterDownBonus = true;
    Modules::PlayAudioClipLoop(Modules::audioBackgrond, MainCameraObject(world()));
    CloseOverlay();
    Modules::statusGame = StatusGame::play;
    overBonusRoad = false;
}

// The track runs on while the runner drops from above, and the new scene's pieces start over the next frames
// in play: what they lay in the stretch the runner falls onto goes, as after a revive.
void HeroController::ClearDropZone() {
    if (Modules::statusGame != StatusGame::play) return;
    ClearTrackAround(world(), {0, 0, 0}, kDropZone);
}

}  // namespace trombel
