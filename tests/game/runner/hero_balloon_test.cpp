/*
 * Follows the balloon item from pickup to landing, and the fog that depends on the runner's
 * height. The flight goes through a rise clip, a steady climb with a kinematic body, a scene
 * change at the top and a fall back to the track. The tests step the game frame by frame and read
 * the hero's private state through Dump. Items are either laid in the runner's way or started
 * directly with RunFunctionItem.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/rigidbody.h"
#include "engine/render/render_settings.h"
#include "game/core/modules.h"
#include "game/flow/panel_show_use_item.h"
#include "game/runner/camera_controller.h"
#include "game/scenery/change_height_fog.h"
#include "game/track/terrain_controller.h"
#include "pickup_run.h"

namespace trombel {
namespace {

class HeroBalloonTest : public test::PickupRun {
protected:
    nlohmann::json State() { return test::Dump(Hero()); }
    engine::Rigidbody& Body() { return *Hero().Body(); }
    TerrainController& Track() { return *TerrainController::OnMainCamera(); }
    bool Flying() { return State()["mesFlyBalloon"].get<bool>(); }
    // Returns the first panel among the item messages that belongs to this item, or null when
    // there is none, which is how a test sees that a panel has closed.
    PanelShowUseItem* Panel(TypeItems item) {
        for (engine::Object* child : Modules::containMesItems->Children())
            if (auto* panel = child->GetComponent<PanelShowUseItem>(); panel && panel->codeItemNow == item)
                return panel;
        return nullptr;
    }
};

TEST_F(HeroBalloonTest, TheBalloonClimbsToItsHeightAndFallsInTheFrameTheSceneChanges) {
    // Laid at the runner's own x and at z 0, so that it is picked up within half a second.
    engine::Object* pickup = Put("items/pickup_balloon", {RunnerAt().x, 0, 0});
    ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::flyScene; }, 0.5f));
    EXPECT_FALSE(pickup->ActiveSelf());
    // The copy is found under the runner by the pickup's name. The pickup itself has been switched
    // off.
    engine::Object* balloon = Modules::GetChildObject(&Runner(), pickup->name);
    ASSERT_NE(balloon, nullptr) << "a copy of the pickup hangs over the runner";
    EXPECT_EQ(State()["mesAniRunNow"], "balloonUp");
    ASSERT_TRUE(game.Until([this] { return Flying(); }, 3)) << "the rise clip ends and the flight starts";
    EXPECT_EQ(State()["mesAniRunNow"], "balloonDriver");
    const float speed = State()["speedFlying"].get<float>();
    EXPECT_FLOAT_EQ(speed, Hero().numSpeedAct * Hero().speedBalloonFly);
    EXPECT_TRUE(Body().isKinematic);

    const int scene = Track().indexScenesNow;
    const float dt = 1 / test::GameHarness::kFramesPerSecond;
    float last = RunnerAt().y;
    int frames = 0;
    // The frame limit keeps a climb that never ends from hanging the test.
    while (Flying() && frames++ < 1200) {
        game.Frames(1);
        const float y = RunnerAt().y;
        // Flying is asked again after the frame, because the last step is cut short at
        // balloonHeight and need not match the steady speed. The scene has already changed in that
        // frame too.
        if (Flying()) {
            EXPECT_NEAR(y - last, speed * dt, 1e-3) << "a steady climb at " << last;
            EXPECT_EQ(Track().indexScenesNow, scene) << "no switch before the top";
        }
        last = y;
    }
    EXPECT_FLOAT_EQ(RunnerAt().y, Hero().balloonHeight);
    EXPECT_NE(Track().indexScenesNow, scene) << "the switch comes in the frame the climb ends";
    EXPECT_TRUE(State()["checkFalling"].get<bool>()) << "and the fall with it: no hover";
    EXPECT_FALSE(Body().isKinematic);

    ASSERT_TRUE(game.Until([this] { return State()["mesAniRunNow"] == "balloonDown"; }, 8)) << "lands";
    EXPECT_LT(RunnerAt().y, 2);
    EXPECT_NE(balloon->Parent(), &Runner()) << "the balloon stays where it came down";
    ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 3));
    // The Ref turns false once the object is destroyed, so it can still be tested after the
    // balloon is gone, where a plain pointer could not.
    engine::Ref<engine::Object> left = balloon;
    game.Seconds(3);
    // Gone, or hidden with a piece that retired (it goes when that piece is shown again).
    EXPECT_TRUE(!left || !left->ActiveInHierarchy()) << "three seconds after the landing";
}

// The model and the useRocket flag go in the same call that starts the balloon, before any frame
// runs. The panel is given a second to close.
TEST_F(HeroBalloonTest, ABalloonDuringAJetpackEndsTheJetpackFirst) {
    Hero().RunFunctionItem(TypeItems::jetpack, 0, false);
    game.Seconds(0.5f);
    ASSERT_NE(Model("Rocket"), nullptr);
    ASSERT_NE(Panel(TypeItems::jetpack), nullptr);
    Hero().RunFunctionItem(TypeItems::balloon, 0, false);
    EXPECT_FALSE(Modules::useRocket);
    EXPECT_EQ(Model("Rocket"), nullptr) << "the jetpack's model goes at once";
    EXPECT_EQ(State()["mesAniRunNow"], "balloonUp");
    EXPECT_EQ(Modules::statusGame, StatusGame::flyScene);
    game.Seconds(1);
    EXPECT_EQ(Panel(TypeItems::jetpack), nullptr) << "and its panel closes";
}

TEST_F(HeroBalloonTest, TheFogClosesInAndTheBackdropFadesWithHeight) {
    auto* fog = CameraController::OnMainCamera()->object().GetComponent<ChangeHeightFog>();
    ASSERT_NE(fog, nullptr);
    ASSERT_TRUE(fog->matBGFakeCity);
    struct Case {
        float height, start, end, opacity;
    };
    // Fog distances and backdrop opacity shrink in proportion up to height 50. At 25 they are
    // halved: 45 to 22.5, 160 to 80 and 1 to 0.5. From 50 on, the fog's end stays at 30 instead of
    // reaching 0.
    const Case cases[] = {{0, 45, 160, 1}, {25, 22.5f, 80, 0.5f}, {50, 0, 30, 0}, {100, 0, 30, 0}};
    Hero().RunFunctionItem(TypeItems::balloon, 0, false);
    // Kinematic and without gravity, the runner stays at the height each case sets.
    Body().isKinematic = true;
    Body().useGravity = false;
    fog->SetEnabled(true);
    auto& look = engine::RenderSettings::Of(game.world());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Runner().transform().SetPosition({0, c.height, 0});
        game.Frames(2);
        EXPECT_NEAR(look.fogStart, c.start, 1e-3);
        EXPECT_NEAR(look.fogEnd, c.end, 1e-3);
        EXPECT_NEAR(fog->matBGFakeCity->color.a, c.opacity, 1e-3);
    }
    // No frame runs between the reset and the checks: the values return at once although the
    // runner is still at height 100.
    fog->ResetValue();
    EXPECT_EQ(look.fogStart, 45);
    EXPECT_EQ(look.fogEnd, 160);
    EXPECT_EQ(fog->matBGFakeCity->color.a, 1);
}

}  // namespace
}  // namespace trombel
