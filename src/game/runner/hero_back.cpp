// The bounce back: after a side graze the runner is carried back to the lane it came from, and a barrier
// it ends up inside on the way is a crash.
#include "engine/core/layers.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
constexpr float kBackCheckRadius = 15;
constexpr float kLandingKick = 7;

bool Flying() { return Modules::useJumper || Modules::useRocket || Modules::useCable; }
}  // namespace

void HeroController::RemoveSpeedSlow() {
    // Only ever raises the factor: 0.6 becomes 1, while a boost of 1.3 stays.
    if (Modules::speedAddMoreUse < 1) Modules::speedAddMoreUse = 1;
}

// Takes a snapshot of the barriers nearby. RunBackHero tests only this list, so a barrier that was
// out of reach at this moment is not noticed on the way back.
void HeroController::GetCollWhenBack() {
    static const unsigned barrier = engine::Layers::Mask("Vex-Barrier");
    listCollCheck.clear();
    for (engine::Collider* c : engine::Physics::OverlapSphere(world(), transform().Position(), kBackCheckRadius))
        if (engine::Layers::Mask(c->object().layer) & barrier) listCollCheck.emplace_back(c);
}

void HeroController::BackHero(float timeMore) {
    RemoveForceHero(true);
    numberLaneNew = numberLaneOld;
    speedBack = numSpeedAct * speedMoveBack * timeMore;
    // The sign of the way back along x: from x = 3 to an old x of 0 it is -1. RunBackHero uses it
    // to tell when the lane is reached.
    sightCheckBack = oldPointBefore.x < transform().Position().x ? -1 : 1;
    doneBackHero = false;
    if (engine::Rigidbody* body = Body()) {
        body->isKinematic = false;
        // Without gravity the runner does not drop during the sideways move; SetDoneBackHero turns
        // it on again through SetRigibodyNormal.
        body->useGravity = false;
        body->interpolate = true;
    }
    mesStartMove = false;
    mesStartBack = true;
}

void HeroController::HandleBackHero(float timeMore) {
    // A bounce still under way is not restarted by another graze.
    if (!doneBackHero) return;
    BackHero(timeMore);
    doneMoveLeftRight = stopMoveLeftRight = true;
}

void HeroController::RunBackHero() {
    if (Modules::statusGame == StatusGame::flyScene) {
        mesStartBack = false;
        return;
    }
    if (!mesStartBack) return;
    const engine::Vec3 p = transform().Position();
    for (auto& c : listCollCheck) {
        // Entries can have gone or left the world since the snapshot was taken, so both are tested
        // before the bounds are read.
        if (!c || !c->InWorld() || !c->Bounds().Contains(p)) continue;
        if (Modules::useSkis) {
            // On a board RebornSkis takes the place of the crash, and the bounce goes on.
            RebornSkis();
        } else {
            ColliderWithBarrier(TypeFalling::backScene);
            mesStartBack = false;
        }
        break;
    }
    const engine::Vec3 target{oldPointBefore.x, p.y, 0};
    const engine::Vec3 next = engine::MoveTowards(p, target, speedBack * world().time().deltaTime);
    transform().SetPosition(next);
    // With sign -1 and target 0, a position of 0.4 gives -0.4 * -1 = 0.4, so the move goes on; at
    // 0 the product is 0 and it ends.
    if ((target.x - next.x) * static_cast<float>(sightCheckBack) <= 0) SetDoneBackHero();
}

void HeroController::SetDoneBackHero() {
    RemoveSpeedSlow();
    handleJumpSkisWall = 0;
    mesStartBack = false;
    doneBackHero = true;
    const StatusGame status = Modules::statusGame;
    // The bounce flags are already settled above, but in flight or during a scene switch the
    // position, body and clip are left as they are.
    if (status == StatusGame::flyScene || status == StatusGame::bonusEffect || Flying()) return;
    transform().SetPosition({oldPointBefore.x, transform().Position().y, 0});
    SetRigibodyNormal();
    if (status == StatusGame::play && typeAniRun == TypeAniRun::runNormal) {
        // The runner looks back over a shoulder at the pursuer.
        if (engine::Random::Global().Range(0, 2) == 0) CallAniNew(aniSideLeft, TypeAniRun::seeSideLeft, false, 1, 0, -1);
        else CallAniNew(aniSideRight, TypeAniRun::seeSideRight, false, 1, 0, -1);
    }
    // Pushes downward, as AddForceHero negates the value; it has to follow SetRigibodyNormal,
    // which makes sure the body is not kinematic.
    AddForceHero(kLandingKick);
}

}  // namespace trombel
