/*
 * Checks how the runner finds the ground below it, and that a jump and a roll clear barriers of
 * fixed height. The ground tests make the body kinematic, place it by hand and read the height
 * with no frame run in between. The barrier test lets the game run and compares collider bounds
 * frame by frame while the track carries a barrier past the runner.
 */
#include "engine/core/world.h"
#include "game/track/terrain_controller.h"
#include "hero_runner_fixture.h"

namespace trombel::test {
namespace {

using HeroGroundTest = RunnerFixture;

TEST_F(HeroGroundTest, GetGroundNearLooksThroughStackedObjectsToTheTerrain) {
    Hero().MoveLeft(false);
    ASSERT_TRUE(game.Until([this] { return Hero().NumberLane() == -1; }, 2));
    // The platform is centred at 1.5 and is 1 tall, so its top, the expected answer, is at 2. The
    // crate tops at 3, 4 and 5 must not count as ground.
    Box("Platform", {0, 1.5f, 0}, {4, 1, 4}, "Vex-Terrain");
    for (int i = 0; i < 3; ++i) Box("Crate", {0, 2.5f + static_cast<float>(i), 0}, {2, 1, 2});
    Body().isKinematic = true;
    Modules::mainCharacter->transform().SetPosition({-5, 8, 0});
    EXPECT_NEAR(Hero().GetGroundNear(), 2, 1e-3) << "the middle lane's ground, under three crates";
}

TEST_F(HeroGroundTest, GetGroundNearIsZeroOverNothing) {
    for (auto& piece : TerrainController::OnMainCamera()->listShowTerrain) piece->object().SetActive(false);
    Body().isKinematic = true;
    Modules::mainCharacter->transform().SetPosition({0, 8, 0});
    EXPECT_EQ(Hero().GetGroundNear(), 0);
    EXPECT_TRUE(Hero().CheckNearGround(5.5f)) << "nothing below reads as ground: no fall starts";
}

TEST_F(HeroGroundTest, CheckNearGroundMeasuresFromTheRayPoint) {
    Body().isKinematic = true;
    // The ray point is one unit above the position: 4.4 gives 5.4, within the limit of 5.5, while
    // 4.6 gives 5.6, beyond it.
    Modules::mainCharacter->transform().SetPosition({0, 4.4f, 0});
    EXPECT_TRUE(Hero().CheckNearGround(5.5f)) << "ray point 5.4 above the road";
    Modules::mainCharacter->transform().SetPosition({0, 4.6f, 0});
    EXPECT_FALSE(Hero().CheckNearGround(5.5f));
}

// The authored heights and collider: at the start speed a jump taken eight units before a knee-high
// barrier clears it, and a roll taken as late passes under a bar at head height.
TEST_F(HeroGroundTest, AtTheStartSpeedAJumpClearsALowBarrierAndARollPassesUnderAHighOne) {
    struct Case {
        const char* name;
        float bottom, top;
        bool jump;
    };
    for (Case c : {Case{"low barrier", 0, 1.5f, true}, Case{"high barrier", 1.5f, 3.5f, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(game.Until([this] { return Hero().Status() == StatusHero::run && !Hero().IsDown(); }, 3));
        TerrainController* track = TerrainController::OnMainCamera();
        engine::Object* piece = &track->listShowTerrain[1]->object();
        // The barrier is a child of a track piece, so it travels with the track towards the
        // runner. The low one spans heights 0 to 1.5, the high one 1.5 to 3.5.
        engine::Object* barrier = Box(c.name, {0, (c.bottom + c.top) / 2, 25}, {4, c.top - c.bottom, 1}, "Vex-Barrier", piece);
        auto* box = barrier->GetComponent<engine::BoxCollider>();
        auto* body = Hero().myCollider->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(game.Until([&] { return box->Bounds().Min().z < 8; }, 2));
        if (c.jump) Hero().MoveUp(false);
        else Hero().MoveDown(false);
        while (box->Bounds().Max().z > -1) {
            ASSERT_FALSE(box->Bounds().Intersects(body->Bounds())) << "runner at " << Y();
            game.Frames(1);
        }
        game.world().Destroy(barrier);
    }
}

}  // namespace
}  // namespace trombel::test
