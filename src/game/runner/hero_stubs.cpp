// The runner's operations that come with power-ups, the bonus road and the balloon. The few the
// run already needs (the body's kick and mode) are whole.
#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {

// The one dispatcher of every pickup and boost.
void HeroController::RunFunctionItem(TypeItems, float, bool) {}
// Removes every power-up on revive.
void HeroController::ResetItemUse() {}

// The balloon flight between scenes.
void HeroController::RunFlyBalloon() {}
// Falling off the bonus road.
void HeroController::SetDownBonusRoad(int) {}
// The ends of the trampoline, jetpack and head-start flights (true: the flight's fall clip plays).
void HeroController::RemoveJumperItem(bool) {}
void HeroController::RemoveRocketItem(bool) {}
void HeroController::RemoveCableItem(bool) {}
// The power-up strip and its panels come with the power-ups; until then no flight holds its height.
bool HeroController::FlightPanelShown() const { return false; }
// The balloon's climb once its rise clip ends.
void HeroController::FlyBalloon() {}
// Whether a roof is overhead, for the head-start button.
void HeroController::CheckCeintBlock() {}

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
