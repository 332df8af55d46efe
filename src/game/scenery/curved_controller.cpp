/*
 * Moves four bend values independently at each physics step during play, then has the
 * CurvedWorldBend on the same object write them to the render settings through Apply.
 */
#include "game/scenery/curved_controller.h"

#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/scenery/scenery_random.h"
#include "game/settings/curved_world_bend.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(CurvedController)

void CurvedController::Awake() {
    // Off until the game scene starts again: the setting is read once.
    if (Modules::curvedWorld == 0) {
        object().SetActive(false);
        return;
    }
    bend = object().GetComponent<CurvedWorldBend>();
}

void CurvedController::FixedUpdate() {
    if (Modules::statusGame != StatusGame::play || !bend) return;
    CurvedWorldBend& look = *bend;
    Wander(look.xBend, xBend, speedXBend, minXBend, maxXBend);
    Wander(look.yBend, yBend, speedYBend, minYBend, maxYBend);
    Wander(look.xBias, xBias, speedXBias, minXBias, maxXBias);
    Wander(look.yBias, yBias, speedYBias, minYBias, maxYBias);
    look.Apply();
}

void CurvedController::Wander(float& value, Drift& drift, engine::Vec2 speed, float min, float max) {
    // This step only draws a rate; the value moves from the next one. A rate pointing past the
    // limit is clamped at once and drawn again, so a value can rest at a limit for several steps.
    if (!drift.running) {
        // The world speed is read only here, so a drift under way keeps its rate.
        drift.step = SceneryRandom().Range(speed.x, speed.y) * Modules::speedGame;
        drift.running = true;
        return;
    }
    value += drift.step;
    if (value > max) {
        value = max;
        drift.running = false;
    } else if (value < min) {
        value = min;
        drift.running = false;
    }
}

}  // namespace trombel
