/*
 * Picks and plays a sound on every enable, then schedules DestroySelf by name unless timeMore is
 * negative.
 */
#include "game/track/destroy_particle.h"

#include <filesystem>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/core/modules.h"

namespace trombel {
namespace {

// Compares the file name without folder or extension; an unset clip counts as no coin sound.
bool IsCoinSound(const engine::AudioClipRef& clip) {
    return clip && std::filesystem::path(clip->Path()).stem() == "EatCoin";
}

}  // namespace

ENGINE_REGISTER_COMPONENT(DestroyParticle)

void DestroyParticle::Methods(engine::MethodTable<DestroyParticle>& m) { m("DestroySelf", &DestroyParticle::DestroySelf); }

void DestroyParticle::DestroySelf() { world().Destroy(&object()); }

void DestroyParticle::OnEnable() {
    if (!listSound.empty())
        sound = listSound[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(listSound.size())))];
    Modules::PlayAudioClipFree(sound, IsCoinSound(sound));
    if (timeMore < 0) return;
    auto* particles = object().GetComponent<engine::ParticleSystem>();
    // With timeMore 0.5 and a duration of 2 the wait is 2.5 s; without a particle system timeMore
    // alone counts.
    Invoke("DestroySelf", timeMore + (particles ? particles->duration : 0));
}

}  // namespace trombel
