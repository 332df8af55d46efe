/*
 * Checks the sound of the main game scene: that the clips are registered, that the music follows
 * its volume and that actions play their effects. Music runs on the main camera's own source,
 * while effects use the pool of players in Modules::audioSource. That pool has to survive a reload
 * of the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/runner/hero_controller.h"
#include "support/game_harness.h"
#include "touch_finger.h"

namespace trombel {
namespace {

// The music volume is put back to 1 afterwards, because it is static and one test turns it off.
class PageMainSoundTest : public ::testing::Test {
protected:
    void SetUp() override { Modules::gameGuide = "NO"; }
    void TearDown() override {
        Modules::gameGuide = "YES";
        Modules::volumeBackground = 1;
    }
    engine::Object* Camera() { return game->Find("CameraRig/Main Camera"); }
    engine::AudioSource* Music() { return Camera()->GetComponent<engine::AudioSource>(); }
    bool Reach(StatusGame s) {
        return game->Until([s] { return Modules::statusGame == s; }, 5);
    }

    std::unique_ptr<test::GameHarness> game = std::make_unique<test::GameHarness>();
};

TEST_F(PageMainSoundTest, TheSceneRegistersEveryClipAndSixIdleEffectPlayers) {
    std::vector<std::string> missing;
// The clip list applies this macro to each name it holds, so a clip added there is checked without
// a change here. A null clip is recorded by name, and a failure then lists all the missing ones
// together.
#define TROMBEL_CHECK_CLIP(name) \
    if (!Modules::name) missing.push_back(#name);
    TROMBEL_SOUND_CLIPS(TROMBEL_CHECK_CLIP)
#undef TROMBEL_CHECK_CLIP
    EXPECT_EQ(missing, std::vector<std::string>{});
    ASSERT_EQ(Modules::audioSource.size(), 6u);
    for (auto& player : Modules::audioSource) {
        ASSERT_TRUE(player);
        EXPECT_FALSE(player->IsPlaying());
    }
}

TEST_F(PageMainSoundTest, TheMusicLoopsOnTheMainCameraAtTheMusicVolume) {
    ASSERT_TRUE(Music());
    EXPECT_EQ(Music()->clip, Modules::audioBackgrond);
    EXPECT_TRUE(Music()->loop);
    EXPECT_TRUE(Music()->IsPlaying());
    EXPECT_FLOAT_EQ(Music()->volume, 1);

    // Changing the value does not touch the playing source by itself in this test; the reset that
    // follows brings the new volume to it.
    Modules::volumeBackground = 0;
    Camera()->GetComponent<PageMainGame>()->ResetGame();
    game->Frames(1);
    EXPECT_FLOAT_EQ(Music()->volume, 0);
    EXPECT_TRUE(Music()->IsPlaying()) << "music off keeps the loop, silent";
}

TEST_F(PageMainSoundTest, TheTapTheStartTheButtonsAndALaneChangePlayTheirSounds) {
    game->Tap(540, 960);
    EXPECT_TRUE(test::EffectPlaying(Modules::audioTapPlay));
    EXPECT_TRUE(test::EffectPlaying(Modules::audioPoStart));
    ASSERT_TRUE(Reach(StatusGame::start));
    EXPECT_TRUE(test::EffectPlaying(Modules::audioSurprise));
    ASSERT_TRUE(Reach(StatusGame::play));
    Modules::mainCharacter->GetComponent<HeroController>()->MoveLeft(true);
    // Asked directly after the call with no frame between, so the sound has to start within
    // MoveLeft itself.
    EXPECT_TRUE(test::EffectPlaying(Modules::audioSwipeMove));
    Camera()->GetComponent<PageMainGame>()->ButtonPauseGameClick();
    EXPECT_TRUE(test::EffectPlaying(Modules::audioButton));
}

TEST_F(PageMainSoundTest, AReloadKeepsTheOneHolderAndItsPool) {
    // Addresses are kept to show that the reload leaves the same players in the same order, not
    // six new ones.
    std::vector<engine::AudioSource*> pool;
    for (auto& player : Modules::audioSource) pool.push_back(player.get());
    game->world().LoadScene("MainGame");
    game->Frames(2);
    int holders = 0;
    // The comparison adds 1 for a matching root, so a second holder brought in by the reload would
    // give 2.
    for (engine::Object* root : game->world().Roots()) holders += root->name == "SoundResources";
    EXPECT_EQ(holders, 1);
    ASSERT_EQ(Modules::audioSource.size(), pool.size());
    for (size_t i = 0; i < pool.size(); ++i) EXPECT_EQ(Modules::audioSource[i].get(), pool[i]);
    game->Tap(540, 960);
    EXPECT_TRUE(test::EffectPlaying(Modules::audioTapPlay)) << "the reloaded page plays on the kept pool";
}

}  // namespace
}  // namespace trombel
