/*
 * Plays clips as a clock only: Play notes the length, and Advance moves the position until the
 * clip ends or wraps.
 */
#include "engine/audio/null_audio_device.h"

#include <cmath>

namespace engine {
namespace {

class NullVoice : public AudioVoice {
public:
    void Play(const AudioClipRef& clip) override {
        if (!clip) {
            Stop();
            return;
        }
        length_ = clip->Length();
        position_ = 0;
        // An empty clip never starts, so the fmod in Advance never divides by 0.
        playing_ = length_ > 0;
    }
    void Stop() override { playing_ = false; }
    bool IsPlaying() const override { return playing_; }
    void SetGain(float) override {}
    void SetPitch(float pitch) override { pitch_ = pitch; }
    void SetLoop(bool loop) override { loop_ = loop; }
    void Advance(double seconds) override {
        if (!playing_) return;
        position_ += seconds * pitch_;
        if (position_ < length_) return;
        // Keeps the overshoot, so loops do not drift: a 2 s clip at 1.9 s, advanced 0.5 s at pitch
        // 1, goes on from 0.4 s.
        if (loop_) position_ = std::fmod(position_, length_);
        else playing_ = false;
    }

private:
    double length_ = 0;
    double position_ = 0;  // clip seconds
    float pitch_ = 1;
    bool loop_ = false;
    bool playing_ = false;
};

}  // namespace

std::unique_ptr<AudioVoice> NullAudioDevice::CreateVoice() { return std::make_unique<NullVoice>(); }

}  // namespace engine
