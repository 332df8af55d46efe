#pragma once
// Clearing the track around the runner after a save (a hoverboard crash or a paid revive): nearby obstacles
// and pickups go, so the runner does not land back in what stopped it.
#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"

namespace engine {
class Object;
class World;
}

namespace trombel {

// Every obstacle group (unless marked never to go) and every pickup with a collider inside the sphere is
// reset and hidden; scene gates and tunnel markers stay, the track's own sequence needs them.
void ClearTrackAround(engine::World& world, engine::Vec3 centre, float radius);
// The save's flash: shows effect and plays its particle systems and those of its direct children, and the sound.
void PlaySaveEffect(engine::Object* effect, const engine::AudioClipRef& sound);

}  // namespace trombel
