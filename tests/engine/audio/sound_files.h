/*
 * Makes test tones and measures recordings, so a test can compare what it fed to an audio device
 * with what came out. WriteTone puts a sine of known length and level into a new file;
 * ReadRecording decodes a finished file into a Recording of times in seconds and a peak. Both
 * throw std::runtime_error when libsndfile can't open the file.
 */
#pragma once
// Writes test sounds with libsndfile and reads back what a device wrote.
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace trombel::test {

// A 440 Hz sine at half scale, the same on every channel.
inline void WriteTone(const std::filesystem::path& file, double seconds, int sampleRate = 44100, int channels = 1,
                      int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
    std::filesystem::create_directories(file.parent_path());
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = format;
    SNDFILE* sf = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!sf) throw std::runtime_error(sf_strerror(nullptr));
    // Rounded, since a product just under a whole number would lose a frame to the cast: 0.3 s at
    // 44100 Hz must give 13230 frames.
    auto frames = static_cast<size_t>(std::lround(seconds * sampleRate));
    std::vector<float> samples(frames * static_cast<size_t>(channels));
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * static_cast<size_t>(channels) + static_cast<size_t>(c)] =
                0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / sampleRate));
    sf_writef_float(sf, samples.data(), static_cast<sf_count_t>(frames));
    sf_close(sf);
}

struct Recording {
    double seconds = 0;      // the whole file
    double soundStart = -1;  // first and last sample above the noise floor; -1 when all is silence
    double soundEnd = -1;
    double peak = 0;
    // Silence inside the sound counts towards its length, as only the two ends are kept.
    double SoundLength() const { return soundStart < 0 ? 0 : soundEnd - soundStart; }
};

inline Recording ReadRecording(const std::filesystem::path& file) {
    constexpr double kNoiseFloor = 0.01;
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    if (!sf) throw std::runtime_error(sf_strerror(nullptr));
    std::vector<double> samples(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_readf_double(sf, samples.data(), info.frames);
    sf_close(sf);
    Recording r;
    r.seconds = static_cast<double>(info.frames) / info.samplerate;
    for (size_t i = 0; i < samples.size(); ++i) {
        double a = std::fabs(samples[i]);
        r.peak = std::max(r.peak, a);
        // The peak is taken before this test, so quiet samples count too. A sine's zero crossings
        // are skipped here without harm, as later samples still move soundEnd.
        if (a < kNoiseFloor) continue;
        // Samples are interleaved, so the whole-number division gives the frame: in stereo,
        // samples 6 and 7 both belong to frame 3.
        double t = static_cast<double>(i / static_cast<size_t>(info.channels)) / info.samplerate;
        if (r.soundStart < 0) r.soundStart = t;
        r.soundEnd = t;
    }
    return r;
}

}  // namespace trombel::test
