/*
 * Takes the runner onto the bonus road and off it again by a crash, a fall or a reward box. Both
 * ways pass through the bonusEffect status, during which an overlay covers the screen while the
 * scene changes. EnterBonusRoad brings a test to the point where the runner runs on the road, and
 * ExpectBackOnTrack checks the shared way back. The useBonus flag marks the stay, and it decides
 * whether a box pays at all.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/animator.h"
#include "game/core/modules.h"
#include "game/track/terrain_controller.h"
#include "pickup_run.h"

namespace trombel {
namespace {

class HeroBonusRoadTest : public test::PickupRun {
protected:
    nlohmann::json State() { return test::Dump(Hero()); }
    TerrainController& Track() { return *TerrainController::OnMainCamera(); }
    // The track lists its normal scenes, so a current scene outside that list is taken for the
    // bonus road.
    bool NormalScene() {
        const auto& normal = Track().listIndexScenesNormal;
        return std::find(normal.begin(), normal.end(), Track().indexScenesNow) != normal.end();
    }
    // Through the entry, the covered switch and the drop, until the runner is running on the bonus road.
    void EnterBonusRoad() {
        engine::Object* entry = Put("items/pickup_road_bonus", {RunnerAt().x, 0, 0});
        ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::bonusEffect; }, 0.5f));
        EXPECT_TRUE(entry->ActiveSelf()) << "the entry stays";
        game.world().Destroy(entry);  // on the track it would ride away with its piece
        EXPECT_TRUE(Modules::useBonus);
        // Waiting for hideMeshBonus stops the test in the middle of the change, when the new scene
        // is already chosen but the model is still hidden.
        ASSERT_TRUE(game.Until([this] { return Hero().hideMeshBonus; }, 5)) << "the overlay covers the switch";
        EXPECT_FALSE(NormalScene());
        EXPECT_FALSE(Runner().Child(0)->ActiveSelf()) << "the model is hidden while the scene changes";
        ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 10)) << "the road is ready";
        EXPECT_FALSE(Hero().hideMeshBonus);
        EXPECT_TRUE(Runner().Child(0)->ActiveSelf());
        // Play begins before the runner touches the road, so the landing needs its own wait.
        ASSERT_TRUE(game.Until(
            [this] { return !State()["checkFalling"].get<bool>() && Hero().Status() == StatusHero::run; }, 3))
            << "lands on the bonus road";
    }
    // The overlay covers the screen again and the runner drops from above onto a normal scene.
    void ExpectBackOnTrack() {
        // Call this while the runner is still on the way off. The end of useBonus marks the moment
        // of the drop, and the position must be read right then.
        ASSERT_TRUE(game.Until([] { return !Modules::useBonus; }, 3));
        EXPECT_EQ(Modules::statusGame, StatusGame::play);
        // The drop starts at height 20. The tolerance covers the little the runner may have fallen
        // by the time the wait ends.
        EXPECT_NEAR(RunnerAt().y, 20, 0.5f);
        EXPECT_EQ(RunnerAt().x, 0);
        EXPECT_TRUE(NormalScene());
        EXPECT_TRUE(Modules::runAffterDownBonus);
        ASSERT_TRUE(game.Until([this] { return !State()["checkFalling"].get<bool>(); }, 4)) << "lands";
        EXPECT_LT(RunnerAt().y, 2);
        EXPECT_EQ(Modules::statusGame, StatusGame::play);
    }
};

// Two power-ups are taken first, so that the entry has something to strip: both flags and the
// magnet's model must be gone by the time the runner lands.
TEST_F(HeroBonusRoadTest, TheEntryStripsThePowerUpsAndLaunchesBehindTheOverlay) {
    Hero().RunFunctionItem(TypeItems::magnet, 0, false);
    Hero().RunFunctionItem(TypeItems::sneaker, 0, false);
    EnterBonusRoad();
    EXPECT_FALSE(Modules::useMagnet);
    EXPECT_FALSE(Modules::usePower);
    EXPECT_EQ(Model("Magnet"), nullptr);
    EXPECT_FALSE(Modules::allowUseHoverbike) << "no head start on the bonus road";
}

// A front crash normally ends the run. Here it plays the dieBack clip and leads to the same way
// back as a fall.
TEST_F(HeroBonusRoadTest, ACrashOnTheBonusRoadKeepsTheRunAndReturnsToTheTrack) {
    EnterBonusRoad();
    Hero().ColliderWithBarrier(TypeFalling::front);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect) << "no game over";
    EXPECT_EQ(State()["mesAniRunNow"], "dieBack");
    EXPECT_TRUE(Hero().aniHero->IsPlaying(Hero().aniDieBack.name));
    ExpectBackOnTrack();
}

TEST_F(HeroBonusRoadTest, FallingOffTheBonusRoadReturnsToTheTrack) {
    EnterBonusRoad();
    engine::Vec3 p = RunnerAt();
    // Below the road at -6, a single frame is enough for the fall to be noticed.
    Runner().transform().SetPosition({p.x, -6, p.z});
    game.Frames(1);
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
    ExpectBackOnTrack();
}

// With 400 draws each reward is expected 100 times. The standard deviation is about 8.7, so a
// margin of 35 is about four deviations: an even draw rarely fails, while a clearly uneven one
// does.
TEST_F(HeroBonusRoadTest, ARewardBoxEndsTheRoadWithOneOfFourRewardsInEqualShare) {
    constexpr int kDraws = 400;
    int counts[5] = {};
    for (int i = 0; i < kDraws; ++i) {
        // Emptied before each draw, so that whatever is above zero afterwards was paid by this
        // box.
        Modules::totalKey = Modules::totalSkis = Modules::totalHeadStart = Modules::totalScoreBooster = 0;
        // Both values are set again because a box pays only on the bonus road, and the previous
        // one has already begun the way off.
        Modules::useBonus = true;
        Modules::statusGame = StatusGame::play;
        Hero().RunFunctionItem(TypeItems::boxBonus, 0, false);
        ASSERT_EQ(Modules::statusGame, StatusGame::bonusEffect) << "the box ends the bonus road";
        // Place 0 stays empty, so that the index equals the reward kind.
        const int paid[5] = {0, Modules::totalKey, Modules::totalSkis, Modules::totalHeadStart,
                             Modules::totalScoreBooster};
        ASSERT_EQ(std::count_if(paid + 1, paid + 5, [](int n) { return n > 0; }), 1) << "exactly one reward";
        for (int kind = 1; kind <= 4; ++kind) counts[kind] += paid[kind] > 0;
        // The box has scheduled the return to the track. It is cancelled so that the calls do not
        // pile up over the draws.
        Hero().CancelInvoke("CheckEffectBonusDone");
        Modules::statusGame = StatusGame::play;
    }
    for (int kind = 1; kind <= 4; ++kind) EXPECT_NEAR(counts[kind], kDraws / 4, 35) << "reward kind " << kind;
}

// The runner is on the normal track, so useBonus is off and the same call must change neither the
// status nor any of the four stocks.
TEST_F(HeroBonusRoadTest, ABoxOutsideTheBonusRoadDoesNothing) {
    const int before = Modules::totalKey + Modules::totalSkis + Modules::totalHeadStart + Modules::totalScoreBooster;
    Hero().RunFunctionItem(TypeItems::boxBonus, 0, false);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(Modules::totalKey + Modules::totalSkis + Modules::totalHeadStart + Modules::totalScoreBooster, before);
}

// The box starts the way off with the idleMenu clip. A crash handled after that would replace it
// with dieBack, so an unchanged clip shows that the first way off goes on alone.
TEST_F(HeroBonusRoadTest, ACrashDuringTheWayOffIsIgnored) {
    EnterBonusRoad();
    Hero().RunFunctionItem(TypeItems::boxBonus, 0, false);
    EXPECT_EQ(State()["mesAniRunNow"], "idleMenu");
    Hero().ColliderWithBarrier(TypeFalling::front);
    EXPECT_EQ(State()["mesAniRunNow"], "idleMenu") << "the second way off is ignored";
    EXPECT_EQ(Modules::statusGame, StatusGame::bonusEffect);
    ExpectBackOnTrack();
}

}  // namespace
}  // namespace trombel
