/*
 * Checks what pickups and power-ups do to the runner, the counters and the attached models. Coin
 * tests lay an item in the runner's path and let contact work; most others call RunFunctionItem
 * directly with a type and an x position, then end the effect by time, by a remove call or by
 * starting another one. Results are read from static Modules fields, so tests set the values they
 * depend on first and put changed durations back.
 */
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "game/core/modules.h"
#include "pickup_run.h"

namespace trombel {
namespace {

using HeroItemsTest = test::PickupRun;

TEST_F(HeroItemsTest, TouchingACoinCountsItOnceAndHidesIt) {
    const int before = Modules::coinPlayer;
    engine::Object* coin = Put("items/pickup_coin", {RunnerAt().x, 0, 0});
    game.Frames(3);
    EXPECT_TRUE(Eaten(coin));
    EXPECT_EQ(Modules::coinPlayer, before + 1);
    EXPECT_EQ(Modules::textCoinPlay->text, std::to_string(before + 1));
    EXPECT_FALSE(coin->GetComponent<ItemInformation>()->StartNow());
}

TEST_F(HeroItemsTest, CoinsInQuickSuccessionPingHigherEachTime) {
    std::vector<float> pitches;
    for (int i = 0; i < 3; ++i) {
        Put("items/pickup_coin", {RunnerAt().x, 0, 0});
        // The wait gives the coin time to be eaten but is short enough to keep the streak going,
        // so the pitch read here must be higher than the one before.
        game.Seconds(0.15f);
        pitches.push_back(Modules::pitchCoin);
    }
    EXPECT_LT(pitches[0], pitches[1]);
    EXPECT_LT(pitches[1], pitches[2]);
}

TEST_F(HeroItemsTest, ACoinStillWaitingToBeRevealedIsNotEaten) {
    engine::Object* coin = game.world().Instantiate(*game.world().Template("items/pickup_coin"));
    coin->transform().SetPosition({RunnerAt().x, 0, 0});
    coin->SetActive(true);
    // The coin lies on the runner and is active and started, but it has not been revealed, so five
    // frames of contact must leave it alone.
    coin->GetComponent<ItemInformation>()->CallStart();
    const int before = Modules::coinPlayer;
    game.Frames(5);
    EXPECT_EQ(Modules::coinPlayer, before);
    EXPECT_FALSE(Eaten(coin));
}

TEST_F(HeroItemsTest, KeysAndStoredItemsCountUpToTheirCaps) {
    struct Case {
        TypeItems item;
        int* counter;
        int start;
        int expected;
    };
    // The rows at 7 boosters, 10 head starts and 9999 boards begin at their caps and must not
    // move. The booster row from 6 shows that the last step up to the cap still counts.
    const Case cases[] = {{TypeItems::key, &Modules::totalKey, 3, 4},
                          {TypeItems::scoreBooster, &Modules::totalScoreBooster, 6, 7},
                          {TypeItems::scoreBooster, &Modules::totalScoreBooster, 7, 7},
                          {TypeItems::headStart, &Modules::totalHeadStart, 10, 10},
                          {TypeItems::hoverboard, &Modules::totalSkis, 9999, 9999},
                          {TypeItems::mysteryBox, &Modules::totalMysteryBox, 0, 1}};
    for (const Case& c : cases) {
        *c.counter = c.start;
        Hero().RunFunctionItem(c.item, 0, false);
        EXPECT_EQ(*c.counter, c.expected) << static_cast<int>(c.item) << " from " << c.start;
    }
}

TEST_F(HeroItemsTest, TheMultiplierDoublesWhileItLastsAndAStoredBoosterStays) {
    Modules::xPointPlayer = 3;
    Hero().RunFunctionItem(TypeItems::xpoint, 0, false);
    EXPECT_EQ(Modules::xPointPlayer, 6);
    Hero().RunFunctionItem(TypeItems::xpoint, 0, false);
    EXPECT_EQ(Modules::xPointPlayer, 6) << "a second pickup only restarts the countdown";
    game.Seconds(0.4f);
    EXPECT_EQ(Modules::textXPointPlay->text, "x6");
    // With true as the last argument the booster raises the multiplier in use, 6 to 7, instead of
    // only going into stock.
    Hero().RunFunctionItem(TypeItems::scoreBooster, 0, true);
    EXPECT_EQ(Modules::xPointPlayer, 7);
    Hero().RemoveProgress(TypeItems::xpoint);
    game.Seconds(0.4f);  // the panel closes, then runs the multiplier's end
    // The end takes off the 3 that the pickup added: 7 - 3 = 4, the base of 3 plus the booster.
    // Halving 7 would lose the booster's point.
    EXPECT_EQ(Modules::xPointPlayer, 4);
    EXPECT_EQ(Modules::textXPointPlay->text, "x4");
    EXPECT_FALSE(Modules::useXPoint);
    Hero().RemoveXPointItem();
    EXPECT_EQ(Modules::xPointPlayer, 4) << "an ended multiplier is not taken off twice";
}

TEST_F(HeroItemsTest, AFlightSnapsTheRunnerToThePickupsLane) {
    struct Case {
        float x;
        float lane;
    };
    // The lanes are at -5, 0 and 5, but the nearest one does not always win: -1.6 goes to -5
    // although 0 is closer, while 1.4 still goes to 0.
    for (const Case& c : {Case{-4.6f, -5}, Case{1.4f, 0}, Case{3.7f, 5}, Case{-1.6f, -5}}) {
        Hero().RunFunctionItem(TypeItems::jetpack, c.x, false);
        // An exact comparison straight after the call: the runner is put on the lane at once and
        // does not glide there.
        EXPECT_EQ(RunnerAt().x, c.lane) << c.x;
        EXPECT_EQ(Hero().GetOldPoint().x, c.lane);
        EXPECT_EQ(Modules::distanceEnemy, 2);
        // The flight is ended so that the next position starts a new one.
        Hero().RemoveRocketItem(false);
    }
}

TEST_F(HeroItemsTest, ATrampolineDuringAHeadStartEndsItsModelAndItsFlightEffect) {
    Hero().RunFunctionItem(TypeItems::hoverbike, 0, false);
    ASSERT_NE(Model("Cable"), nullptr);
    EXPECT_EQ(Modules::speedAddMoreUse, 2.0f);
    auto* lines = Modules::parSpeedFly->GetComponent<engine::ParticleSystem>();
    game.Frames(5);
    // The effect must be seen running first, or the empty check at the end would prove nothing.
    EXPECT_FALSE(lines->Particles().empty());
    Hero().RunFunctionItem(TypeItems::trampoline, 0, false);
    game.Frames(1);
    EXPECT_EQ(Model("Cable"), nullptr);
    EXPECT_FALSE(Modules::useCable);
    EXPECT_TRUE(Modules::useJumper);
    EXPECT_EQ(Modules::speedAddMoreUse, 1.0f);
    // Lines already in the air need time to fade after the effect stops, hence the second before
    // the check.
    game.Seconds(1);
    EXPECT_TRUE(lines->Particles().empty()) << "the speed lines stopped";
}

TEST_F(HeroItemsTest, AJetpackEndsAHeadStartAndTheLaterFlightWins) {
    Hero().RunFunctionItem(TypeItems::hoverbike, 0, false);
    Hero().RunFunctionItem(TypeItems::jetpack, 0, false);
    EXPECT_EQ(Model("Cable"), nullptr);
    EXPECT_NE(Model("Rocket"), nullptr);
    EXPECT_FALSE(Modules::useCable);
    // Head start and jetpack both set the speed factor to 2. If the end of the head start put it
    // back to 1, as in the trampoline test, the jetpack would lose its speed.
    EXPECT_EQ(Modules::speedAddMoreUse, 2.0f) << "closing the head start's countdown leaves the jetpack flying";
}

TEST_F(HeroItemsTest, PowerUpsShowOnTheRunnerAndTimeOut) {
    // Both numbers of the pair are 1, so the effect lasts one second whichever of them applies.
    Modules::timeUseMagnet = {1, 1};
    Modules::timeUsePower = {1, 1};
    Hero().RunFunctionItem(TypeItems::magnet, 0, false);
    Hero().RunFunctionItem(TypeItems::sneaker, 0, false);
    Hero().RunFunctionItem(TypeItems::magnet, 0, false);
    std::vector<engine::Object*> magnets;
    // The children are counted by hand because a lookup by name would not reveal a second copy.
    for (engine::Object* o : Runner().FindDeep("HandR")->Children())
        if (o->name == "Magnet") magnets.push_back(o);
    EXPECT_EQ(magnets.size(), 1u) << "a second magnet attaches no second model";
    EXPECT_NE(Model("ShoeLeft"), nullptr);
    EXPECT_NE(Model("ShoeRight"), nullptr);
    // The magnet's animation holds although sneakers are worn too.
    EXPECT_EQ(test::Dump(Hero())["typeAniRun"], "runMagnet");
    game.Seconds(1.5f);  // one second on the panels, then their closing
    EXPECT_FALSE(Modules::useMagnet);
    EXPECT_FALSE(Modules::usePower);
    EXPECT_EQ(Model("Magnet"), nullptr);
    EXPECT_EQ(Model("ShoeLeft"), nullptr);
    EXPECT_EQ(test::Dump(Hero())["typeAniRun"], "runNormal");
    // The durations are static, so the usual ones are put back for later tests.
    Modules::timeUseMagnet = Modules::timeUsePower = {5, 10};
}

TEST_F(HeroItemsTest, TheBoardOfADoubleTapRidesUnderTheFeetAndCostsOneBoard) {
    Modules::totalSkis = 2;
    Hero().UseSkis();
    EXPECT_TRUE(Modules::useSkis);
    EXPECT_EQ(Modules::totalSkis, 1);
    ASSERT_NE(Model("Skis"), nullptr);
    EXPECT_EQ(Model("Skis")->Parent()->name, "BoardMount");
    Hero().UseSkis();
    // The count would drop to 0 if a second tap while riding were charged.
    EXPECT_EQ(Modules::totalSkis, 1) << "no second board while riding";
    Hero().RemoveSkisItem(true);
    EXPECT_EQ(Model("Skis"), nullptr);
}

TEST_F(HeroItemsTest, UnderARoofTheHeadStartLocksAndUnlocksSoonAfter) {
    struct Case {
        const char* layer;
        bool locks;
    };
    for (const Case& c : {Case{"Vex-Terrain", true}, Case{"Default", false}}) {
        // Each round starts unlocked, so a lock found later comes from the roof.
        Modules::SetAllowHoverbike(true);
        engine::Object* roof = game.world().CreateObject("Roof");
        roof->layer = engine::Layers::NameToLayer(c.layer);
        // Centred at 8 and 1 tall, the roof has its underside at 7.5, above the runner's head.
        // Only its layer differs between the rounds, and only the terrain layer counts as a roof.
        roof->transform().SetPosition({RunnerAt().x, 8, 0});
        roof->transform().SetLocalScale({6, 1, 6});
        roof->AddComponent<engine::BoxCollider>();
        // The lock does not follow the roof at once, so the test allows just over half a second
        // for it to set and again to clear.
        game.Seconds(0.55f);
        EXPECT_EQ(Modules::allowUseHoverbike, !c.locks) << c.layer;
        game.world().Destroy(roof);
        game.Seconds(0.55f);
        EXPECT_TRUE(Modules::allowUseHoverbike) << "open sky again";
    }
}

TEST_F(HeroItemsTest, ReviveCleanUpTakesEveryModelOffAndUndoesTheMultiplier) {
    Modules::xPointPlayer = 2;
    Hero().RunFunctionItem(TypeItems::xpoint, 0, false);
    Hero().RunFunctionItem(TypeItems::magnet, 0, false);
    Hero().RunFunctionItem(TypeItems::jetpack, 0, false);
    Hero().ResetItemUse();
    game.Frames(1);
    // The pickup had doubled 2 to 4, and the clean-up must take that off again as a normal end
    // would.
    EXPECT_EQ(Modules::xPointPlayer, 2);
    for (const char* name : {"Magnet", "Rocket", "Skis"}) EXPECT_EQ(Model(name), nullptr) << name;
}

TEST_F(HeroItemsTest, ADoubleTapWhileRollingEndsTheRollAndRidesTheBoard) {
    game.Seconds(1);
    Hero().MoveDown(false);
    ASSERT_TRUE(Hero().IsDown());
    Hero().UseSkis();
    // No frame runs between the two calls, so UseSkis itself has to end the roll.
    EXPECT_FALSE(Hero().IsDown());
    EXPECT_TRUE(Modules::useSkis);
}

}  // namespace
}  // namespace trombel
