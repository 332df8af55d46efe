/*
 * Checks when audio sources start and stop and how long they play, using silent clips in a world
 * advanced by hand. The fixture's helpers make a source with a clip of a given length, then run
 * frames for a set time or until it stops, so a duration is known only to a whole frame. The last
 * test works on the audio device itself, which is reached through static calls, and closes it
 * before and after.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

using engine::AudioSource;

constexpr float kFrame = 1.0f / 60;

// Silent samples are enough: the silent device only keeps time.
engine::AudioClipRef ClipOf(double seconds) {
    // At this rate a clip of 0.25 s is 2000 samples, which the vector sets to zero.
    constexpr int kRate = 8000;
    return engine::AudioClip::FromSamples("test", kRate, 1,
                                          std::vector<int16_t>(static_cast<size_t>(seconds * kRate)));
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource* MakeSource(double clipSeconds, engine::Object* parent = nullptr) {
        auto* s = world.CreateObject("speaker", parent)->AddComponent<AudioSource>();
        s->clip = ClipOf(clipSeconds);
        return s;
    }
    // Real seconds until the source stops, counted in whole frames; limit when it never does.
    double RunUntilSilent(AudioSource& s, double limit = 10) {
        double elapsed = 0;
        // Without the limit, a source that never stops would hang the test; with it, the result of
        // about 10 s fails the duration checks.
        while (s.IsPlaying() && elapsed < limit) {
            world.Frame(kFrame);
            elapsed += kFrame;
        }
        return elapsed;
    }
    void Run(double seconds) {
        // Runs whole frames, so the time that passes can exceed the request by part of a frame.
        for (double t = 0; t < seconds; t += kFrame) world.Frame(kFrame);
    }
    engine::World world;
};

TEST_F(AudioSourceTest, PlaysForItsClipLengthDividedByPitch) {
    struct Case {
        double clip;
        float pitch;
        double expected;
    };
    // The expected time is clip length over pitch: 1 s at 0.75 lasts 4/3 s, and 0.3 s at 1.5 lasts
    // 0.2 s.
    for (Case c : {Case{1.0, 1.0f, 1.0}, {1.0, 0.75f, 4.0 / 3}, {1.0, 2.0f, 0.5}, {0.3, 1.5f, 0.2}}) {
        AudioSource* s = MakeSource(c.clip);
        s->pitch = c.pitch;
        s->Play();
        EXPECT_TRUE(s->IsPlaying());
        // The end is only noticed after a whole frame, up to one frame late; the other half frame
        // is margin for rounding.
        EXPECT_NEAR(RunUntilSilent(*s), c.expected, 1.5 * kFrame) << c.clip << " s at pitch " << c.pitch;
    }
}

TEST_F(AudioSourceTest, LoopingSourceKeepsPlayingUntilStopped) {
    AudioSource* s = MakeSource(0.25);
    s->loop = true;
    s->Play();
    // Twelve times the clip's length, so a source that ignored the loop flag would have stopped
    // long before.
    Run(3);
    EXPECT_TRUE(s->IsPlaying());
    s->Stop();
    EXPECT_FALSE(s->IsPlaying());
}

TEST_F(AudioSourceTest, SettingsChangedWhilePlayingApplyToTheRest) {
    AudioSource* slowed = MakeSource(1.0);
    slowed->Play();
    Run(0.5);
    slowed->pitch = 0.5f;  // the remaining half second of clip now takes a whole second
    EXPECT_NEAR(RunUntilSilent(*slowed), 1.0, 1.5 * kFrame);

    AudioSource* unlooped = MakeSource(0.4);
    unlooped->loop = true;
    unlooped->Play();
    // 1.0 s is two full rounds of 0.4 s and half of a third, so about 0.2 s is left. The check
    // only asks that the sound ends within one round.
    Run(1.0);
    unlooped->loop = false;
    EXPECT_LT(RunUntilSilent(*unlooped), 0.4 + kFrame);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheBeginning) {
    AudioSource* s = MakeSource(1.0);
    s->Play();
    Run(0.6);
    // If Play merely carried on, the sound would stop after the remaining 0.4 s and not after a
    // full second.
    s->Play();
    EXPECT_NEAR(RunUntilSilent(*s), 1.0, 1.5 * kFrame);
}

TEST_F(AudioSourceTest, PausedGameTimeLeavesSoundsRunning) {
    AudioSource* s = MakeSource(0.5);
    // Stops game time only; the frames still pass real seconds, which is what sounds follow.
    world.time().timeScale = 0;
    s->Play();
    EXPECT_NEAR(RunUntilSilent(*s), 0.5, 1.5 * kFrame);
}

TEST_F(AudioSourceTest, DeactivatingTheObjectOrAParentStopsTheSound) {
    engine::Object* page = world.CreateObject("page");
    AudioSource* own = MakeSource(1.0);
    AudioSource* child = MakeSource(1.0, page);
    own->loop = child->loop = true;
    own->Play();
    child->Play();
    // No frame runs before the checks, so the sounds must stop during SetActive itself, for the
    // object's own source and for one under a hidden parent.
    own->object().SetActive(false);
    page->SetActive(false);
    EXPECT_FALSE(own->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    own->Play();
    EXPECT_FALSE(own->IsPlaying()) << "an inactive source stays silent";

    AudioSource* destroyed = MakeSource(1.0);
    destroyed->Play();
    // Nothing is checked afterwards: the test is that frames can still run once a playing source's
    // object is destroyed.
    world.Destroy(&destroyed->object());
    Run(0.1);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipEachTimeTheSourceBecomesActive) {
    engine::Object* bonusText = world.CreateObject("bonusText");
    // Kept inactive while the sources get their clips and settings, so nothing starts early. The
    // first source leaves playOnAwake at its default, which is on.
    bonusText->SetActive(false);
    auto* s = bonusText->AddComponent<AudioSource>();
    s->clip = ClipOf(0.5);
    auto* quiet = bonusText->AddComponent<AudioSource>();
    quiet->clip = ClipOf(0.5);
    quiet->playOnAwake = false;
    for (int shown = 0; shown < 2; ++shown) {
        bonusText->SetActive(true);
        EXPECT_TRUE(s->IsPlaying()) << "shown " << shown;
        EXPECT_FALSE(quiet->IsPlaying());
        // Half the clip, so it is hidden while still sounding, and the second pass shows that it
        // starts again.
        Run(0.25);
        bonusText->SetActive(false);
    }
}

TEST(AudioDeviceChoice, NoOutputRunsSilentWithOneLogLineAndKeepsTime) {
    std::vector<std::string> lines;
    auto previous = engine::log::SetSink([&](engine::log::Level, std::string_view t) { lines.emplace_back(t); });
    // Drops any device left from an earlier test, so the first Choose starts without one.
    engine::AudioDevice::Close();
    engine::AudioDevice::Choose(false, "no such output");
    // Repeats the same choice, which must not add a second log line.
    engine::AudioDevice::Choose(false, "no such output");
    // Put back before the assertions, so a failing one cannot leave a sink that refers to the
    // local vector.
    engine::log::SetSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("silent"), std::string::npos) << lines[0];
    EXPECT_FALSE(engine::AudioDevice::Current().Audible());
    {
        // The inner scope destroys the world and its source before the device is closed.
        engine::World world;
        auto* s = world.CreateObject("speaker")->AddComponent<AudioSource>();
        s->clip = ClipOf(0.2);
        s->Play();
        world.Frame(0.1f);
        EXPECT_TRUE(s->IsPlaying());
        // 0.1 + 0.15 = 0.25 s, past the end of the 0.2 s clip, so the silent device must have kept
        // count of the time.
        world.Frame(0.15f);
        EXPECT_FALSE(s->IsPlaying());
    }
    engine::AudioDevice::Close();
}

}  // namespace
