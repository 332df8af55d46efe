#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <atomic>
#include <map>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// OpenAL takes mono and stereo buffers only.
constexpr int kMaxChannels = 2;

std::map<std::string, AudioClipRef, std::less<>>& Cache() {
    static std::map<std::string, AudioClipRef, std::less<>> cache;
    return cache;
}

uint64_t NextClipId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

AudioClipRef Decode(const std::string& path, const std::filesystem::path& file) {
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) {
        log::Warning(Cat("audio: cannot decode \"", path, "\": ", sf_strerror(nullptr)));
        return nullptr;
    }
    std::vector<int16_t> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t read = sf_readf_short(sf, samples.data(), info.frames);
    sf_close(sf);
    samples.resize(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    auto clip = AudioClip::FromSamples(path, info.samplerate, info.channels, std::move(samples));
    if (!clip) log::Warning(Cat("audio: \"", path, "\" has ", info.channels, " channels; only 1 or 2 play"));
    return clip;
}

}  // namespace

AudioClip::AudioClip(std::string path, int sampleRate, int channels, std::vector<int16_t> samples)
    : path_(std::move(path)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)),
      id_(NextClipId()) {}

AudioClipRef AudioClip::FromSamples(std::string name, int sampleRate, int channels, std::vector<int16_t> samples) {
    if (sampleRate <= 0 || channels < 1 || channels > kMaxChannels) return nullptr;
    if (samples.size() % static_cast<size_t>(channels) != 0) return nullptr;
    return AudioClipRef(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

AudioClipRef AudioClip::Load(std::string_view path) {
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    auto file = Assets::Resolve(path);
    if (!file) {
        log::Warning(Cat("audio: no sound file \"", path, "\""));
        return nullptr;
    }
    // Failures are not cached: a sound generated later is found on the next load.
    AudioClipRef clip = Decode(std::string(path), *file);
    if (clip) cache.emplace(std::string(path), clip);
    return clip;
}

void FieldIO<AudioClipRef>::Read(const Json& j, AudioClipRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a sound file path");
    const auto& path = j.get_ref<const std::string&>();
    v = path.empty() ? nullptr : AudioClip::Load(path);
}

void FieldIO<AudioClipRef>::Write(const AudioClipRef& v, Json& j) {
    if (v) j = v->Path();
    else j = nullptr;
}

}  // namespace engine
