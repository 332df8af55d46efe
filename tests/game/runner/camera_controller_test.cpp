/*
 * Checks how the main camera passes from the menu animation to following the runner, holds a fixed
 * view for a set time, and corrects its height and rotation. The tests compare the camera's
 * transform with FollowTarget, the point it is heading for. Where the height matters they place
 * the runner by hand, and private flags are read through Dump.
 */
#include "engine/anim/animator.h"
#include "game/flow/page_main_game.h"
#include "game/runner/camera_controller.h"
#include "hero_runner_fixture.h"

namespace trombel::test {
namespace {

class CameraControllerTest : public RunnerFixture {
protected:
    CameraController& Camera() { return *CameraController::OnMainCamera(); }
    engine::Transform& CameraAt() { return Camera().transform(); }
    // The body is made kinematic first, so that gravity does not move the runner away from the
    // height under test.
    void PlaceRunner(float y) {
        Body().isKinematic = true;
        Modules::mainCharacter->transform().SetPosition({0, y, 0});
    }
};

TEST_F(CameraControllerTest, FollowingStartsWhenTheMenuAnimationEndsAndStopsAtTheNextReset) {
    EXPECT_TRUE(Dump(Camera())["mesStartFollow"].get<bool>());
    EXPECT_EQ(Camera().objectFollow.get(), Modules::mainCharacter.get());
    auto* animator = Camera().object().GetComponent<engine::Animator>();
    EXPECT_FALSE(animator->Enabled()) << "the animator gives the camera up";
    EXPECT_LT((CameraAt().Position() - Camera().FollowTarget()).Length(), 0.2f);
    EXPECT_NEAR(Camera().FollowTarget().z, Camera().originPoint.z, 1e-4) << "behind the runner";

    Camera().object().GetComponent<PageMainGame>()->ResetGame();
    game.Frames(5);
    EXPECT_FALSE(Dump(Camera())["mesStartFollow"].get<bool>());
    EXPECT_TRUE(animator->Enabled());
    EXPECT_EQ(animator->CurrentStateName(), "CameraMenu");
}

TEST_F(CameraControllerTest, ASetPointAngleViewHoldsExactlyAsLongAsAsked) {
    const engine::Vec3 view{3, 12, -20};
    Camera().SetPointAngle(view, {30, 10, 0}, 1.5f, 0.5f);
    // 89 frames stay just inside 1.5 s and two more go past it, so the end of the hold is pinned
    // down without relying on one exact frame.
    game.Frames(89);
    EXPECT_EQ(CameraAt().Position(), view) << "held for 1.5 s";
    EXPECT_FALSE(Camera().allowFollow);
    game.Frames(2);
    EXPECT_TRUE(Camera().allowFollow);
    EXPECT_NE(CameraAt().Position(), view) << "following again";
    EXPECT_EQ(Camera().timeFollow, 0.5f);
}

TEST_F(CameraControllerTest, TheHeightCorrectionAppliesOnlyUnderARoof) {
    const float offset = Camera().originPoint.y;
    // The target is computed directly from the runner's height, so no frame and no damping comes
    // between.
    auto targetY = [&](float y) {
        PlaceRunner(y);
        return Camera().FollowTarget().y;
    };
    Modules::allowUseHoverbike = false;
    // The correction takes off the climb above -1 divided by 2.5. At height 4 that is 5 / 2.5 = 2,
    // so the target rises by 3 instead of 5.
    EXPECT_NEAR(targetY(4) - targetY(-1), 3, 1e-4) << "60 % of a climb of 5 above the base";
    EXPECT_NEAR(targetY(13.9f), 13.9f + offset - 14.9f / 2.5f, 1e-4);
    EXPECT_NEAR(targetY(14), 14 + offset, 1e-4) << "15 above the base the correction stops";
    Modules::allowUseHoverbike = true;
    EXPECT_NEAR(targetY(4), 4 + offset, 1e-4) << "open sky";
}

TEST_F(CameraControllerTest, TheRotationDampsTheShortWayRoundThroughZero) {
    Camera().timeFollow = 0.3f;
    engine::Vec3 start = CameraAt().EulerAngles();
    CameraAt().SetEulerAngles({start.x, 350, 0});
    CameraAt().SetEulerAngles({start.x, 350, 0});
    game.Frames(1);
    float yaw = CameraAt().EulerAngles().y;
    // From 350 the short way to 0 leads up through 360. A yaw below 350 would mean that the camera
    // had set off the long way round.
    EXPECT_TRUE(yaw > 350 || yaw < 1) << yaw;
    game.Seconds(2);
    // DeltaAngle measures across the wrap, so 359.98 counts as close to 0 as 0.02 does.
    EXPECT_NEAR(engine::DeltaAngle(CameraAt().EulerAngles().y, 0), 0, 0.05f);
}

}  // namespace
}  // namespace trombel::test
