/*
 * Plays runs in the test harness and checks what RunFeedback does to the camera, the clock, the
 * screen and the sound. The fixture hands each test a run already in play. The test then changes a
 * static in Modules, such as statusGame, coinPlayer or speedGame, lets frames pass and measures
 * the scene. No test calls a method of RunFeedback: its public fields supply the objects to look
 * at and the numbers to expect. The statics outlive a test's harness, so a value left in them can
 * reach the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_image.h"
#include "game/core/modules.h"
#include "game/flow/run_feedback.h"
#include "game/track/barrier_controller.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "support/game_harness.h"

namespace trombel {
namespace {

class RunFeedbackTest : public ::testing::Test {
protected:
    void SetUp() override {
        Modules::gameGuide = "NO";
        game->Tap(540, 960);
        ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
        game->Seconds(0.5f);
    }
    void TearDown() override { Modules::gameGuide = "YES"; }

    engine::Object& Camera() { return *game->Find("CameraRig/Main Camera"); }
    RunFeedback& Feedback() { return *Camera().GetComponent<RunFeedback>(); }
    float TimeScale() { return game->world().time().timeScale; }
    // Nothing on the track to end the run while the speed rises.
    void ClearWay() {
        if (TerrainController* track = TerrainController::OnMainCamera())
            for (auto& piece : track->listShowTerrain) HideObstacles(piece->object());
    }
    // Walks the whole subtree, and goes on below a barrier it has just switched off, so nested
    // barriers are hidden too.
    static void HideObstacles(engine::Object& o) {
        if (o.GetComponent<BarrierController>()) o.SetActive(false);
        for (engine::Object* child : o.Children()) HideObstacles(*child);
    }

    std::unique_ptr<test::GameHarness> game = std::make_unique<test::GameHarness>();
};

TEST_F(RunFeedbackTest, ACrashShakesFlashesAndSlowsTimeForAMomentThenAllSettles) {
    engine::UiImage& flash = *Feedback().imageFlash;
    EXPECT_FALSE(flash.object().ActiveInHierarchy());
    Modules::statusGame = StatusGame::over;
    float moved = 0, last = Camera().transform().Position().y;
    // Keeps the largest step between two neighbouring frames. Comparing only the first and last
    // height could miss a shake that happens to end near where it began.
    for (int i = 0; i < 6; ++i) {
        game->Frames(1);
        float y = Camera().transform().Position().y;
        moved = std::max(moved, std::fabs(y - last));
        last = y;
    }
    EXPECT_GT(moved, 0.05f) << "the camera shakes";
    EXPECT_FLOAT_EQ(TimeScale(), Feedback().scaleSlow);
    EXPECT_TRUE(flash.object().ActiveInHierarchy());
    EXPECT_GT(flash.color.a, 0.1f);
    game->Seconds(0.6f);
    EXPECT_FLOAT_EQ(TimeScale(), 1) << "the slow motion ends on real time";
    EXPECT_FALSE(flash.object().ActiveInHierarchy());
    last = Camera().transform().Position().y;
    game->Frames(1);
    EXPECT_LT(std::fabs(Camera().transform().Position().y - last), 0.01f) << "the shake is over";
}

TEST_F(RunFeedbackTest, APauseDuringTheSlowMotionKeepsItsStoppedClock) {
    Modules::statusGame = StatusGame::over;
    game->Frames(1);
    // Stops the clock as a pause would, one frame into the slow motion. When the slow motion runs
    // out during the next second, it must not write its own scale over this zero.
    game->world().time().timeScale = 0;
    game->Seconds(1);
    EXPECT_FLOAT_EQ(TimeScale(), 0);
}

TEST_F(RunFeedbackTest, ACoinBumpsTheCounterThatThenSettlesBack) {
    engine::Object& plate = *Feedback().objectBumpCoin;
    Modules::coinPlayer += 1;
    game->Frames(6);
    EXPECT_GT(plate.transform().LocalScale().x, 1.1f);
    game->Seconds(0.5f);
    EXPECT_FLOAT_EQ(plate.transform().LocalScale().x, 1);
}

TEST_F(RunFeedbackTest, TheViewWidensAndStreaksAsTheWorldSpeedsUp) {
    auto& camera = *Camera().GetComponent<engine::Camera>();
    auto& lines = *Feedback().parSpeedLines;
    float start = camera.fieldOfView;
    EXPECT_LT(lines.emissionRate, 1) << "no streaks at the starting speed";
    Modules::speedGame = Modules::maxSpeedGame;
    // Six rounds of half a second give the view three seconds to widen. The way is cleared again
    // before each round, because pieces shown since the last one bring their own barriers.
    for (int i = 0; i < 6; ++i) {
        ClearWay();
        game->Seconds(0.5f);
    }
    ASSERT_EQ(Modules::statusGame, StatusGame::play) << "the run ended on the way";
    EXPECT_GT(camera.fieldOfView, start + Feedback().addFieldOfView * 0.9f);
    EXPECT_FLOAT_EQ(lines.emissionRate, Feedback().rateSpeedLines);
    EXPECT_TRUE(lines.IsPlaying());
    engine::AudioSource& wind = *Feedback().audioWind;
    EXPECT_FLOAT_EQ(wind.volume, Feedback().volumeWind);
    // With the speed still at its maximum, only the volume setting can bring the wind to zero
    // here.
    Modules::volumeAction = 0;
    game->Frames(1);
    EXPECT_FLOAT_EQ(wind.volume, 0) << "the effects switch silences the wind";
    Modules::volumeAction = 1;
    Modules::statusGame = StatusGame::over;
    game->Seconds(3);
    EXPECT_LT(camera.fieldOfView, start + 1) << "a crashed run goes back to the plain view";
    EXPECT_FLOAT_EQ(wind.volume, 0);
}

}  // namespace
}  // namespace trombel
