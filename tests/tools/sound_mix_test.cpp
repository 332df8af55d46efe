// The built sounds as a mix: nothing clips, no effect stands far above the music, and the synthesised
// waves do not fold their upper harmonics back into the audible band.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050;
constexpr size_t kWavHeader = 44;  // the generator writes one fmt and one data chunk

std::vector<double> ReadWav(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<double> out;
    for (size_t i = kWavHeader; i + 1 < bytes.size(); i += 2) {
        auto v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
        out.push_back(v / 32768.0);
    }
    return out;
}

double Db(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

double Peak(const std::vector<double>& s) {
    double p = 0;
    for (double v : s) p = std::max(p, std::fabs(v));
    return p;
}

double Rms(const std::vector<double>& s, size_t from, size_t count) {
    double sum = 0;
    for (size_t i = from; i < from + count; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / double(std::max<size_t>(count, 1)));
}

// How loud a sound is at its loudest moment: the highest level over 0.4 s windows.
double LoudestWindow(const std::vector<double>& s) {
    size_t window = std::min(s.size(), size_t(0.4 * kRate));
    double best = 0;
    for (size_t at = 0; at + window <= s.size(); at += window / 4) best = std::max(best, Rms(s, at, window));
    return best;
}

// The level of one frequency in the signal (Goertzel), as the amplitude of a sine there.
double ToneLevel(const std::vector<double>& s, double freq) {
    double w = 2 * std::numbers::pi * freq / kRate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(s.size() - 1));
        double v = s[i] * hann + c * s1 - s2;
        s2 = s1, s1 = v;
    }
    return 2 * std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - c * s1 * s2)) / (0.5 * double(s.size()));
}

bool IsMusic(const fs::path& p) { return p.stem() == "Background" || p.stem() == "RoadBonus"; }

TEST(SoundMix, NothingClipsAndNoEffectIsMoreThanSixDecibelsAboveTheMusic) {
    fs::path dir = fs::path(TROMBEL_BUILD_ASSETS) / "sounds";
    std::vector<double> music = ReadWav(dir / "Background.wav");
    ASSERT_GT(music.size(), size_t(120 * kRate)) << "the music runs for minutes";
    double musicLevel = Db(Rms(music, 0, music.size()));
    int effects = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        if (e.path().extension() != ".wav") continue;
        std::vector<double> s = ReadWav(e.path());
        ASSERT_FALSE(s.empty()) << e.path();
        EXPECT_LT(Db(Peak(s)), -0.5) << e.path().filename() << " peaks at full scale";
        if (IsMusic(e.path())) continue;
        ++effects;
        double above = Db(LoudestWindow(s)) - musicLevel;
        EXPECT_LE(above, 6.0) << e.path().filename() << " is " << above << " dB above the music";
        std::printf("%-16s peak %6.1f dBFS, loudest %6.1f dBFS, %+5.1f dB against the music\n", e.path().stem().c_str(),
                    Db(Peak(s)), Db(LoudestWindow(s)), above);
    }
    std::printf("music            peak %6.1f dBFS, level %6.1f dBFS\n", Db(Peak(music)), musicLevel);
    EXPECT_GT(effects, 20);
}

TEST(SoundMix, HighSquareAndSawNotesDoNotAlias) {
    trombel::test::TempDir dir;
    for (const char* wave : {"square", "saw"}) {
        fs::path recipe =
            dir.Write(std::string(wave) + ".json", std::string(R"({"length": 1.0, "voices": [{"wave": ")") + wave +
                                                       R"(", "freq": 1500, "length": 0.95}]})");
        fs::path out = dir.path() / (std::string(wave) + ".wav");
        ASSERT_EQ(std::system((std::string(SOUND_GEN) + " " + recipe.string() + " " + out.string()).c_str()), 0);
        std::vector<double> s = ReadWav(out);
        double fundamental = ToneLevel(s, 1500);
        // Harmonics 9, 11 and 13 lie above half the sample rate; a naive wave mirrors them to these.
        for (double alias : {kRate - 9 * 1500.0, kRate - 11 * 1500.0, kRate - 13 * 1500.0})
            EXPECT_LT(Db(ToneLevel(s, alias) / fundamental), -30) << wave << " folds back to " << alias << " Hz";
    }
}

}  // namespace
