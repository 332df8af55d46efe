/*
 * Checks which coins the magnet and the sneakers draw to the runner, and how often a drawn coin is
 * counted. A pulled coin carries a MoveToMagnet component until it is collected, and a collected
 * one is inactive, so the tests tell the stages apart by these two signs. The effect is switched
 * on before the coins are put down.
 */
#include <gtest/gtest.h>

#include "game/core/modules.h"
#include "game/runner/move_to_magnet.h"
#include "pickup_run.h"

namespace trombel {
namespace {

class MagnetControllerTest : public test::PickupRun {
protected:
    bool Pulled(engine::Object* coin) { return coin->GetComponent<MoveToMagnet>() != nullptr; }
};

TEST_F(MagnetControllerTest, TheMagnetPullsEveryCoinWithinTenUnitsInAllLanes) {
    Hero().RunFunctionItem(TypeItems::magnet, 0, false);
    engine::Vec3 hand = Modules::GetChildObject(&Runner(), "Magnet")->transform().Position();
    const int before = Modules::coinPlayer;
    engine::Object* left = Put("items/pickup_coin", {-5, 0, 6});
    engine::Object* right = Put("items/pickup_coin", {5, 0, 3});
    engine::Object* ahead = Put("items/pickup_coin", {hand.x, 0, 8});
    engine::Object* far = Put("items/pickup_coin", {hand.x, 0, 14});
    game.Seconds(0.15f);
    // A near coin may already have been collected within this time and lost its component, so
    // either sign counts as having been pulled.
    for (engine::Object* near : {left, right, ahead}) EXPECT_TRUE(Pulled(near) || Eaten(near));
    EXPECT_FALSE(Pulled(far));
    ASSERT_TRUE(game.Until([&] { return Eaten(left) && Eaten(right) && Eaten(ahead); }, 5));
    EXPECT_EQ(Modules::coinPlayer, before + 3);
    EXPECT_FALSE(Pulled(left)) << "a collected coin goes back to the pool clean";
}

TEST_F(MagnetControllerTest, SneakersPullOnlyCoinsPassedUnderTheRunnerInItsLane) {
    Hero().RunFunctionItem(TypeItems::sneaker, 0, false);
    const float x = RunnerAt().x;
    const float below = RunnerAt().y - 0.5f;
    // The other three coins each differ from this one in a single coordinate: five to the side,
    // two further ahead, or above the runner instead of below. A coin left alone therefore shows
    // which limit excluded it.
    engine::Object* passed = Put("items/pickup_coin", {x, below, -0.5f});
    engine::Object* neighbour = Put("items/pickup_coin", {x + 5, below, -0.5f});
    engine::Object* ahead = Put("items/pickup_coin", {x, below, 1.5f});
    engine::Object* above = Put("items/pickup_coin", {x, RunnerAt().y + 3, -0.5f});
    game.Seconds(0.15f);
    EXPECT_TRUE(Pulled(passed) || Eaten(passed));
    EXPECT_FALSE(Pulled(neighbour));
    EXPECT_FALSE(Pulled(ahead));
    EXPECT_FALSE(Pulled(above));
}

TEST_F(MagnetControllerTest, ACoinInFlightIsCountedOnceAndAnEndedRunReturnsItUncounted) {
    Hero().RunFunctionItem(TypeItems::magnet, 0, false);
    engine::Object* coin = Put("items/pickup_coin", {RunnerAt().x, 0, 2});
    ASSERT_TRUE(game.Until([&] { return Pulled(coin); }, 1));
    const int before = Modules::coinPlayer;
    // The pulled coin passes through the runner's body on its way to the hand.
    ASSERT_TRUE(game.Until([&] { return Eaten(coin); }, 5));
    // The extra frames leave room for a second count, from the body or the hand, to show up in the
    // total.
    game.Frames(5);
    EXPECT_EQ(Modules::coinPlayer, before + 1);

    engine::Object* late = Put("items/pickup_coin", {-5, 0, 8});
    ASSERT_TRUE(game.Until([&] { return Pulled(late); }, 1));
    // The run ends while the coin is still in flight: it must go inactive and lose its component,
    // with the total unchanged.
    Modules::statusGame = StatusGame::over;
    game.Frames(2);
    EXPECT_TRUE(Eaten(late));
    EXPECT_FALSE(Pulled(late));
    EXPECT_EQ(Modules::coinPlayer, before + 1);
}

}  // namespace
}  // namespace trombel
