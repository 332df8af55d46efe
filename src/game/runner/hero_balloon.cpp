// The balloon: the pickup's copy lifts the runner high above the track, the scene changes unseen in the
// fog up there, and the runner falls back onto the new scenery, leaving the balloon behind.
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/modules.h"
#include "game/flow/destroy_after_time.h"
#include "game/runner/camera_controller.h"
#include "game/runner/hero_controller.h"
#include "game/scenery/change_height_fog.h"
#include "game/track/high_items_controller.h"
#include "game/track/item_information.h"
#include "game/track/terrain_controller.h"

namespace trombel {
namespace {

constexpr float kNoCap = -1;
constexpr int kFarEnemy = 2;
constexpr engine::Vec3 kBalloonCameraRise{0, 3, 0};
constexpr float kBalloonLeftFor = 3;

ChangeHeightFog* HeightFog() {
    CameraController* camera = CameraController::OnMainCamera();
    return camera ? camera->object().GetComponent<ChangeHeightFog>() : nullptr;
}

}  // namespace

void HeroController::TakeBalloon(engine::Object& pickup) {
    CancelInvoke("DestroyBalloon");
    DestroyBalloon();
    const engine::Vec3 at = pickup.transform().Position();
    const engine::Quat turn = pickup.transform().Rotation();
    engine::Object* copy = world().Instantiate(pickup, &object());
    copy->transform().SetPosition(at);
    copy->transform().SetRotation(turn);
    copy->SetActive(true);
    if (auto* trigger = copy->GetComponent<engine::Collider>()) trigger->SetEnabled(false);
    // A pickup no more: nothing may hide or spin it.
    if (auto* item = copy->GetComponent<ItemInformation>()) item->SetEnabled(false);
    myHotAirBalloon = copy;
}

void HeroController::StartBalloon(float pointXItems) {
    SetLaneFollowItem(pointXItems);
    RemoveEffectItemFly();
    ResetStatus();
    Modules::distanceEnemy = kFarEnemy;
    Modules::statusGame = StatusGame::flyScene;
    SetAniAddBalloon();
    if (CameraController* camera = CameraController::OnMainCamera()) camera->UpdateDeltaPoint(kBalloonCameraRise);
    if (HighItemsController::Instance) HighItemsController::Instance->ResetAllItems();
}

void HeroController::SetAniAddBalloon() {
    RemoveProgress(TypeItems::jetpack);
    RemoveProgress(TypeItems::hoverbike);
    HideRidingBoard();
    Modules::useCable = false;
    Modules::RemoveModelUseItem(&object(), "Cable");
    Modules::useRocket = false;
    Modules::RemoveModelUseItem(&object(), "Rocket");
    Modules::useJumper = false;
    SetAniAfterFall();
    CallAniNew(aniMoveUp, TypeAniRun::balloonUp, false, 1, 0, kNoCap);
}

void HeroController::FlyBalloon() {
    checkFalling = false;
    ResetCameraFollow();
    speedFlying = numSpeedAct * speedBalloonFly;
    if (engine::Rigidbody* body = Body()) {
        body->isKinematic = true;
        body->useGravity = false;
        body->interpolate = false;
    }
    mesFlyBalloon = true;
    if (ChangeHeightFog* fog = HeightFog()) fog->SetEnabled(true);
    runTimeFlying = 0;
}

void HeroController::RunFlyBalloon() {
    if (!mesFlyBalloon) return;
    const float dt = world().time().deltaTime;
    const engine::Vec3 p = transform().Position();
    const engine::Vec3 next = engine::MoveTowards(p, {p.x, balloonHeight, 0}, speedFlying * dt);
    transform().SetPosition(next);
    if (next.y < balloonHeight) {
        LowerCameraPitch();
        return;
    }
    if (!isFlying) {
        if (TerrainController* track = TerrainController::OnMainCamera()) track->SetNewScene(-1);
        isFlying = true;
    }
    runTimeFlying += dt;
    if (runTimeFlying >= timeFlying) SetFallBalloon();
}

void HeroController::SetFallBalloon() {
    RemoveSpeedSlow();
    isFlying = false;
    checkFalling = true;
    mesFlyBalloon = false;
    SetRigibodyNormal();
    if (CameraController* camera = CameraController::OnMainCamera()) camera->ResetDeltaPoint();
}

void HeroController::LandBalloon(engine::Object* ground) {
    HandleOnTerrain();
    CallAniNew(aniMoveDown, TypeAniRun::balloonDown, false, 1, 0, kNoCap);
    // Left standing where it came down, it rides away with the track. It sees to its own end as well: a
    // crash cancels the runner's calls, and a piece that retires with it must not bring it back.
    if (myHotAirBalloon && ground) {
        myHotAirBalloon->SetParent(ground, true);
        myHotAirBalloon->AddComponent<DestroyAfterTime>()->DestroyAfter(kBalloonLeftFor);
    }
    Invoke("DestroyBalloon", kBalloonLeftFor);
    if (ChangeHeightFog* fog = HeightFog()) {
        fog->ResetValue();
        fog->SetEnabled(false);
    }
}

void HeroController::DestroyBalloon() {
    if (myHotAirBalloon) world().Destroy(myHotAirBalloon.get());
    myHotAirBalloon = nullptr;
}

}  // namespace trombel
