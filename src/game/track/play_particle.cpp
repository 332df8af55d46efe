/*
 * Starts the sound and the children's particles together, but reports playback from the first
 * child alone, so a later child that runs longer does not count.
 */
#include "game/track/play_particle.h"

#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(PlayParticle)

bool PlayParticle::IsPlay() const {
    if (object().ChildCount() == 0) return false;
    auto* particles = object().Child(0)->GetComponent<engine::ParticleSystem>();
    // A first child without a particle system counts as not playing.
    return particles && particles->IsPlaying();
}

void PlayParticle::Play(bool isCoins) {
    Modules::PlayAudioClipFree(audioPlay, isCoins);
    for (engine::Object* child : object().Children())
        if (auto* particles = child->GetComponent<engine::ParticleSystem>()) particles->Play();
}

}  // namespace trombel
