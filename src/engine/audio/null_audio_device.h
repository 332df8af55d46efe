#pragma once
// The silent device. Its players still keep time: one plays for its clip's length ÷ pitch (forever when
// looping) as the engine's clock advances it, so headless runs behave like real ones.
#include "engine/audio/audio_device.h"

namespace engine {

class NullAudioDevice : public AudioDevice {
public:
    std::unique_ptr<AudioVoice> CreateVoice() override;
    void SetMasterGain(float) override {}
    bool Audible() const override { return false; }
};

}  // namespace engine
