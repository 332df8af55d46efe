// What a contact on the runner's body means: a landing, a side graze, a frontal hit or a slow-down, from
// where it lies on the body and from the obstacle's barrier data; and the reaction to each.
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"
#include "game/runner/play_sparks_skis.h"
#include "game/track/barrier_information.h"

namespace trombel {
namespace {
// A contact this low on the body (in the collider's own space) is something under the runner.
constexpr float kBottomStanding = -0.4f, kBottomRolling = -0.1f;
constexpr float kSideDeadZone = 0.05f;
// A low contact more than this below an obstacle's top is its front, not its top.
constexpr float kTopReach = 1.5f;
// An obstacle this close in x to the lane the runner left stands in that lane.
constexpr float kSameLane = 1.5f;
// Above the top of what the board carries the runner onto, to land on it.
constexpr float kStepOntoClearance = 0.05f;

bool Flying() { return Modules::useJumper || Modules::useRocket || Modules::useCable; }

TypeCollider WallSide(const BarrierInformation& info, TypeCollider kind) {
    if (info.isWallLeft) return TypeCollider::left;
    if (info.isWallRight) return TypeCollider::right;
    return kind;
}
}  // namespace

TypeCollider HeroController::ClassifyContact(const engine::Contact& contact, const BarrierInformation* info) const {
    if (contact.points.empty() || !myCollider) return TypeCollider::front;
    const engine::Transform& obstacle = contact.otherObject->transform();
    const engine::Vec3 o = obstacle.Position();
    const bool inOwnLane = std::abs(o.x - oldPointBefore.x) <= kSameLane;
    const engine::Vec3 p = contact.points.back().point;
    const engine::Vec3 q = myCollider->transform().InverseTransformPoint(p);
    if (q.y < (isDown ? kBottomRolling : kBottomStanding)) {
        if (!info || info->typeBarrier == TypeBarrier::neverFall) return TypeCollider::bottom;
        const float top = o.y + 0.5f * obstacle.LossyScale().y;
        return p.y < top - kTopReach ? TypeCollider::front : TypeCollider::bottom;
    }
    if (q.x < -kSideDeadZone) return inOwnLane ? TypeCollider::front : TypeCollider::left;
    if (q.x > kSideDeadZone) return inOwnLane ? TypeCollider::front : TypeCollider::right;
    const bool passed = o.z < transform().Position().z;
    const bool landsOn = info && info->typeBarrier == TypeBarrier::neverFall && inOwnLane;
    return passed || landsOn ? TypeCollider::bottom : TypeCollider::front;
}

void HeroController::OnContactBegin(const engine::Contact& contact) {
    engine::Object* other = contact.otherObject;
    const StatusGame status = Modules::statusGame;
    if (status != StatusGame::play && status != StatusGame::flyScene) {
        checkEnterExitCol = other;
        return;
    }
    doneJumpHero = true;
    if (status != StatusGame::flyScene && handleJumpSkisWall == 0) mesAniRunNow = TypeAniRun::none;
    const BarrierInformation* info = other ? other->GetComponent<BarrierInformation>() : nullptr;
    TypeCollider kind = ClassifyContact(contact, info);
    bool wallChanged = false;
    if (info) {
        TypeCollider before = kind;
        if (info->typeBarrier == TypeBarrier::slowSpeed) {
            kind = TypeCollider::slower;
        } else if (info->typeBarrier == TypeBarrier::alwaysFall) {
            kind = WallSide(*info, TypeCollider::front);
        } else if (kind == TypeCollider::front || kind == TypeCollider::bottom) {
            kind = WallSide(*info, kind);
            wallChanged = kind != before;
        }
    }
    typeCollider = kind;
    if (kind == TypeCollider::bottom && !wallChanged) checkEnterExitCol = other;
    if (Flying()) return;
    ReactToContact(kind, info);
}

void HeroController::ReactToContact(TypeCollider kind, const BarrierInformation* info) {
    // Under the balloon only the landing counts.
    if (Modules::statusGame == StatusGame::flyScene && kind != TypeCollider::bottom) return;
    switch (kind) {
        case TypeCollider::bottom:
            if (!checkFalling) return;
            if (Modules::statusGame == StatusGame::flyScene) {
                if (mesAniRunNow == TypeAniRun::balloonDriver) LandBalloon(checkEnterExitCol.get());
                return;
            }
            HandleOnTerrain();
            if (!isDown) SetReturnRunBasic(false);
            AutoControlLast();
            return;
        case TypeCollider::left:
        case TypeCollider::right:
            if (!doneBackHero) {
                if (Modules::useSkis) RebornSkis();
                else ColliderWithBarrier(TypeFalling::backScene);
                return;
            }
            if (handleJumpSkisWall != 0) return;
            if (info && info->supportSkis && Modules::useSkis) {
                StartWallRide(kind == TypeCollider::left);
                return;
            }
            ColliderObjectSlowSpeed();
            GetCollWhenBack();
            if (!doneBackHero) return;
            BackHero(1);
            doneMoveLeftRight = stopMoveLeftRight = true;
            return;
        case TypeCollider::front:
            if (Modules::useSkis) {
                RebornSkis();
                if (info && info->neverDestroy) StepOnto(*info);
                return;
            }
            if (!info) return;
            Modules::PlayAudioClipFree(Modules::audioColliderDie, false);
            ColliderWithBarrier(info->typeFalling);
            return;
        case TypeCollider::slower: ColliderObjectSlowSpeed(); return;
        case TypeCollider::top: return;
    }
}

// What the board's save cannot clear (a parked train) would stay pressed into the runner, whose body
// moves only up and down, and the overlap would push it under the road: the board's last act carries the
// runner up onto the obstacle instead, to fall onto its top.
void HeroController::StepOnto(const BarrierInformation& info) {
    const auto* solid = info.object().GetComponent<engine::Collider>();
    if (!solid) return;
    engine::Vec3 p = transform().Position();
    p.y = solid->Bounds().Max().y + kStepOntoClearance;
    transform().SetPosition(p);
    oldPointBefore.y = p.y;
    RemoveForceHero(false);
    SetRigibodyNormal();
    mesStartJump = false;
    doneJumpHero = true;
    checkFalling = true;
}

void HeroController::StartWallRide(bool left) {
    JumpHero();
    const bool magnet = Modules::useMagnet;
    handleJumpSkisWall = left ? 1 : 2;
    using K = TypeAniRun;
    if (left) {
        if (magnet) CallAniNew(aniLeftSkisWallMagnet, K::wallLeftSkisMagnet, false, 1, 0, -1);
        else CallAniNew(aniLeftSkisWall, K::wallLeftSkis, false, 1, 0, -1);
    } else {
        if (magnet) CallAniNew(aniRightSkisWallMagnet, K::wallRightSkisMagnet, false, 1, 0, -1);
        else CallAniNew(aniRightSkisWall, K::wallRightSkis, false, 1, 0, -1);
    }
    if (auto* sparks = skisNow ? skisNow->GetComponent<PlaySparksSkis>() : nullptr) sparks->PlayParticle(left);
    doneMoveLeftRight = stopMoveLeftRight = true;
}

}  // namespace trombel
