// The runner meets authored obstacles riding the real track at the start speed, faster and at the top speed.
#include <algorithm>
#include <string>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/track/barrier_controller.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "hero_runner_fixture.h"

namespace trombel::test {
namespace {

// Track units per second at the start speed and at the top speed (the scene's 36 per unit of speed).
constexpr float kStart = 0.78f * 36, kCap = 1.5f * 36;

class HeroSpeedTest : public RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        track = engine::Camera::Main(game.world())->object().GetComponent<TerrainController>();
        ClearTrack();
        ASSERT_TRUE(game.Until([] { return Modules::distanceEnemy == 2; }, 6)) << "the pursuer far behind";
    }
    void TearDown() override {
        Modules::useSkis = false;
        RunnerFixture::TearDown();
    }
    // Only the obstacle a test lays meets the runner.
    void ClearTrack() {
        for (auto& piece : track->listShowTerrain) Hide(piece->object());
    }
    static void Hide(engine::Object& o) {
        if (o.GetComponent<BarrierController>() && o.name.rfind("Test", 0) != 0) o.SetActive(false);
        for (engine::Object* child : o.Children()) Hide(*child);
    }
    // An authored obstacle laid on the track in a lane, its centre z ahead, carried by the track.
    engine::Object* Lay(const std::string& templ, float x, float z) {
        engine::Object* o = game.world().Instantiate(*game.world().Template(templ));
        o->name = "Test" + o->name;
        o->transform().SetPosition({x, 0, z});
        o->SetParent(&track->listShowTerrain.back()->object(), true);
        o->SetActive(true);
        o->GetComponent<BarrierController>()->CallStart();
        return o;
    }
    // Runs at a world speed (track units per second) until the obstacle is behind or the run has ended;
    // returns the lowest and highest heights of the runner on the way.
    std::pair<float, float> RunPast(engine::Object& obstacle, float speed, float seconds = 4) {
        float low = Y(), high = Y();
        engine::Ref<engine::Object> alive(&obstacle);
        for (int i = 0; i < seconds * GameHarness::kFramesPerSecond && Modules::statusGame == StatusGame::play; ++i) {
            Modules::speedGame = speed / track->numEditSpeed;
            game.Frames(1);
            ClearTrack();
            low = std::min(low, Y());
            high = std::max(high, Y());
            if (!alive || !alive->ActiveInHierarchy()) break;
        }
        return {low, high};
    }

    TerrainController* track = nullptr;
};

TEST_F(HeroSpeedTest, ALowBarrierInTheLaneCrashesTheRunner) {
    engine::Object* barrier = Lay("obstacles/low_barrier", 0, 25);
    RunPast(*barrier, kStart);
    EXPECT_EQ(Modules::statusGame, StatusGame::over) << "run through the barrier";
    EXPECT_EQ(Hero().Status(), StatusHero::fallA);
}

TEST_F(HeroSpeedTest, AParkedTrainsRampIsClimbedAtTheStartSpeedFasterAndAtTheTopSpeed) {
    for (float speed : {kStart, 31.0f, kCap}) {
        SCOPED_TRACE(speed);
        engine::Object* train = Lay("obstacles/parked_train", 0, 45);
        auto [low, high] = RunPast(*train, speed);
        ASSERT_EQ(Modules::statusGame, StatusGame::play) << "crashed on the ramp";
        EXPECT_GT(high, 3.9f) << "onto the roof";
        EXPECT_GT(low, -0.05f);
        game.world().Destroy(train);
        ASSERT_TRUE(Settled());
    }
}

TEST_F(HeroSpeedTest, OnABoardAParkedTrainMetHeadOnIsRiddenOrCrashesButNeverPressesTheRunnerUnderTheRoad) {
    for (float speed : {kStart, kCap}) {
        SCOPED_TRACE(speed);
        Modules::totalSkis = 1;
        Hero().UseSkis();
        ASSERT_TRUE(Modules::useSkis);
        engine::Object* train = Lay("obstacles/parked_train", 0, 45);
        train->FindChild("Ramp")->SetActive(false);
        auto [low, high] = RunPast(*train, speed);
        EXPECT_GT(low, -0.05f) << "pressed down through the road";
        EXPECT_TRUE(Modules::statusGame == StatusGame::over || high > 3.9f);
        if (Modules::statusGame != StatusGame::play) return;
        game.world().Destroy(train);
        ASSERT_TRUE(Settled());
    }
}

TEST_F(HeroSpeedTest, ARollInTheAirAtTheTopSpeedLandsOnTheRoad) {
    Modules::speedGame = 1.5f;
    for (float height : {5.0f, 12.0f}) {
        SCOPED_TRACE(height);
        Modules::mainCharacter->transform().SetPosition({0, height, 0});
        game.Frames(2);
        ClearTrack();
        Hero().MoveDown(false);
        ASSERT_LT(Body().velocity.y, -55) << "slammed down";
        float low = Y();
        for (int i = 0; i < 60; ++i) {
            Modules::speedGame = 1.5f;
            game.Frames(1);
            ClearTrack();
            low = std::min(low, Y());
        }
        EXPECT_GT(low, -0.05f) << "into or through the road";
        EXPECT_NEAR(Y(), 0, 0.02f);
        EXPECT_EQ(Modules::statusGame, StatusGame::play);
    }
}

TEST_F(HeroSpeedTest, NoObstacleInTheLanePassesThroughTheRunnerAtTheTopSpeed) {
    // Different places of the barrier against the steps, so that every way the frames fall is met.
    for (float z : {30.0f, 30.15f, 30.3f, 30.45f, 30.6f, 30.75f}) {
        SCOPED_TRACE(z);
        engine::Object* barrier = Lay("obstacles/high_barrier", 0, z);
        RunPast(*barrier, kCap);
        ASSERT_EQ(Modules::statusGame, StatusGame::over) << "the barrier passed through the runner";
        // A paid revive, to meet the next one.
        Modules::totalKey = 100;
        ASSERT_TRUE(Modules::HandleReborn());
        ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 5));
        game.Seconds(0.5f);
        ClearTrack();
    }
}

TEST_F(HeroSpeedTest, AJetpackFlightAlongTheAirTrailCollectsItsCoins) {
    const int before = Modules::coinPlayer;
    Hero().RunFunctionItem(TypeItems::jetpack, 0, false);
    ASSERT_TRUE(Modules::useRocket);
    for (int i = 0; i < 6 * GameHarness::kFramesPerSecond && Modules::useRocket; ++i) {
        // The trail changes lanes; so does the flier.
        game.Frames(1);
        ClearTrack();
    }
    EXPECT_GT(Modules::coinPlayer - before, 10) << "the trail hangs out of reach";
}

}  // namespace
}  // namespace trombel::test
