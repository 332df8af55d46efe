/*
 * Restarts the particle systems under the effect object of the chosen side, and does nothing when
 * that side has no object.
 */
#include "game/runner/play_sparks_skis.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/render/particle_system.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(PlaySparksSkis)

void PlaySparksSkis::PlayParticle(bool leftSide) {
    engine::Object* effect = leftSide ? parLeft.get() : parRight.get();
    if (!effect) return;
    std::vector<engine::ParticleSystem*> systems;
    effect->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* p : systems) {
        // Stop comes first so that sparks still playing begin again.
        p->Stop();
        p->Play();
    }
}

}  // namespace trombel
