/*
 * Plays clips through OpenAL. Open makes the device and its context, each voice owns one OpenAL
 * source, and BufferFor uploads a clip's samples once for the voices to share. Voices hold the
 * device by shared pointer, so it closes only after the last of them is gone.
 */
#include "engine/audio/openal_audio_device.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

// OpenAL refuses a pitch of 0 or below; this is slow enough to sound stopped.
constexpr float kMinPitch = 0.01f;

class OpenAlVoice : public AudioVoice {
public:
    explicit OpenAlVoice(std::shared_ptr<OpenAlAudioDevice> device) : device_(std::move(device)) {
        alGenSources(1, &source_);
        // Heard alike from anywhere: at the listener, without distance fall-off.
        alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(source_, AL_POSITION, 0, 0, 0);
        alSourcef(source_, AL_ROLLOFF_FACTOR, 0);
    }
    // The body runs before device_ is released, so the context still exists for these calls even
    // when this voice is the device's last holder.
    ~OpenAlVoice() override {
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }

    void Play(const AudioClipRef& clip) override {
        alSourceStop(source_);
        // A buffer can only be swapped on a stopped source.
        alSourcei(source_, AL_BUFFER, 0);
        if (!clip) return;
        unsigned buffer = device_->BufferFor(*clip);
        // The source stays stopped with no buffer, so IsPlaying reports false for a clip that
        // could not be uploaded.
        if (buffer == 0) return;
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcePlay(source_);
    }
    void Stop() override { alSourceStop(source_); }
    bool IsPlaying() const override {
        ALint state = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &state);
        return state == AL_PLAYING;
    }
    void SetGain(float gain) override { alSourcef(source_, AL_GAIN, std::max(gain, 0.0f)); }
    void SetPitch(float pitch) override { alSourcef(source_, AL_PITCH, std::max(pitch, kMinPitch)); }
    void SetLoop(bool loop) override { alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }

private:
    std::shared_ptr<OpenAlAudioDevice> device_;
    ALuint source_ = 0;
};

}  // namespace

std::shared_ptr<OpenAlAudioDevice> OpenAlAudioDevice::Open(const std::string& outputName, std::string& error) {
    ALCdevice* device = alcOpenDevice(outputName.empty() ? nullptr : outputName.c_str());
    if (!device) {
        error = outputName.empty() ? "no default output" : Cat("no output \"", outputName, "\"");
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        // The message asks the device for its name, so it must be built before the device is
        // closed.
        error = Cat("cannot start a context on \"", alcGetString(device, ALC_DEVICE_SPECIFIER), "\"");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::shared_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(device, context));
}

// The order matters: deleting buffers needs the context current, a context must not be current
// when it is destroyed, and a device closes only once its contexts are gone.
OpenAlAudioDevice::~OpenAlAudioDevice() {
    for (auto& [id, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

std::unique_ptr<AudioVoice> OpenAlAudioDevice::CreateVoice() {
    // shared_from_this needs the device to be owned by a shared pointer already, which Open sees
    // to.
    return std::make_unique<OpenAlVoice>(std::static_pointer_cast<OpenAlAudioDevice>(shared_from_this()));
}

void OpenAlAudioDevice::SetMasterGain(float gain) { alListenerf(AL_GAIN, std::clamp(gain, 0.0f, 1.0f)); }

// Keyed by clip id, not path, so two clips with the same name keep separate buffers. Each buffer
// lives until the device does not.
unsigned OpenAlAudioDevice::BufferFor(const AudioClip& clip) {
    if (auto it = buffers_.find(clip.Id()); it != buffers_.end()) return it->second;
    ALuint buffer = 0;
    // Clears an error left by an earlier call, so the check below sees only this upload's.
    alGetError();
    alGenBuffers(1, &buffer);
    const auto& samples = clip.Samples();
    // The size is in bytes: one second of 48 kHz stereo is 96,000 samples, or 192,000 bytes.
    alBufferData(buffer, clip.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.SampleRate());
    if (ALenum e = alGetError(); e != AL_NO_ERROR) {
        log::Warning(Cat("audio: cannot upload \"", clip.Path(), "\" (OpenAL error ", e, ")"));
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    // Failures are remembered too, so a broken clip logs once.
    buffers_.emplace(clip.Id(), buffer);
    return buffer;
}

}  // namespace engine
