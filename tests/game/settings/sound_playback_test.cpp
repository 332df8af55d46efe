/*
 * Checks how Modules spreads short effects over a pool of players, holds back and pitches quick
 * coins, and keeps muted music running. Time passes only through the world's frames, so the gaps
 * between sounds are exact multiples of a frame. The pool and the coin's pitch are static in
 * Modules, and a pool has to be filled from the world whose clock is running before an effect is
 * played.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "game/core/modules.h"

namespace trombel {
namespace {

// Mono at 8000 samples a second, so 0.1 seconds makes 800 samples. Their value does not matter
// here, only how long the clip keeps a player busy.
engine::AudioClipRef Clip(const std::string& name, float seconds) {
    return engine::AudioClip::FromSamples(name, 8000, 1, std::vector<int16_t>(static_cast<size_t>(8000 * seconds), 1000));
}

// A pool of effect players in a headless world on the silent device.
class SoundPlaybackTest : public ::testing::Test {
protected:
    void SetUp() override { Pool(world); }
    // Takes the world as an argument so that a test can move the pool to a second one. Clearing
    // first drops the players of the world before.
    static void Pool(engine::World& in) {
        Modules::audioSource.clear();
        for (int i = 0; i < 3; ++i) {
            auto* source = in.CreateObject("Player" + std::to_string(i))->AddComponent<engine::AudioSource>();
            // A new player must not start by itself, or it would be counted as playing.
            source->playOnAwake = false;
            Modules::audioSource.push_back(source);
        }
    }
    int Playing() const {
        int n = 0;
        for (auto& s : Modules::audioSource) n += s->IsPlaying();
        return n;
    }
    void Wait(float seconds) {
        // The small margin keeps rounding in the sum from adding a frame: 0.15 seconds is three
        // frames of 0.05, not four.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world.Frame(kFrame);
    }
    static constexpr float kFrame = 0.05f;
    engine::World world;
    // The coin lasts two frames and is soon over, while the click lasts twenty and keeps its
    // player busy.
    engine::AudioClipRef coin = Clip("coin", 0.1f), click = Clip("click", 1);
};

TEST_F(SoundPlaybackTest, SoundsOffPlayNoEffect) {
    Modules::volumeAction = 0;
    Modules::PlayAudioClipFree(click, false);
    Modules::PlayAudioClipFree(coin, true);
    EXPECT_EQ(Playing(), 0);
}

TEST_F(SoundPlaybackTest, TenCoinsWithinATenthOfASecondSoundOnce) {
    world.Frame(kFrame);
    // Ten coins fall in one frame and another 0.05 seconds later. The first still sounds then, so
    // a count of one means that no later coin took a second player.
    for (int i = 0; i < 10; ++i) Modules::PlayAudioClipFree(coin, true);
    world.Frame(kFrame);
    Modules::PlayAudioClipFree(coin, true);
    EXPECT_EQ(Playing(), 1);
}

// The last coin's time is on the old world's clock, which a new world starts again from zero.
TEST_F(SoundPlaybackTest, TheFirstCoinOfANewWorldSoundsThoughTheOldClockWasFurther) {
    // Takes the old clock to 2 seconds, while the new world's stands at 0.05 when its coin comes.
    // The difference is negative, and a plain test for a short gap would take it for a coin that
    // came too soon.
    Wait(2.0f);
    Modules::PlayAudioClipFree(coin, true);
    ASSERT_EQ(Playing(), 1);
    engine::World next;
    // Fills the pool from the new world, so the coin still playing in the old one is not counted.
    Pool(next);
    next.Frame(kFrame);
    Modules::PlayAudioClipFree(coin, true);
    EXPECT_EQ(Playing(), 1);
    EXPECT_NEAR(Modules::pitchCoin, Modules::minPitchCoin, 1e-5) << "a new climb";
}

TEST_F(SoundPlaybackTest, QuickCoinsClimbInPitchAndFallBackAfterAPause) {
    std::vector<float> pitches;
    world.Frame(kFrame);
    for (int i = 0; i < 7; ++i) {
        Modules::PlayAudioClipFree(coin, true);
        pitches.push_back(Modules::pitchCoin);
        // Long enough for the next coin to sound, short enough for the climb to go on.
        Wait(0.15f);
    }
    // Each coin adds 0.04 to the starting 0.75. The sixth reaches 0.95, and the seventh stays
    // there.
    const float expected[] = {0.75f, 0.79f, 0.83f, 0.87f, 0.91f, 0.95f, 0.95f};
    for (size_t i = 0; i < pitches.size(); ++i) EXPECT_NEAR(pitches[i], expected[i], 1e-5) << i;
    // Together with the last wait in the loop this makes a pause of 0.65 seconds, which ends the
    // climb.
    Wait(0.5f);
    Modules::PlayAudioClipFree(coin, true);
    EXPECT_NEAR(Modules::pitchCoin, 0.75f, 1e-5);
    EXPECT_FLOAT_EQ(Modules::audioSource[0]->pitch, 0.75f) << "the first player was free again";
}

TEST_F(SoundPlaybackTest, WhenEveryPlayerIsBusyTheFirstIsTakenOver) {
    auto last = Clip("last", 1);
    for (int i = 0; i < 3; ++i) Modules::PlayAudioClipFree(click, false);
    EXPECT_EQ(Playing(), 3);
    // All three players still have most of their click left, so the fourth sound cuts off the
    // first player's and leaves the second's alone. An effect that is not a coin plays at pitch 1.
    Modules::PlayAudioClipFree(last, false);
    EXPECT_EQ(Modules::audioSource[0]->clip, last);
    EXPECT_EQ(Modules::audioSource[1]->clip, click);
    EXPECT_FLOAT_EQ(Modules::audioSource[0]->pitch, 1.0f);
}

TEST_F(SoundPlaybackTest, MusicOffKeepsTheLoopAtVolumeZero) {
    engine::Object* camera = world.CreateObject("MainCamera");
    Modules::volumeBackground = 0;
    Modules::PlayAudioClipLoop(click, camera);
    auto* music = camera->GetComponent<engine::AudioSource>();
    ASSERT_NE(music, nullptr);
    // Twice the length of the clip, so only a looping source can still be playing.
    Wait(2.0f);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->volume, 0);
}

}  // namespace
}  // namespace trombel
