// The runner's operations that come with power-ups, the bonus road and the balloon. The few the
// run already needs (the body's kick and mode) are whole.
#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {


// The balloon flight between scenes.
void HeroController::RunFlyBalloon() {}
// Falling off the bonus road.
void HeroController::SetDownBonusRoad(int) {}
// The balloon's climb once its rise clip ends.
void HeroController::FlyBalloon() {}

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
