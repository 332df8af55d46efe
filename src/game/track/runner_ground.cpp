/*
 * Looks the runner up through Modules on each call, so a changed main character is picked up.
 */
#include "game/track/runner_ground.h"

#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {

float RunnerGroundNear() {
    auto* hero = Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
    return hero ? hero->GetGroundNear() : 0;
}

}  // namespace trombel
