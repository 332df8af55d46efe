/*
 * Tests the static game state in Modules and its small helpers: item durations, the conversion of
 * seconds to physics steps, digit parsing, the search for a child object and the two resets. The
 * state belongs to the whole process, so several tests put back by hand what they changed.
 * ResetGame restores the values of a single run, while ResetProcessState goes back to the declared
 * values in every group. The last test walks the field list with a visitor to check that each
 * field has one place and a lifetime.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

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
    // The plain ranges are 5 to 10 for magnet, hoverbike and sneaker, and 10 to 12 for the
    // hoverboard; both ends grow by 3 a level. Magnet at level 10 gives 5 + 30 and 10 + 30, skis
    // at level 2 give 10 + 6 and 12 + 6. levelUpgradePower is left alone, so the sneaker row shows
    // the range at level 0.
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
    // 150 steps for 3 seconds means a default step of 0.02; an exact fit must not be rounded up to
    // 151.
    EXPECT_EQ(Modules::SecondsToTimePerFrame(3), 150);
    // The static helper picks up the step of this world: 3 / 0.0333 is about 90.09, which becomes
    // 91, so a duration is not cut short.
    world.time().fixedDeltaTime = 0.0333f;
    EXPECT_EQ(Modules::SecondsToTimePerFrame(3), 91);
}

TEST(Modules, IntParseFastReadsDigitsWithoutSignOrChecks) {
    EXPECT_EQ(Modules::IntParseFast(""), 0);
    EXPECT_EQ(Modules::IntParseFast("007"), 7);
    EXPECT_EQ(Modules::IntParseFast("12345"), 12345);
    EXPECT_NE(Modules::IntParseFast("-5"), -5);
    // The minus sign goes through the digit arithmetic: its character code is 45 and that of '0'
    // is 48, so -3 * 10 + 5 gives -25. Callers must pass digits only.
    EXPECT_EQ(Modules::IntParseFast("-5"), ('-' - '0') * 10 + 5);
}

TEST(Modules, GetChildObjectReturnsTheFirstMatchDepthFirst) {
    engine::World world;
    engine::Object* root = world.CreateObject("Hero");
    engine::Object* body = world.CreateObject("Body", root);
    // This Hand sits two levels below Body, which comes before the direct child Hand. Searching
    // Body's whole branch first finds the deep one.
    engine::Object* deep = world.CreateObject("Hand", world.CreateObject("Arm", body));
    engine::Object* later = world.CreateObject("Hand", root);
    EXPECT_EQ(Modules::GetChildObject(root, "Hand"), deep) << "the earlier branch wins over a later direct child";
    EXPECT_EQ(Modules::GetChildObject(root, "Hero"), nullptr) << "the object itself is not searched";
    EXPECT_EQ(Modules::GetChildObject(later, "Hand"), nullptr);
    EXPECT_EQ(Modules::GetChildObject(nullptr, "Hand"), nullptr);
}

TEST(Modules, ResetGamePutsTheRunStateToItsStartValues) {
    // Fields are first moved off their start values; one that already held its value would pass
    // even if ResetGame did nothing to it.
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

// Each test starts from the record of a fresh process (the test support resets it), so what a test
// reads first is the value the declarations give.
TEST(Modules, OnlyTheRunGroupGoesBackAtAResetAndEveryGroupAtAProcessReset) {
    // Read before any change, so the comparisons follow the declared values instead of repeating
    // their numbers.
    const int startCoins = Modules::totalCoin, startLevels = Modules::maxLevelItem;
    const float startPitch = Modules::pitchCoin;
    const std::vector<std::string> startBoards = Modules::listSkisUnlock;
    Modules::totalCoin = startCoins + 500;      // profile
    Modules::listSkisUnlock.push_back("004");   // profile
    Modules::valueSensitivity = 10;             // setting
    Modules::maxLevelItem = startLevels + 1;    // tuning
    Modules::nextPageOpenBox = "ShowShop";      // session
    Modules::pitchCoin = 0.5f;                  // run
    Modules::oldTimePlayCoin = 12;              // run
    engine::World world;
    Modules::mainCharacter = world.CreateObject("Runner");  // scene reference
    Modules::ResetGame();
    EXPECT_FLOAT_EQ(Modules::pitchCoin, startPitch);
    EXPECT_LT(Modules::oldTimePlayCoin, 0) << "no coin sound yet in the new run";
    EXPECT_EQ(Modules::totalCoin, startCoins + 500);
    EXPECT_EQ(Modules::listSkisUnlock.size(), startBoards.size() + 1);
    EXPECT_EQ(Modules::valueSensitivity, 10);
    EXPECT_EQ(Modules::maxLevelItem, startLevels + 1);
    EXPECT_EQ(Modules::nextPageOpenBox, "ShowShop");
    EXPECT_TRUE(Modules::mainCharacter);

    // The world is still alive at this point, so the empty mainCharacter below comes from the
    // reset and not from the object's destruction.
    Modules::ResetProcessState();
    EXPECT_EQ(Modules::totalCoin, startCoins);
    EXPECT_EQ(Modules::listSkisUnlock, startBoards);
    EXPECT_EQ(Modules::valueSensitivity, 60);
    EXPECT_EQ(Modules::maxLevelItem, startLevels);
    EXPECT_EQ(Modules::nextPageOpenBox, "ShowAchievement");
    EXPECT_FALSE(Modules::mainCharacter);
}

// Every field has one place in the list, under a lifetime: a field listed twice would be put back twice
// and dumped twice, one listed before any lifetime would belong to none.
struct FieldListCheck {
    bool grouped = false;
    std::set<std::string> names;
    std::vector<std::string> faults;
    // The flag stays set once the first group is announced, so the check catches fields listed
    // before any group.
    void Group(Lifetime) { grouped = true; }
    // A template because the fields have different types; only the name matters, the value is not
    // looked at.
    template <class F>
    void operator()(const char* name, F&) {
        if (!grouped) faults.push_back(std::string(name) + " has no lifetime");
        if (!names.insert(name).second) faults.push_back(std::string(name) + " is listed twice");
    }
};

TEST(Modules, EveryFieldIsListedOnceUnderALifetime) {
    FieldListCheck check;
    Modules::Fields(check);
    EXPECT_EQ(check.faults, std::vector<std::string>{});
    // A list that had lost its fields would have no faults either; the count rules that out.
    EXPECT_GT(check.names.size(), 200u);
}

}  // namespace
}  // namespace trombel
