// The runner and the ground: the probes that tell whether ground lies below, the end of a roll and of other
// actions, the start of a fall, landing, and walking off the object it stands on.
#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"
#include "game/track/barrier_information.h"
#include "game/track/bonus_road_down.h"

namespace trombel {
namespace {
constexpr float kFallKick = 7;
constexpr float kNearGround = 5.5f;
constexpr int kGroundCasts = 6;
constexpr float kRecastBelow = 0.1f;
constexpr float kPastSelf = 0.01f;
constexpr int kSelfParts = 4;
constexpr engine::Vec3 kDown{0, -1, 0};

bool Flying() { return Modules::useJumper || Modules::useRocket || Modules::useCable; }
}  // namespace

engine::Vec3 HeroController::RayPoint() const {
    return pointCheckRay ? pointCheckRay->transform().Position() : transform().Position();
}

std::optional<engine::RaycastHit> HeroController::CastPastSelf(engine::Vec3 origin, engine::Vec3 direction) const {
    const engine::Rigidbody* body = Body();
    for (int i = 0; i < kSelfParts; ++i) {
        std::optional<engine::RaycastHit> hit = engine::Physics::Raycast(world(), origin, direction);
        if (!hit || !body || hit->rigidbody != body) return hit;
        engine::Bounds own = hit->collider->Bounds();
        origin.y = direction.y < 0 ? own.Min().y - kPastSelf : own.Max().y + kPastSelf;
    }
    return std::nullopt;
}

bool HeroController::CheckNearGround(float heightCheck) {
    engine::Vec3 origin = RayPoint();
    std::optional<engine::RaycastHit> hit = CastPastSelf(origin, kDown);
    // Nothing below at all (open sky, no collider): treated as ground, so no fall starts.
    if (!hit) return true;
    if (auto* trap = hit->object->GetComponent<BonusRoadDown>()) return !trap->GetStatusTrap();
    return std::abs(hit->point.y - origin.y) <= heightCheck;
}

// The ray runs down the middle lane whatever the runner's lane: the track's ground is what it wants.
float HeroController::GetGroundNear() {
    static const unsigned terrain = engine::Layers::Mask("Vex-Terrain");
    engine::Vec3 origin{0, RayPoint().y, 0};
    for (int i = 0; i < kGroundCasts; ++i) {
        std::optional<engine::RaycastHit> hit = CastPastSelf(origin, kDown);
        if (!hit) return 0;
        // An obstacle's top is ground only when it is marked so; bare terrain always is.
        const auto* info = hit->object->GetComponent<BarrierInformation>();
        if (info ? info->neverDestroy : (engine::Layers::Mask(hit->object->layer) & terrain) != 0) return hit->point.y;
        origin = {0, hit->point.y - kRecastBelow, 0};
    }
    return 0;
}

void HeroController::HalveCollider(bool halve) {
    if (!myCollider) return;
    engine::Transform& t = myCollider->transform();
    const float f = halve ? 0.5f : 1;
    engine::Vec3 scale = t.LocalScale(), position = t.LocalPosition();
    t.SetLocalScale({scale.x, originScaleY * f, scale.z});
    t.SetLocalPosition({position.x, originPointY * f, position.z});
}

bool HeroController::ResetDown(bool addFore, bool checkDown) {
    if (!isDown) return false;
    handleJumpSkisWall = 0;
    RemoveSpeedSlow();
    isDown = false;
    HalveCollider(false);
    return SetFallingAfterAction(addFore, checkDown);
}

bool HeroController::SetFallingAfterAction(bool addFore, bool checkDown) {
    if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect) return false;
    if (Flying() || RiseRuns()) return false;
    SetRigibodyNormal();
    if (addFore) AddForceHero(kFallKick);
    if (!checkDown || CheckNearGround(kNearGround) || isDown) return false;
    checkFalling = true;
    SetAniFalling();
    return true;
}

void HeroController::SetAniFalling() {
    using K = TypeAniRun;
    switch (typeAniRun) {
        case K::runNormal: CallAniNew(aniFallNormal, K::fallNormal, false, 1, 0, -1); break;
        case K::runMagnet: CallAniNew(aniFallMagnet, K::fallMagnet, false, 1, 0, -1); break;
        case K::runSkis: CallAniNew(aniFallSkis, K::fallSkis, false, 1, 0, -1); break;
        case K::runSkisMagnet: CallAniNew(aniFallSkisMagnet, K::fallSkisMagnet, false, 1, 0, -1); break;
        default: break;
    }
    statusHero = StatusHero::fall;
}

void HeroController::HandleOnTerrain() {
    oldPointBefore = {static_cast<float>(numberLaneOld) * moveLeftRight, transform().Position().y, 0};
    mesStartJump = false;
    doneJumpHero = true;
    checkFalling = false;
    ResetCameraFollow();
    statusHero = StatusHero::run;
}

// Walking off the edge of what the runner stands on.
void HeroController::OnContactEnd(const engine::Contact& contact) {
    if (Modules::statusGame != StatusGame::play) return;
    if (!checkEnterExitCol || contact.otherObject != checkEnterExitCol.get()) return;
    if (!doneMoveLeftRight || RiseRuns() || !doneBackHero) return;
    SetRigibodyNormal();
    AddForceHero(kFallKick);
    if (isDown || CheckNearGround(kNearGround)) return;
    checkFalling = true;
    SetAniFalling();
    ResetCameraFollow();
}

}  // namespace trombel
