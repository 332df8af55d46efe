/*
 * Checks how sideways gestures move the runner between three lanes, at x -5, 0 and 5 with numbers
 * -1, 0 and 1. A gesture starts a move that takes several frames, and Settled() steps the game
 * until the controller reports it done. The Boolean given to MoveLeft or MoveRight decides whether
 * a gesture made during a move is kept for later. Gestures count only in play, so SetUp waits for
 * that status first.
 */
#include <gtest/gtest.h>

#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/runner/hero_controller.h"
#include "support/game_harness.h"

namespace trombel {
namespace {

// A run on the real scene, past its start animation.
class HeroLanesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules::gameGuide = "NO";
        game.Tap(540, 960);
        ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    }
    void TearDown() override { Modules::gameGuide = "YES"; }
    HeroController& Hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }
    float X() { return Modules::mainCharacter->transform().Position().x; }
    bool Moving() { return !test::Dump(Hero())["doneMoveLeftRight"].get<bool>(); }
    bool Settled() { return game.Until([this] { return !Moving(); }, 2); }

    test::GameHarness game;
};

TEST_F(HeroLanesTest, MoveLeftFromTheMiddleReachesMinusFiveAndSnaps) {
    Hero().MoveLeft(true);
    EXPECT_EQ(test::Dump(Hero())["mesAniRunNow"], "moveNormalLeft");
    game.Frames(3);
    EXPECT_LT(X(), 0);
    EXPECT_GT(X(), -5) << "a lane change takes a few frames";
    ASSERT_TRUE(Settled());
    EXPECT_EQ(X(), -5.0f);
    EXPECT_EQ(Hero().NumberLane(), -1);
    EXPECT_EQ(Hero().GetOldPoint().x, -5.0f);
    EXPECT_EQ(Modules::mainCharacter->transform().Position().z, 0.0f);
}

TEST_F(HeroLanesTest, QueuedLeftRunsWhenTheFirstMoveEnds) {
    Hero().MoveRight(true);
    ASSERT_TRUE(Settled());
    Hero().MoveLeft(true);
    game.Frames(2);
    Hero().MoveLeft(true);
    // One wait covers both moves: from 5 to 0, then the queued one from 0 to -5. A settled moment
    // between them would end the wait early, with x at 0.
    ASSERT_TRUE(Settled());
    EXPECT_EQ(X(), -5.0f);
    EXPECT_EQ(Hero().NumberLane(), -1);
}

TEST_F(HeroLanesTest, AQueuedRightInTheRightLaneIsDropped) {
    Hero().MoveRight(true);
    game.Frames(2);
    Hero().MoveRight(true);
    ASSERT_TRUE(Settled());
    // The extra half second gives a wrongly kept gesture time to show itself as a move.
    game.Seconds(0.5f);
    EXPECT_EQ(X(), 5.0f);
    EXPECT_EQ(Hero().NumberLane(), 1);
}

TEST_F(HeroLanesTest, AGestureDuringAMoveIsQueuedOnlyWhenAsked) {
    Hero().MoveLeft(true);
    game.Frames(2);
    Hero().MoveRight(false);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Hero().NumberLane(), -1);
}

TEST_F(HeroLanesTest, AnEdgeMoveIsRefusedInTheGuideAndFlightsButOtherwiseHeadsOut) {
    Hero().MoveLeft(true);
    ASSERT_TRUE(Settled());
    struct Case {
        const char* gameGuide;
        bool* flag;
        bool starts;
    };
    // The case that starts a move has to stay last, because a move still under way would make
    // Moving() true for the cases after it. The refused ones leave the runner at rest in the left
    // lane.
    const Case cases[] = {{"YES", nullptr, false}, {"NO", &Modules::useRocket, false},
                          {"NO", &Modules::useBonus, false}, {"NO", nullptr, true}};
    for (const Case& c : cases) {
        Modules::gameGuide = c.gameGuide;
        if (c.flag) *c.flag = true;
        Hero().MoveLeft(true);
        EXPECT_EQ(Moving(), c.starts) << c.gameGuide;
        if (c.flag) *c.flag = false;
    }
    game.Seconds(0.5f);
    EXPECT_EQ(X(), -5.0f) << "the side of the track bounces it back";
}

TEST_F(HeroLanesTest, GesturesOutsidePlayAreDropped) {
    Modules::statusGame = StatusGame::over;
    Hero().MoveLeft(true);
    EXPECT_FALSE(Moving());
    Modules::statusGame = StatusGame::play;
}

TEST_F(HeroLanesTest, DesktopArrowKeysChangeLanesInPlay) {
    game.Key(engine::Key::right);
    // Without a started move this wait would succeed at once, and the position check would then
    // find 0 instead of 5.
    ASSERT_TRUE(Settled());
    EXPECT_EQ(X(), 5.0f);
}

}  // namespace
}  // namespace trombel
