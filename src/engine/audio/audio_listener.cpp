/*
 * Stores the master volume for the whole process, clamped to 0 to 1, and sends it to the current
 * device at once.
 */
#include "engine/audio/audio_listener.h"

#include <algorithm>

#include "engine/audio/audio_device.h"

namespace engine {
namespace {
float gMasterVolume = 1;
}

ENGINE_REGISTER_COMPONENT(AudioListener)

void AudioListener::SetVolume(float volume) {
    gMasterVolume = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice::Current().SetMasterGain(gMasterVolume);
}

float AudioListener::Volume() { return gMasterVolume; }

}  // namespace engine
