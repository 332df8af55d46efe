#include "engine/audio/audio_system.h"

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"

namespace engine {

void AudioSystem::Input() {
    double seconds = world_.time().unscaledDeltaTime;
    for (AudioSource* s : sources_) s->AdvanceClock(seconds);
}

void AudioSystem::Render() {
    // Nothing is heard from a minimised window; the sounds keep their places and go on when it returns.
    AudioDevice::Current().SetMasterGain(world_.screen().visible ? AudioListener::Volume() : 0.0f);
    for (AudioSource* s : sources_) s->ApplySettings();
}

void AudioSystem::Add(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Remove(AudioSource& source) { std::erase(sources_, &source); }

}  // namespace engine
