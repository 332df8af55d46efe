#pragma once
// One player on a sound device. Settings may change while it plays and apply at once.
#include "engine/audio/audio_clip.h"

namespace engine {

class AudioVoice {
public:
    virtual ~AudioVoice() = default;
    // Starts clip from its beginning, cutting off whatever played.
    virtual void Play(const AudioClipRef& clip) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    virtual void SetGain(float gain) = 0;
    // Speed and pitch together, as a tape: 0.5 plays twice as long, an octave lower.
    virtual void SetPitch(float pitch) = 0;
    virtual void SetLoop(bool loop) = 0;
    // Real seconds that passed; a device without output keeps its players' time with it.
    virtual void Advance(double seconds) { (void)seconds; }
};

}  // namespace engine
