/*
 * Turns sound files into 16-bit clips and keeps the ones loaded by path for reuse. Load looks in
 * the cache, then asks Assets for the file and hands its bytes to Decode, where libsndfile pulls
 * them through the MemoryFile callbacks. Decode ends in FromSamples, which checks the shape before
 * a clip is made. Data fields that name a sound come in through the same Load. The cache has no
 * lock, so loads must not run on two threads at once.
 */
#include "engine/audio/audio_clip.h"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// OpenAL takes mono and stereo buffers only.
constexpr int kMaxChannels = 2;

// Holds a strong reference to each clip, so one loaded by path stays in memory even when no player
// uses it. The transparent std::less<> lets Load search with a string_view.
std::map<std::string, AudioClipRef, std::less<>>& Cache() {
    static std::map<std::string, AudioClipRef, std::less<>> cache;
    return cache;
}

// Atomic, so clips made on different threads still get different ids; the first is 1.
uint64_t NextClipId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Ten minutes of 48 kHz sound: a header may claim any length, so the samples are read, never trusted.
constexpr sf_count_t kMaxFrames = 48000 * 60 * 10;
constexpr sf_count_t kBlockFrames = 4096;

// A file in memory, read through libsndfile's virtual I/O.
struct MemoryFile {
    // Borrowed: the bytes must outlive the reading.
    std::span<const uint8_t> bytes;
    sf_count_t at = 0;

    static MemoryFile& Of(void* user) { return *static_cast<MemoryFile*>(user); }
    static sf_count_t Length(void* user) { return static_cast<sf_count_t>(Of(user).bytes.size()); }
    static sf_count_t Seek(sf_count_t offset, int whence, void* user) {
        MemoryFile& f = Of(user);
        // Any other whence counts from the start. The clamp keeps the position inside the file:
        // with 100 bytes, SEEK_END and -30 gives 70, and SEEK_CUR with +50 from there stops at
        // 100.
        sf_count_t base = whence == SEEK_CUR ? f.at : whence == SEEK_END ? Length(user) : 0;
        f.at = std::clamp<sf_count_t>(base + offset, 0, Length(user));
        return f.at;
    }
    static sf_count_t Read(void* out, sf_count_t count, void* user) {
        MemoryFile& f = Of(user);
        // Gives only what is left: 20 bytes asked for at position 90 of 100 return 10, and the
        // next read returns 0, which tells libsndfile the data has ended.
        sf_count_t n = std::clamp<sf_count_t>(Length(user) - f.at, 0, std::max<sf_count_t>(count, 0));
        if (n > 0) std::memcpy(out, f.bytes.data() + f.at, static_cast<size_t>(n));
        f.at += n;
        return n;
    }
    static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
    static sf_count_t Tell(void* user) { return Of(user).at; }
};

}  // namespace

AudioClip::AudioClip(std::string path, int sampleRate, int channels, std::vector<int16_t> samples)
    : path_(std::move(path)), sampleRate_(sampleRate), channels_(channels), samples_(std::move(samples)),
      id_(NextClipId()) {}

AudioClipRef AudioClip::FromSamples(std::string name, int sampleRate, int channels, std::vector<int16_t> samples) {
    // Frames() and Length() divide by these two values, so neither may be 0 in a finished clip.
    // Empty samples are allowed and make a clip of length 0.
    if (sampleRate <= 0 || channels < 1 || channels > kMaxChannels) return nullptr;
    if (samples.size() % static_cast<size_t>(channels) != 0) return nullptr;
    return AudioClipRef(new AudioClip(std::move(name), sampleRate, channels, std::move(samples)));
}

AudioClipRef AudioClip::Decode(std::string name, std::span<const uint8_t> bytes) {
    SF_VIRTUAL_IO io{MemoryFile::Length, MemoryFile::Seek, MemoryFile::Read, MemoryFile::Write, MemoryFile::Tell};
    // The open handle keeps a pointer to this local, so every return after a successful open must
    // close the handle first.
    MemoryFile file{bytes};
    SF_INFO info{};
    SNDFILE* sf = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!sf) {
        log::Warning(Cat("audio: cannot decode \"", name, "\": ", sf_strerror(nullptr)));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > kMaxChannels) {
        sf_close(sf);
        log::Warning(Cat("audio: \"", name, "\" has ", info.channels, " channels; only 1 or 2 play"));
        return nullptr;
    }
    // Room for the length the header gives, so a long piece of music is not copied as it grows and keeps
    // no slack; a header can lie, so never more than the file's size in frames.
    std::vector<int16_t> samples;
    const sf_count_t expected = std::min({info.frames, kMaxFrames, static_cast<sf_count_t>(bytes.size())});
    if (expected > 0) samples.reserve(static_cast<size_t>(expected) * info.channels);
    std::vector<int16_t> block(static_cast<size_t>(kBlockFrames) * info.channels);
    // The frames really read decide the length, not the header. A sound longer than the limit of
    // 28,800,000 frames is cut there, not refused.
    for (sf_count_t frames = 0; frames < kMaxFrames;) {
        sf_count_t read = sf_readf_short(sf, block.data(), std::min(kBlockFrames, kMaxFrames - frames));
        if (read <= 0) break;
        samples.insert(samples.end(), block.begin(), block.begin() + read * info.channels);
        frames += read;
    }
    sf_close(sf);
    // Compressed sound can hold more frames than the file has bytes, so the vector may have
    // outgrown its reservation. Up to an eighth of slack is kept to spare a copy: 8000 samples may
    // keep room for 9000.
    if (samples.capacity() > samples.size() + samples.size() / 8) samples.shrink_to_fit();
    // The channel count was checked above and only whole frames were added, so a bad sample rate
    // is the one reason left for this to fail.
    auto clip = AudioClip::FromSamples(name, info.samplerate, info.channels, std::move(samples));
    if (!clip) log::Warning(Cat("audio: \"", name, "\" has no sample rate"));
    return clip;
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
    auto bytes = Assets::ReadBytes(*file);
    AudioClipRef clip = bytes ? Decode(std::string(path), *bytes) : nullptr;
    if (!bytes) log::Warning(Cat("audio: cannot read \"", path, "\""));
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
    // A sound that fails to load leaves v null without failing the data file.
    v = path.empty() ? nullptr : AudioClip::Load(path);
}

void FieldIO<AudioClipRef>::Write(const AudioClipRef& v, Json& j) {
    if (v) j = v->Path();
    else j = nullptr;
}

}  // namespace engine
