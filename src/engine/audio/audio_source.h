#pragma once
// A sound player on an object. Its fields may change at any time; the audio system hands them to the
// device every frame, so a pitch or volume change reaches a sound that is already playing.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_voice.h"
#include "engine/core/reflect.h"

namespace engine {

class AudioSource : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    // Plays clip every time the source becomes active, not only the first: music restarts with its scene.
    bool playOnAwake = true;
    // Silences without stopping, so the sound's time runs on.
    bool mute = false;

    template <class V>
    void Fields(V& v) {
        v("clip", clip);
        v("volume", volume);
        v("pitch", pitch);
        v("loop", loop);
        v("playOnAwake", playOnAwake);
        v("mute", mute);
    }
    static void Methods(MethodTable<AudioSource>& m);

    // Starts clip from its beginning with the current settings; nothing while the source is inactive.
    void Play();
    void Stop();
    bool IsPlaying() const;

    // The audio system's frame: advance the device's clock, then hand over the fields.
    void AdvanceClock(double seconds);
    void ApplySettings();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::unique_ptr<AudioVoice> voice_;
};

}  // namespace engine
