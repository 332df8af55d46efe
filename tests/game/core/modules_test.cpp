#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "game/core/modules.h"

namespace trombel {
namespace {

TEST(Modules, DurationRangesGrowThreeSecondsPerUpgradeLevel) {
    struct Case {
        TypeItems item;
        int* level;
        engine::Vec2 expected;
    };
    Modules::levelUpgradeMagnet = 10;
    Modules::levelUpgradeSkis = 2;
    Modules::levelUpgradeCable = 1;
    const Case cases[] = {
        {TypeItems::magnet, &Modules::levelUpgradeMagnet, {35, 40}},
        {TypeItems::hoverboard, &Modules::levelUpgradeSkis, {16, 18}},
        {TypeItems::trampoline, &Modules::levelUpgradeSkis, {16, 18}},  // every other kind: the hoverboard's
        {TypeItems::hoverbike, &Modules::levelUpgradeCable, {8, 13}},
        {TypeItems::sneaker, &Modules::levelUpgradePower, {5, 10}},
    };
    for (const Case& c : cases) {
        engine::Vec2 r = Modules::GetTimeItemUse(c.item);
        EXPECT_EQ(r, c.expected) << static_cast<int>(c.item);
    }
    Modules::levelUpgradeMagnet = Modules::levelUpgradeSkis = Modules::levelUpgradeCable = 0;
}

TEST(Modules, SecondsToPhysicsStepsRoundsUp) {
    engine::World world;
    EXPECT_EQ(Modules::SecondsToTimePerFrame(3), 150);
    world.time().fixedDeltaTime = 0.0333f;
    EXPECT_EQ(Modules::SecondsToTimePerFrame(3), 91);
}

TEST(Modules, IntParseFastReadsDigitsWithoutSignOrChecks) {
    EXPECT_EQ(Modules::IntParseFast(""), 0);
    EXPECT_EQ(Modules::IntParseFast("007"), 7);
    EXPECT_EQ(Modules::IntParseFast("12345"), 12345);
    EXPECT_NE(Modules::IntParseFast("-5"), -5);
    EXPECT_EQ(Modules::IntParseFast("-5"), ('-' - '0') * 10 + 5);
}

TEST(Modules, GetChildObjectReturnsTheFirstMatchDepthFirst) {
    engine::World world;
    engine::Object* root = world.CreateObject("Hero");
    engine::Object* body = world.CreateObject("Body", root);
    engine::Object* deep = world.CreateObject("Hand", world.CreateObject("Arm", body));
    engine::Object* later = world.CreateObject("Hand", root);
    EXPECT_EQ(Modules::GetChildObject(root, "Hand"), deep) << "the earlier branch wins over a later direct child";
    EXPECT_EQ(Modules::GetChildObject(root, "Hero"), nullptr) << "the object itself is not searched";
    EXPECT_EQ(Modules::GetChildObject(later, "Hand"), nullptr);
    EXPECT_EQ(Modules::GetChildObject(nullptr, "Hand"), nullptr);
}

TEST(Modules, ResetGamePutsTheRunStateToItsStartValues) {
    Modules::statusGame = StatusGame::over;
    Modules::speedGame = 1.4f;
    Modules::coinPlayer = 30;
    Modules::useMagnet = Modules::useBonus = true;
    Modules::distanceEnemy = 2;
    Modules::allowUseHoverbike = false;
    Modules::startViewOnline = true;
    Modules::autoTapPlay = true;
    Modules::ResetGame();
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_FLOAT_EQ(Modules::speedGame, 0.78f);
    EXPECT_EQ(Modules::coinPlayer, 0);
    EXPECT_FALSE(Modules::useMagnet || Modules::useBonus);
    EXPECT_EQ(Modules::distanceEnemy, 1);
    EXPECT_TRUE(Modules::allowUseHoverbike);
    EXPECT_FALSE(Modules::startViewOnline);
    EXPECT_TRUE(Modules::autoTapPlay) << "left for the home page to consume";
    Modules::autoTapPlay = false;
}

}  // namespace
}  // namespace trombel
