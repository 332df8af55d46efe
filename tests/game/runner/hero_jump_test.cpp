/*
 * Puts the runner through jumps, rolls and falls on a live scene and checks height, vertical
 * velocity, collider and clip. A test calls MoveUp or MoveDown, or takes the ground away, then
 * advances frames until a field of the dumped controller state changes. State() builds a new dump
 * on each call, so loops and waits must call it again to see a change. The expected figures rely
 * on the fixture having landed the runner and set the world speed to 0.78.
 */
#include "engine/render/camera.h"
#include "game/track/barrier_controller.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "hero_runner_fixture.h"

namespace trombel::test {
namespace {

class HeroJumpTest : public RunnerFixture {
protected:
    // Frames until the rise reaches its top; the top's height.
    float RiseToTop() {
        // EXPECT is used because gtest's ASSERT macros need a function that returns void. After a
        // timeout the height reached so far is still returned, for the caller to compare.
        EXPECT_TRUE(game.Until([this] { return Y() >= State()["maxHeightJump"].get<float>(); }, 2));
        return Y();
    }
};

TEST_F(HeroJumpTest, APlainJumpRisesFiveHangsAFifthOfASecondAndFallsAtTheKick) {
    const float ground = Y();
    Hero().MoveUp(false);
    EXPECT_EQ(Hero().Status(), StatusHero::jump);
    EXPECT_EQ(State()["mesAniRunNow"], "jumpNormal");
    EXPECT_FALSE(Body().useGravity);
    EXPECT_NEAR(RiseToTop(), ground + 5, 1e-4);
    int hang = 0;
    // The height is compared before the frame is stepped, so the frame in which the fall begins is
    // not held to the hang height. The limit of 60 ends the loop if no fall starts.
    while (!State()["checkFalling"].get<bool>() && hang < 60) {
        EXPECT_NEAR(Y(), ground + 5, 1e-4) << "hangs at the top";
        game.Frames(1);
        ++hang;
    }
    EXPECT_NEAR(hang / GameHarness::kFramesPerSecond, 0.2f, 1.5f / GameHarness::kFramesPerSecond);
    // The world quickens every second, so the kick follows the speed of the moment.
    EXPECT_NEAR(Body().velocity.y, -7 * Modules::speedGame * 2, 1e-3) << "7 x the world speed x 2 downward";
    EXPECT_TRUE(Body().useGravity);
    ASSERT_TRUE(game.Until([this] { return !State()["checkFalling"].get<bool>(); }, 2)) << "lands";
    EXPECT_EQ(Hero().Status(), StatusHero::run);
    EXPECT_TRUE(Playing(Hero().aniRunNormal));
    EXPECT_TRUE(game.Until([&] { return std::abs(Y() - ground) < 0.01f; }, 0.5f)) << "back on the road";
}

TEST_F(HeroJumpTest, ASneakerJumpStaysPlainUnderALowCeiling) {
    struct Case {
        float ceiling, height;
    };
    // The roof is one unit thick and centred half a unit above the ceiling figure, so its
    // underside lies exactly at that figure. Under 9 the powered jump keeps the plain height of 5;
    // under 11 it reaches 7.
    for (Case c : {Case{9, 5}, Case{11, 7}}) {
        SCOPED_TRACE(c.ceiling);
        ASSERT_TRUE(Settled());
        const float ground = Y();
        engine::Object* roof = Box("Roof", {0, ground + c.ceiling + 0.5f, 0}, {6, 1, 6});
        Modules::usePower = true;
        Hero().MoveUp(false);
        EXPECT_NEAR(RiseToTop(), ground + c.height, 1e-4);
        game.world().Destroy(roof);
        Modules::usePower = false;
        ASSERT_TRUE(game.Until([this] { return Hero().Status() == StatusHero::run; }, 3));
    }
}

TEST_F(HeroJumpTest, ARollInTheAirKicksDownAndHalvesTheCollider) {
    Hero().MoveUp(false);
    game.Frames(6);
    ASSERT_GT(Y(), 1);
    Hero().MoveDown(false);
    // The literal needs speedGame to be still 0.78 here, so the wait before the roll has to stay
    // short.
    EXPECT_NEAR(Body().velocity.y, -31.2f, 1e-3) << "20 x 0.78 x 2 downward";
    EXPECT_TRUE(Body().useGravity);
    EXPECT_TRUE(Hero().IsDown());
    EXPECT_FALSE(State()["mesStartJump"].get<bool>()) << "the rise is over";
    // Scale and local height halve together, from 1 to 0.5, so a point one unit below the centre
    // stays at 0: 1 - 1 before, 0.5 - 0.5 in the roll.
    EXPECT_FLOAT_EQ(ColliderTransform().LocalScale().y, 0.5f);
    EXPECT_FLOAT_EQ(ColliderTransform().LocalPosition().y, 0.5f);
    EXPECT_TRUE(Playing(Hero().aniDownNormal.front()) || Playing(Hero().aniDownNormal.back()));
}

TEST_F(HeroJumpTest, ARollLastsUntilItsClipEndsThenRunsAgainFullHeight) {
    Hero().MoveDown(false);
    const std::string clip = Hero().aniHero->IsPlaying(Hero().aniDownNormal.front().name)
                                 ? Hero().aniDownNormal.front().name
                                 : Hero().aniDownNormal.back().name;
    int frames = 0, clipFrames = 0;
    while (Hero().IsDown() && frames < 120) {
        // clipFrames ends as the count of frames up to the last one that began with the clip
        // playing. If that frame was index 35, clipFrames is 36; a roll that ends at 36 or 37
        // frames passes, one of 38 does not.
        if (Hero().aniHero->IsPlaying(clip)) clipFrames = frames + 1;
        game.Frames(1);
        ++frames;
    }
    EXPECT_LE(frames - clipFrames, 1) << "the roll ends with its clip, at the next tick";
    EXPECT_NEAR(frames / GameHarness::kFramesPerSecond, 0.6f, 2.5f / GameHarness::kFramesPerSecond)
        << "the authored roll: 1.8 s of clip at speed 3";
    EXPECT_FLOAT_EQ(ColliderTransform().LocalScale().y, 1);
    EXPECT_FLOAT_EQ(ColliderTransform().LocalPosition().y, 1);
    EXPECT_TRUE(Playing(Hero().aniRunNormal));
}

TEST_F(HeroJumpTest, AJumpOrRollThatCannotStartNowIsQueuedAndRunsWhenTheBlockEnds) {
    Hero().MoveUp(false);
    game.Frames(2);
    Hero().MoveUp(true);
    EXPECT_EQ(State()["addMoreMove"], 3) << "a rise runs";
    // The fall is awaited first so that the flag of the first rise cannot satisfy the wait for the
    // queued jump.
    ASSERT_TRUE(game.Until([this] { return State()["checkFalling"].get<bool>(); }, 2));
    ASSERT_TRUE(game.Until([this] { return State()["mesStartJump"].get<bool>(); }, 2))
        << "the landing runs the queued jump";
    EXPECT_EQ(State()["addMoreMove"], 0);
}

TEST_F(HeroJumpTest, WalkingOffALedgeStartsAFallAndLandingRunsAgain) {
    // Centred at 5.5 and one unit thick, the ledge has its top at 6, so a height below 6.1 means
    // the runner has come down onto it from 7.
    engine::Object* ledge = Box("Ledge", {0, 5.5f, 0}, {4, 1, 6}, "Vex-Terrain");
    Modules::mainCharacter->transform().SetPosition({0, 7, 0});
    ASSERT_TRUE(game.Until(
        [this] { return Y() < 6.1f && State()["checkEnterExitCol"].dump().find("Ledge") != std::string::npos; }, 2))
        << "stands on it";
    EXPECT_FALSE(State()["checkFalling"].get<bool>());
    ledge->transform().SetPosition({0, 5.5f, -30});
    ASSERT_TRUE(game.Until([this] { return State()["checkFalling"].get<bool>(); }, 0.5f));
    EXPECT_EQ(Hero().Status(), StatusHero::fall);
    EXPECT_TRUE(Playing(Hero().aniFallNormal));
    ASSERT_TRUE(game.Until([this] { return Hero().Status() == StatusHero::run; }, 3));
    EXPECT_TRUE(Playing(Hero().aniRunNormal));
    EXPECT_TRUE(game.Until([&] { return std::abs(Y()) < 0.01f; }, 0.5f)) << "back on the road";
}

void HideObstacles(engine::Object& o) {
    if (o.GetComponent<BarrierController>()) o.SetActive(false);
    for (engine::Object* child : o.Children()) HideObstacles(*child);
}

TEST_F(HeroJumpTest, SteppingOntoTheNextPieceOfRoadIsNoFall) {
    // Seven seconds carry the runner across several pieces and the road boxes they are made of, with
    // nothing in its way.
    auto* track = engine::Camera::Main(game.world())->object().GetComponent<TerrainController>();
    for (int i = 0; i < 7 * 60; ++i) {
        // The list of shown pieces can change as the track advances, so obstacles are hidden again
        // before each frame, not once at the start.
        for (auto& piece : track->listShowTerrain) HideObstacles(piece->object());
        game.Frames(1);
        ASSERT_FALSE(State()["checkFalling"].get<bool>()) << "frame " << i;
    }
    EXPECT_NEAR(Y(), 0, 0.05f);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

}  // namespace
}  // namespace trombel::test
