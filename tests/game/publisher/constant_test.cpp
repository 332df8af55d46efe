/*
 * Drives a Constant component in a bare World: what its queries answer in and out of test mode,
 * when a video's callback is paid, and that exit asks the program to quit.
 */
#include <gtest/gtest.h>

#include "engine/app/application.h"
#include "engine/core/world.h"
#include "game/publisher/constant.h"

namespace trombel {
namespace {

TEST(Constant, WithoutThePublisherLayerQueriesAnswerTestValues) {
    engine::World world;
    auto* c = world.CreateObject("Constant")->AddComponent<Constant>();
    EXPECT_EQ(Constant::instance.get(), c);
    EXPECT_EQ(c->getChannel(), "none");
    EXPECT_EQ(c->getAge(), 18);
    EXPECT_FALSE(c->getReward());
    EXPECT_FALSE(c->getAdProj());
    EXPECT_EQ(c->getPlan(), 0);

    c->isTest = false;
    EXPECT_EQ(c->getChannel(), "xiaomi") << "off the device, the cached field";
    EXPECT_EQ(c->getAge(), 8);
}

TEST(Constant, OpenVideoPaysAtOnceAndOnlyTheLatestCallback) {
    engine::World world;
    auto* c = world.CreateObject("Constant")->AddComponent<Constant>();
    int paid = 0;
    c->openVideo([&] { ++paid; });
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(c->rewardEvent.size(), 1u);
    // The new callback replaces the old one: paid goes from 1 to 11, where running both would give
    // 12.
    c->openVideo([&] { paid += 10; });
    EXPECT_EQ(paid, 11);
}

TEST(Constant, ExitQuitsTheProgram) {
    engine::World world;
    auto* c = world.CreateObject("Constant")->AddComponent<Constant>();
    c->exit();
    EXPECT_TRUE(engine::Application::QuitRequested());
    // The quit request is static, so it is reset for the tests that follow.
    engine::Application::ResetQuit();
}

}  // namespace
}  // namespace trombel
