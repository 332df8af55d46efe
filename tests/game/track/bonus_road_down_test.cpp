/*
 * Drops a ball onto a platform that carries BonusRoadDown and follows the platform's height
 * through its dip, its rise and its fall. The fixture builds a fresh world for each test, Drop
 * adds a ball on a named layer, and world.Frame moves time on in steps of 1/60 s. The layer is all
 * that differs between a ball that sets the trap off and one that just rests there.
 */
#include "game/track/bonus_road_down.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace trombel::test {
namespace {

class BonusRoadDownTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Random::Global().Seed(5);
        platform = world.CreateObject("Platform");
        platform->layer = engine::Layers::NameToLayer("Vex-Terrain");
        platform->AddComponent<engine::BoxCollider>()->size = {4, 1, 4};
        trap = platform->AddComponent<BonusRoadDown>();
        trap->parentTran = platform;
    }
    // A ball dropped onto the platform from just above.
    void Drop(const char* layer) {
        engine::Object* ball = world.CreateObject("Ball");
        ball->layer = engine::Layers::NameToLayer(layer);
        ball->transform().SetPosition({0, 1.2f, 0});
        ball->AddComponent<engine::Rigidbody>();
        ball->AddComponent<engine::SphereCollider>();
    }
    float Y() const { return platform->transform().Position().y; }
    // The product is cut to a whole number of frames, so Seconds(1) runs 60.
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) world.Frame(1.0f / 60);
    }

    engine::World world;
    engine::Object* platform = nullptr;
    BonusRoadDown* trap = nullptr;
};

TEST_F(BonusRoadDownTest, OnlyTheRunnerSetsThePlatformOff) {
    Drop("Default");
    Seconds(1);
    EXPECT_FLOAT_EQ(Y(), 0) << "anything else may rest on it";
}

TEST_F(BonusRoadDownTest, TheRunnersLandingDipsItRaisesItThenDropsItAway) {
    Drop("Vex-Hero");
    float lowest = 0;
    int frames = 0;
    for (; frames < 120 && !trap->GetStatusTrap(); ++frames) {
        world.Frame(1.0f / 60);
        lowest = std::min(lowest, Y());
    }
    ASSERT_TRUE(trap->GetStatusTrap()) << "the drop starts within two seconds";
    // One frame at 16 units/s is about 0.27 units, so the tolerance covers a phase that ends one
    // frame off.
    EXPECT_NEAR(lowest, -3.2f, 0.35f) << "16 units/s for 0.2 s";
    EXPECT_NEAR(Y(), 0, 0.35f) << "8 units/s for 0.4 s brings it back";
    Seconds(2.1f);
    EXPECT_FALSE(trap->GetStatusTrap());
    EXPECT_NEAR(Y(), -140, 3) << "70 units/s for 2 s";

    // The platform is about 140 units down by now, so it has to return to the origin before a ball
    // from y 1.2 can land on it.
    platform->SetActive(false);
    platform->transform().SetPosition({0, 0, 0});
    platform->SetActive(true);
    Drop("Vex-Hero");
    lowest = 0;
    for (int i = 0; i < 60; ++i) {
        world.Frame(1.0f / 60);
        lowest = std::min(lowest, Y());
    }
    EXPECT_LT(lowest, -1) << "the next activation arms it again";
}

}  // namespace
}  // namespace trombel::test
