/*
 * Swaps the lamp's material through a chain of delayed calls: enabling shows red, and each
 * UpdateNewLight picks the next colour from the two flags and schedules the following change.
 */
#include "game/scenery/change_light_fence.h"

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "game/scenery/scenery_random.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ChangeLightFence)

void ChangeLightFence::Methods(engine::MethodTable<ChangeLightFence>& m) {
    m("UpdateNewLight", &ChangeLightFence::UpdateNewLight);
}

void ChangeLightFence::OnEnable() {
    lightRedNow = true;
    Show(lightRed);
    ScheduleNext();
}

void ChangeLightFence::UpdateNewLight() {
    if (lightRedNow) {
        Show(lightGreen);
        // Stays false through yellow too, so the next call skips this branch and goes on to yellow
        // or red.
        lightRedNow = false;
    } else if (lightYellow && !lightYellowNow) {
        Show(lightYellow);
        lightYellowNow = true;
    } else {
        Show(lightRed);
        lightRedNow = true;
    }
    ScheduleNext();
}

void ChangeLightFence::Show(const engine::MaterialRef& light) {
    auto* lamp = object().GetComponent<engine::MeshRenderer>();
    // A missing material leaves the lamp unchanged, while the sequence still moves on.
    if (lamp && light) lamp->material = light;
}

void ChangeLightFence::ScheduleNext() { Invoke("UpdateNewLight", SceneryRandom().Range(timeChange.x, timeChange.y)); }

}  // namespace trombel
