#pragma once
// A decoded sound: 16-bit samples, channels interleaved. Shared and never changed once made, so players
// and devices may hold it as long as they like.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/field_io.h"

namespace engine {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // A WAV or OGG file found through Assets, decoded once and cached by path. Absent (with a log line)
    // when no root has it or it cannot be decoded; a missing sound leaves the game silent, never broken.
    static AudioClipRef Load(std::string_view path);
    // A WAV or OGG file's bytes, uncached; absent (with a log line) when they do not decode.
    static AudioClipRef Decode(std::string name, std::span<const uint8_t> bytes);
    // A clip made in code; samples hold frames × channels values. Absent when the shape is wrong.
    static AudioClipRef FromSamples(std::string name, int sampleRate, int channels, std::vector<int16_t> samples);

    // The asset path, or the name given to a clip made in code.
    const std::string& Path() const { return path_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    int64_t Frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    // Seconds at pitch 1.
    double Length() const { return static_cast<double>(Frames()) / sampleRate_; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    // Unique per clip made in this process; devices key their buffers by it.
    uint64_t Id() const { return id_; }

private:
    AudioClip(std::string path, int sampleRate, int channels, std::vector<int16_t> samples);

    std::string path_;
    int sampleRate_;
    int channels_;
    std::vector<int16_t> samples_;
    uint64_t id_;
};

// Data files name a clip by its asset path ("sounds/coin.wav"); null or "" leaves it absent.
template <>
struct FieldIO<AudioClipRef> : FieldIOAssign<AudioClipRef> {
    static void Read(const Json& j, AudioClipRef& v, LoadContext& ctx);
    static void Write(const AudioClipRef& v, Json& j);
};

}  // namespace engine
