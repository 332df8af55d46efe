#pragma once
// The ears of the scene, usually on the main camera, and the master volume of every sound.
#include "engine/core/reflect.h"

namespace engine {

class AudioListener : public Component {
    ENGINE_COMPONENT(AudioListener)
public:
    // Master volume from 0 (silent) to 1; process-wide, so a volume set in one scene holds in the next.
    static void SetVolume(float volume);
    static float Volume();

    template <class V>
    void Fields(V&) {}
};

}  // namespace engine
