/*
 * Steps the count-up effect of EffectUpScore one frame at a time and checks the number, the font
 * size and the colour. Both tests make a physics step as long as a frame, so Frames(5) means five
 * steps, and let one frame pass before StartEffect.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/ui_text.h"
#include "game/flow/effect_up_score.h"
#include "support/game_harness.h"

namespace trombel::test {
namespace {

TEST(EffectUpScore, TheNumberPassesTheScoreAtStep10OvershootsAt11AndSettlesAt12) {
    GameHarness game;
    // One physics step per frame, so that each frame is one step of the effect.
    game.world().time().fixedDeltaTime = 1.0f / GameHarness::kFramesPerSecond;
    engine::Object* o = game.world().CreateObject("Count");
    auto* text = o->AddComponent<engine::UiText>();
    text->fontSize = 40;
    text->color = {0, 0, 1, 1};
    auto* effect = o->AddComponent<EffectUpScore>();
    game.Frames(1);
    ASSERT_EQ(effect->timeHalfEffect, 5);

    effect->StartEffect(1001);
    std::vector<std::string> shown;
    std::vector<int> sizes;
    // Entry i holds step i + 1. Each step adds 1001 / 10 = 100.1: step 5 shows 500.5, step 10 the
    // full 1001 and step 11 one share more, 1101.1.
    for (int step = 1; step <= 13; ++step) {
        game.Frames(1);
        shown.push_back(text->text);
        sizes.push_back(text->fontSize);
    }
    EXPECT_EQ(shown[0], "100") << "100.1 rounded";
    EXPECT_EQ(shown[4], "500") << "500.5: the half goes to the even neighbour";
    EXPECT_EQ(shown[9], "1001");
    EXPECT_EQ(shown[10], "1101");
    EXPECT_EQ(shown[11], "1001");
    EXPECT_EQ(shown[12], "1001") << "it stays";
    EXPECT_EQ(sizes[4], 45) << "the peak of the pulse";
    EXPECT_EQ(sizes[5], 45);
    EXPECT_EQ(sizes[10], 40);
    EXPECT_EQ(sizes[11], 40);
    EXPECT_FALSE(effect->mesEffect);
    // The text gets back the blue it had before the effect.
    EXPECT_EQ(text->color, (engine::Color{0, 0, 1, 1}));
}

TEST(EffectUpScore, ThePulseReachesTheEffectColourAtItsPeak) {
    GameHarness game;
    game.world().time().fixedDeltaTime = 1.0f / GameHarness::kFramesPerSecond;
    engine::Object* o = game.world().CreateObject("Count");
    auto* text = o->AddComponent<engine::UiText>();
    text->color = engine::Color::White();
    auto* effect = o->AddComponent<EffectUpScore>();
    game.Frames(1);
    effect->StartEffect(10);
    // Five steps are the timeHalfEffect checked in the test above, so this is the peak.
    game.Frames(5);
    EXPECT_NEAR(text->color.r, 1, 1e-5f);
    EXPECT_NEAR(text->color.g, 0.92f, 1e-5f);
    EXPECT_NEAR(text->color.b, 0.016f, 1e-5f);
}

}  // namespace
}  // namespace trombel::test
