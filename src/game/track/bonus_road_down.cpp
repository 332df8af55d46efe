/*
 * Moves parentTran through timed phases: a runner's contact starts a dip, the dip hands over to a
 * rise, and the rise schedules StartTrap, which begins the final drop. Update plays the phase
 * whose flag is set until that phase's timer is full. statusRun, set by the first accepted
 * contact, shuts out later ones until the object is enabled again.
 */
#include "game/track/bonus_road_down.h"

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/rigidbody.h"

namespace trombel {
namespace {
bool IsRunner(const engine::Contact& contact) {
    static const int hero = engine::Layers::NameToLayer("Vex-Hero");
    if (contact.otherObject && contact.otherObject->layer == hero) return true;
    // The collider touched may sit on an object of another layer, so the object of its rigidbody
    // is checked too.
    engine::Rigidbody* body = contact.other ? contact.other->AttachedRigidbody() : nullptr;
    return body && body->object().layer == hero;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(BonusRoadDown)

void BonusRoadDown::Methods(engine::MethodTable<BonusRoadDown>& m) { m("StartTrap", &BonusRoadDown::StartTrap); }

void BonusRoadDown::OnEnable() {
    statusRun = false;
    // A drop still pending from the last use would otherwise hit the freshly enabled platform.
    CancelInvoke("StartTrap");
    runStart = runEnd = runTrap = 0;
    startRunStart = startRunEnd = startRunTrap = false;
}

void BonusRoadDown::OnContactBegin(const engine::Contact& contact) {
    if (statusRun) return;
    // A failed roll leaves statusRun false, so a later contact rolls again.
    if (engine::Random::Global().Range(0, 100) >= percentPlay || !IsRunner(contact)) return;
    runStart = 0;
    statusRun = true;
    startRunStart = true;
}

void BonusRoadDown::StartTrap() {
    runTrap = 0;
    startRunTrap = true;
}

void BonusRoadDown::MoveY(float dy) {
    if (!parentTran) return;
    engine::Vec3 p = parentTran->transform().Position();
    p.y += dy;
    parentTran->transform().SetPosition(p);
}

void BonusRoadDown::Update() {
    const float dt = world().time().deltaTime;
    if (startRunStart) {
        if (runStart < timeDownStart) {
            // By default the dip is 0.2 s at 16, about 3.2 units, and the rise of 0.4 s at 8
            // brings the same 3.2 back.
            MoveY(-speedDownStart * dt);
            runStart += dt;
            return;
        }
        startRunStart = false;
        startRunEnd = true;
        runEnd = 0;
    } else if (startRunEnd) {
        if (runEnd < timeDownEnd) {
            MoveY(speedDownEnd * dt);
            runEnd += dt;
            return;
        }
        startRunEnd = false;
        Invoke("StartTrap", engine::Random::Global().Range(timeFall.x, timeFall.y));
    } else if (startRunTrap) {
        if (runTrap < timeDownTrap) {
            MoveY(-speedDownTrap * dt);
            runTrap += dt;
            return;
        }
        startRunTrap = false;
    }
}

}  // namespace trombel
