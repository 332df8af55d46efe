// The runner's body: the downward kick, the stop and the return to falling under gravity.
#include "engine/physics/rigidbody.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {

void HeroController::AddForceHero(float value) {
    RemoveForceHero(false);
    engine::Rigidbody* body = Body();
    if (!body) return;
    body->AddForce({0, -value * Modules::speedGame * numSpeedAct, 0}, engine::ForceMode::velocityChange);
    body->WakeUp();
}

void HeroController::RemoveForceHero(bool sleep) {
    engine::Rigidbody* body = Body();
    if (!body) return;
    body->velocity = {};
    body->angularVelocity = {};
    if (sleep) body->Sleep();
}

void HeroController::SetRigibodyNormal() {
    engine::Rigidbody* body = Body();
    if (!body) return;
    body->isKinematic = false;
    body->useGravity = true;
    body->interpolate = true;
}

}  // namespace trombel
