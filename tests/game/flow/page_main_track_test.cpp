/*
 * Checks where the terrain pieces stand on the home page and how they move and score during a run.
 * The resume point is read from Modules when the scene is built, so each test sets its globals
 * first and then makes its own harness. Results are read from the controller's list of shown
 * pieces, mostly from its front one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_controller.h"
#include "support/game_harness.h"

namespace trombel {
namespace {

// The main scene on the real track: the pool of every scene, streamed by the controller on the camera.
class PageMainTrackTest : public ::testing::Test {
protected:
    void SetUp() override { Modules::gameGuide = "NO"; }
    void TearDown() override {
        Modules::gameGuide = "YES";
        Modules::indexTypeTerrain = Modules::indexRunTerrain = 0;
        Modules::pointRunTerrain = Modules::pointHeroTerrain = 0;
        Modules::listCodeTerrain.clear();
    }
    TerrainController& Track() { return *TerrainController::OnMainCamera(); }
    // The front piece changes as passed ones are retired, so call this again after frames have run
    // and do not keep the reference.
    const TerrainInformation& First() { return *Track().listShowTerrain.front(); }
};

TEST_F(PageMainTrackTest, TheHomePageStandsOnTheRealTrackAtItsResumePoint) {
    Modules::indexTypeTerrain = 1;
    Modules::indexRunTerrain = 2;
    Modules::pointRunTerrain = 4;
    test::GameHarness game;
    // Type 1 selects this scene, run index 2 makes codes[2] the front piece, and point 4 becomes
    // its z. The next piece follows on in list order.
    const auto& codes = CreatePoolTerrains::Instance->listSceneTerrain[1].listTerrain;
    ASSERT_EQ(Track().listShowTerrain.size(), 5u);
    EXPECT_EQ(First().codeTerrain, codes[2]);
    EXPECT_FLOAT_EQ(First().transform().Position().z, 4);
    EXPECT_EQ(Track().listShowTerrain[1]->codeTerrain, codes[3]);
    game.Seconds(1);
    EXPECT_FLOAT_EQ(First().transform().Position().z, 4) << "the menu's track stands still";
    ASSERT_TRUE(Modules::mainCharacter);
    EXPECT_NEAR(Modules::mainCharacter->transform().Position().y, 0.3f, 1e-4) << "above the road, in its menu pose";
}

TEST_F(PageMainTrackTest, ARunStreamsThePiecesTowardTheRunnerAndScoresTheDistance) {
    test::GameHarness game;
    game.Tap(540, 960);
    ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    const float z = First().transform().Position().z, speed = Modules::speedGame, score = Modules::scorePlayer;
    const std::string code = First().codeTerrain;
    // Six frames are few enough for the same piece to stay in front, which the next line confirms.
    // With another piece there the two z values could not be compared.
    game.Frames(6);
    ASSERT_EQ(First().codeTerrain, code);
    // Six frames are a tenth of a second, so the distance is a tenth of numEditSpeed x speed. The
    // score grows by that distance times pointBySpeed.
    const float run = Track().numEditSpeed * speed * 6 / test::GameHarness::kFramesPerSecond;
    EXPECT_NEAR(z - First().transform().Position().z, run, 1e-3);
    EXPECT_NEAR(Modules::scorePlayer - score, run * Track().pointBySpeed, 1e-3);
    game.Seconds(3);
    EXPECT_NE(First().codeTerrain, code) << "passed pieces are retired and new ones laid";
    EXPECT_EQ(Track().listShowTerrain.size(), 5u);
    std::string text = game.Find("ContainMainGame/Canvas/UIPlay/Score")->GetComponent<engine::UiText>()->text;
    EXPECT_EQ(text.size(), 7u);
    // stoi takes the seven padded characters back to a number. nearbyint rounds to the nearest
    // whole, by default a half to the even side, so 20.5 would be 20.
    EXPECT_EQ(std::stoi(text), static_cast<int>(std::nearbyint(Modules::scorePlayer)));
    EXPECT_GT(Modules::scorePlayer, 20);
}

}  // namespace
}  // namespace trombel
