// Real OpenAL Soft, rendering into a wave file instead of a speaker; the file shows what a player heard.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "sound_files.h"
#include "support/temp_dir.h"

namespace {

using engine::AudioSource;
using Clock = std::chrono::steady_clock;

// OpenAL Soft reads its configuration once, on first use, so the wave writer is set up before any test.
trombel::test::TempDir gWaveDir;
const std::filesystem::path gWaveFile = gWaveDir.path() / "out.wav";
[[maybe_unused]] const bool gWaveConfigured = [] {
    auto conf = gWaveDir.Write("alsoft.conf", "[general]\ndrivers=wave\nchannels=mono\nfrequency=44100\n"
                                              "[wave]\nfile=" + gWaveFile.string() + "\n");
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return true;
}();

class OpenAlWaveTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Assets::AddRoot(sounds.path()); }
    void TearDown() override {
        engine::AudioListener::SetVolume(1);
        world.reset();
        engine::AudioDevice::Close();
    }

    // A fresh device and world, writing a fresh wave file.
    void Open() {
        world.reset();
        engine::AudioDevice::Close();
        engine::AudioDevice::Choose(false);
        ASSERT_TRUE(engine::AudioDevice::Current().Audible()) << "OpenAL Soft's wave writer did not open";
        world = std::make_unique<engine::World>();
    }
    AudioSource* MakeSource(const char* name, double seconds) {
        trombel::test::WriteTone(sounds.path() / name, seconds);
        auto* s = world->CreateObject("speaker")->AddComponent<AudioSource>();
        s->clip = engine::AudioClip::Load(name);
        return s;
    }
    // Runs frames on the wall clock, as the device plays, until done() or limit seconds; returns the seconds.
    double RunRealTime(double limit, auto done) {
        auto start = Clock::now(), last = start;
        double elapsed = 0;
        while (!done() && elapsed < limit) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            auto now = Clock::now();
            world->Frame(std::chrono::duration<float>(now - last).count());
            last = now;
            elapsed = std::chrono::duration<double>(now - start).count();
        }
        return elapsed;
    }
    // Closes the device, which completes the file.
    trombel::test::Recording Record() {
        world.reset();
        engine::AudioDevice::Close();
        return trombel::test::ReadRecording(gWaveFile);
    }

    trombel::test::TempDir sounds;
    std::unique_ptr<engine::World> world;
};

TEST_F(OpenAlWaveTest, PlayerPlaysForItsClipLengthDividedByPitchThenStops) {
    struct Case {
        const char* clip;
        double seconds;
        float pitch;
        double expected;
    };
    for (Case c : {Case{"sounds/wave-plain.wav", 0.5, 1.0f, 0.5}, {"sounds/wave-slow.wav", 1.0, 0.75f, 4.0 / 3}}) {
        Open();
        AudioSource* s = MakeSource(c.clip, c.seconds);
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->IsPlaying()) << c.clip;
        double stoppedAfter = RunRealTime(c.expected + 2, [&] { return !s->IsPlaying(); });
        // The device renders in its own thread; a busy machine may only make it late, never early.
        EXPECT_GT(stoppedAfter, c.expected - 0.05) << c.clip;
        EXPECT_LT(stoppedAfter, c.expected + 1.0) << c.clip;
        auto heard = Record();
        EXPECT_NEAR(heard.SoundLength(), c.expected, 0.03) << c.clip;
    }
}

TEST_F(OpenAlWaveTest, LoopingPlayerKeepsPlayingUntilStopped) {
    Open();
    AudioSource* s = MakeSource("sounds/wave-loop.wav", 0.3);
    s->loop = true;
    s->Play();
    RunRealTime(1.0, [] { return false; });
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
    auto heard = Record();
    EXPECT_GT(heard.SoundLength(), 0.95) << "three full loops and more";
}

TEST_F(OpenAlWaveTest, MasterVolumeSourceVolumeAndMuteScaleWhatIsHeard) {
    struct Case {
        float master;
        float volume;
        bool mute;
        double scale;
    };
    double fullPeak = 0;
    for (Case c : {Case{1, 1, false, 1}, {0.5f, 1, false, 0.5}, {1, 0.5f, false, 0.5}, {0.5f, 0.5f, false, 0.25},
                   {1, 1, true, 0}, {0, 1, false, 0}}) {
        Open();
        engine::AudioListener::SetVolume(c.master);
        AudioSource* s = MakeSource("sounds/wave-level.wav", 0.2);
        s->volume = c.volume;
        s->mute = c.mute;
        s->Play();
        RunRealTime(1.0, [&] { return !s->IsPlaying(); });
        double peak = Record().peak;
        if (c.scale == 1) fullPeak = peak;
        ASSERT_GT(fullPeak, 0.1);
        EXPECT_NEAR(peak / fullPeak, c.scale, 0.03) << "master " << c.master << " volume " << c.volume
                                                    << (c.mute ? " muted" : "");
    }
}

}  // namespace
