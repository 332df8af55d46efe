#pragma once
// Sound through OpenAL Soft. Every player is heard alike wherever its object stands: the game's sounds
// are effects and music, not positioned in the world.
#include <AL/alc.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/audio/audio_device.h"


namespace engine {

class OpenAlAudioDevice : public AudioDevice {
public:
    // The default output, or the one named; nullptr (and the reason in error) when it cannot be opened.
    static std::shared_ptr<OpenAlAudioDevice> Open(const std::string& outputName, std::string& error);
    ~OpenAlAudioDevice() override;

    std::unique_ptr<AudioVoice> CreateVoice() override;
    void SetMasterGain(float gain) override;
    bool Audible() const override { return true; }

    // The clip's samples on the device, uploaded on first use; 0 when they cannot be.
    unsigned BufferFor(const AudioClip& clip);

private:
    OpenAlAudioDevice(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    ALCdevice* device_;
    ALCcontext* context_;
    std::unordered_map<uint64_t, unsigned> buffers_;
};

}  // namespace engine
