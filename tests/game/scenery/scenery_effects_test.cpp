/*
 * Checks the moving scenery: the bend of the world, the turning sky, a traffic light and the
 * runner's shadow. Tests create the harness themselves, directly or through Play(), because some
 * settings in Modules must be in place before the scene is built. After that they advance time and
 * compare the components with the render settings, materials or positions that result. The harness
 * is held by pointer so that a test can build a new scene for each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/core/modules.h"
#include "game/scenery/change_light_fence.h"
#include "game/scenery/curved_controller.h"
#include "game/scenery/shadow_fixed.h"
#include "game/settings/curved_world_bend.h"
#include "support/game_harness.h"

namespace trombel {
namespace {

class SceneryEffectsTest : public ::testing::Test {
protected:
    void TearDown() override { Modules::gameGuide = "YES"; }
    // The game scene with a run under way.
    void Play() {
        game = std::make_unique<test::GameHarness>();
        Modules::gameGuide = "NO";
        game->Tap(540, 960);
        ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    }
    // Looked up on each call, since the world is a different one after a new harness is made.
    engine::RenderSettings& Look() { return engine::RenderSettings::Of(game->world()); }
    std::unique_ptr<test::GameHarness> game;
};

TEST_F(SceneryEffectsTest, TheBendWandersWithinItsLimits) {
    Play();
    auto* bend = game->Find("CurvedWorld")->GetComponent<CurvedWorldBend>();
    auto* wander = game->Find("CurvedWorld")->GetComponent<CurvedController>();
    const float startX = bend->xBend;
    bool moved = false;
    for (int i = 0; i < 10; ++i) {
        game->Seconds(1);
        // The flag gathers over all ten samples, because a single one could happen to fall on the
        // starting value. The limits below come from the wandering component itself, so the test
        // follows them if the scene's values change.
        moved = moved || bend->xBend != startX;
        EXPECT_GE(bend->xBend, wander->minXBend);
        EXPECT_LE(bend->xBend, wander->maxXBend);
        EXPECT_GE(bend->yBend, wander->minYBend);
        EXPECT_LE(bend->yBend, wander->maxYBend);
        EXPECT_GE(bend->yBias, wander->minYBias);
        EXPECT_LE(bend->yBias, wander->maxYBias);
        EXPECT_EQ(Look().yBend, bend->yBend) << "the drawn world follows";
    }
    EXPECT_TRUE(moved);
}

TEST_F(SceneryEffectsTest, WithTheCurvedWorldOffTheWorldStaysStraight) {
    // Set before Play() builds the scene, so that the world starts with the bend already switched
    // off.
    Modules::curvedWorld = 0;
    Play();
    game->Seconds(3);
    EXPECT_FALSE(game->Find("CurvedWorld")->ActiveSelf());
    EXPECT_EQ(Look().xBend, 0);
    EXPECT_EQ(Look().yBend, 0);
}

TEST_F(SceneryEffectsTest, TheSkyTurnsExceptAtTheLowestEffects) {
    struct Case {
        int reducedEffect;
        bool turns;
    };
    for (Case c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.reducedEffect);
        Modules::reducedEffect = c.reducedEffect;
        game = std::make_unique<test::GameHarness>();
        // Read from the scene just built, as each case has its own harness and the rotation must
        // be compared within one scene.
        const float before = Look().skyMaterial->rotation;
        game->Seconds(2);
        EXPECT_EQ(Look().skyMaterial->rotation != before, c.turns);
    }
}

TEST_F(SceneryEffectsTest, ATrafficLightShowsYellowOnceAndOnlyWhenItHasOne) {
    struct Case {
        bool yellow;
        std::vector<const char*> phases;
    };
    // With yellow set, it appears after the first green only: the next green, at index 4, goes
    // straight back to red. Six phases are enough to show both greens.
    const Case cases[] = {{false, {"red", "green", "red", "green", "red", "green"}},
                          {true, {"red", "green", "yellow", "red", "green", "red"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yellow);
        game = std::make_unique<test::GameHarness>();
        engine::Object* lamp = game->world().CreateObject("Lamp");
        auto* renderer = lamp->AddComponent<engine::MeshRenderer>();
        // The lamp stays inactive while the light is added and given its materials and times, so
        // it becomes active with all of them in place.
        lamp->SetActive(false);
        auto* light = lamp->AddComponent<ChangeLightFence>();
        light->lightRed = engine::Material::Named("light_red");
        light->lightGreen = engine::Material::Named("light_green");
        if (c.yellow) light->lightYellow = engine::Material::Named("light_yellow");
        // Both values equal the half second stepped in the loop below, so each sample lands one
        // phase after the last.
        light->timeChange = {0.5f, 0.5f};
        lamp->SetActive(true);
        auto name = [&] {
            if (renderer->material == light->lightRed) return "red";
            if (renderer->material == light->lightGreen) return "green";
            return renderer->material == light->lightYellow ? "yellow" : "other";
        };
        // The first phase is recorded before time advances, which is why the loop adds only five
        // more. An unexpected material reads as "other" and fails the comparison.
        std::vector<const char*> seen{name()};
        while (seen.size() < c.phases.size()) {
            game->Seconds(0.5f);
            seen.push_back(name());
        }
        for (size_t i = 0; i < seen.size(); ++i) EXPECT_STREQ(seen[i], c.phases[i]) << "phase " << i;
    }
}

TEST_F(SceneryEffectsTest, TheRunnersShadowLiesUnderItAndGoesDuringTheBonusTransition) {
    Play();
    game->Seconds(0.5f);
    auto* shadow = Modules::mainCharacter->GetComponent<ShadowFixed>();
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(shadow->Shadow(), nullptr);
    EXPECT_TRUE(shadow->Shadow()->ActiveSelf());
    // The shadow hangs under the main game container and not under the runner, so it does not
    // inherit the runner's position; the checks below show that it is kept in step.
    EXPECT_EQ(shadow->Shadow()->Parent(), Modules::containMainGame.get());
    const engine::Vec3 runner = Modules::mainCharacter->transform().Position();
    const engine::Vec3 at = shadow->Shadow()->transform().Position();
    EXPECT_NEAR(at.x, runner.x, 1e-3);
    EXPECT_NEAR(at.y, runner.y + 0.1f, 0.05f) << "0.1 above the road the runner stands on";
    Modules::statusGame = StatusGame::bonusEffect;
    // One frame is enough for the shadow to react to the changed status.
    game->Frames(1);
    EXPECT_FALSE(shadow->Shadow()->ActiveSelf());
}

}  // namespace
}  // namespace trombel
