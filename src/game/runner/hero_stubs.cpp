// The runner's operations that come with contacts, power-ups, the bonus road and the balloon. The few the
// run already needs (the body's kick and mode) are whole.
#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {

// The end of a watched online race.
void HeroController::SetStopGame() {}

// The bounce back after a side hit.
void HeroController::RunBackHero() {}
// The balloon flight between scenes.
void HeroController::RunFlyBalloon() {}
// Falling off the bonus road.
void HeroController::SetDownBonusRoad(int) {}
// Ends the slow-down of a glancing hit.
void HeroController::RemoveSpeedSlow() {}
// The colliders a bounce back must not end inside.
void HeroController::GetCollWhenBack() {}
// The bounce back to the lane the runner came from.
void HeroController::BackHero(float) {}
// The cracked-glass panel after a side crash.
void HeroController::ShowPanelCrack() {}
// The balloon's climb once its rise clip ends.
void HeroController::FlyBalloon() {}
// The pursuer falls back one step some time after a stumble (or the start).
void HeroController::UpdateFarEnemy() { Modules::distanceEnemy = std::min(Modules::distanceEnemy + 1, 2); }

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
