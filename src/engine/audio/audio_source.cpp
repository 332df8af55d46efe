/*
 * Drives one voice from the component's fields. The voice is made at the first Play and reused
 * after that, so until then the other methods find it null and do nothing. Enabling registers the
 * source with the world's AudioSystem, and disabling stops the sound and unregisters it.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(AudioSource)

void AudioSource::Methods(MethodTable<AudioSource>& m) {
    m("Play", &AudioSource::Play);
    m("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) return;
    if (!voice_) voice_ = AudioDevice::Current().CreateVoice();
    // Before Play, so the sound starts with its own gain, pitch and loop.
    ApplySettings();
    voice_->Play(clip);
}

void AudioSource::Stop() {
    if (voice_) voice_->Stop();
}

bool AudioSource::IsPlaying() const { return voice_ && voice_->IsPlaying(); }

void AudioSource::AdvanceClock(double seconds) {
    if (voice_) voice_->Advance(seconds);
}

void AudioSource::ApplySettings() {
    if (!voice_) return;
    voice_->SetGain(mute ? 0.0f : volume);
    voice_->SetPitch(pitch);
    voice_->SetLoop(loop);
}

void AudioSource::OnEnable() {
    world().GetOrAddSystem<AudioSystem>().Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (auto* system = world().GetSystem<AudioSystem>()) system->Remove(*this);
}

}  // namespace engine
