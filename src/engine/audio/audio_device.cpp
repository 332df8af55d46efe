/*
 * Keeps the process's one device in a static shared pointer. Choose fills it only while it is
 * empty, and Current fills it with the silent device if nothing has. Using sound before
 * Choose(false) therefore settles on silence until Close empties the pointer.
 */
#include "engine/audio/audio_device.h"

#include "engine/audio/null_audio_device.h"
#include "engine/audio/openal_audio_device.h"
#include "engine/core/log.h"

namespace engine {
namespace {
std::shared_ptr<AudioDevice>& Chosen() {
    static std::shared_ptr<AudioDevice> device;
    return device;
}
}  // namespace

void AudioDevice::Choose(bool headless, const std::string& outputName) {
    auto& chosen = Chosen();
    if (chosen) return;
    if (!headless) {
        std::string error;
        if (auto device = OpenAlAudioDevice::Open(outputName, error)) {
            chosen = std::move(device);
            return;
        }
        log::Warning(Cat("audio: ", error, "; the game runs silent"));
    }
    chosen = std::make_shared<NullAudioDevice>();
}

AudioDevice& AudioDevice::Current() {
    if (!Chosen()) Choose(true);
    return *Chosen();
}

void AudioDevice::Close() { Chosen().reset(); }

}  // namespace engine
