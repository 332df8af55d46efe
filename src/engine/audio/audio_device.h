#pragma once
// Where sound goes: a real output (OpenAL Soft) or the silent stand-in. One device serves the process;
// it is chosen once, on the first Choose or the first use.
#include <memory>
#include <string>

#include "engine/audio/audio_voice.h"

namespace engine {

// Players hold their device, so closing never pulls it from under a player still in use.
class AudioDevice : public std::enable_shared_from_this<AudioDevice> {
public:
    virtual ~AudioDevice() = default;
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
    // Scales every player; 0 silences, 1 leaves them as set.
    virtual void SetMasterGain(float gain) = 0;
    // False for the silent stand-in.
    virtual bool Audible() const = 0;

    // Headless runs take the silent device. Otherwise OpenAL's default output (or the one named) is opened;
    // when there is none the game runs silent and says so in one log line. Later calls keep the choice.
    static void Choose(bool headless, const std::string& outputName = {});
    // The chosen device; the silent one when nothing chose (tests, tools).
    static AudioDevice& Current();
    // Lets the device go once its last player is gone (a wave file is complete then); the next use chooses
    // again.
    static void Close();
};

}  // namespace engine
