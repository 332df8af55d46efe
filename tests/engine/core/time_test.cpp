/*
 * Pins down the numeric ground rules that game code relies on: how frame time turns into fixed
 * ticks, how halves round, what random ranges include, and how angles and damping behave. The
 * clock tests count FixedUpdate calls on one component while a world is stepped; the others call
 * the maths and random functions directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace {

class FixedCounter : public engine::Component {
    ENGINE_COMPONENT(FixedCounter)
public:
    int ticks = 0;
    void FixedUpdate() override { ++ticks; }
};
ENGINE_REGISTER_COMPONENT(FixedCounter)

TEST(FixedStep, OneSecondOfGameTimeGivesFiftyFixedTicks) {
    engine::World world;
    auto* c = world.CreateObject("o")->AddComponent<FixedCounter>();
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    // Frames of 1/60 s do not line up with the 0.02 s step, so the remainder has to carry over
    // from frame to frame: 1.0 / 0.02 = 50.
    EXPECT_EQ(c->ticks, 50);
    EXPECT_NEAR(world.time().time, 1.0, 1e-5);
}

TEST(FixedStep, TimeScaleZeroStopsFixedTicksAndGameTime) {
    engine::World world;
    auto* c = world.CreateObject("o")->AddComponent<FixedCounter>();
    world.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(c->ticks, 0);
    // Exact equality holds here because each frame adds zero, while the unscaled clock sums
    // rounded floats and needs a tolerance.
    EXPECT_EQ(world.time().time, 0.0);
    EXPECT_NEAR(world.time().unscaledTime, 1.0, 1e-5);
}

TEST(FixedStep, ALongFrameOwesAtMostAThirdOfASecond) {
    engine::World world;
    auto* c = world.CreateObject("o")->AddComponent<FixedCounter>();
    world.Frame(5.0f);
    EXPECT_EQ(c->ticks, 16);  // 0.333 s / 0.02 s
}

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float value;
        int expected;
    };
    for (Case c : {Case{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {-0.5f, 0}, {3.5f, 4}, {2.4f, 2}, {2.6f, 3}})
        EXPECT_EQ(engine::RoundToInt(c.value), c.expected) << c.value;
}

TEST(Random, SameSeedSameDraws) {
    engine::Random a(42), b(42), c(43);
    std::vector<int> da, db, dc;
    for (int i = 0; i < 20; ++i) {
        da.push_back(a.Range(0, 1000));
        db.push_back(b.Range(0, 1000));
        dc.push_back(c.Range(0, 1000));
    }
    // Equal seeds must agree draw by draw, so the whole sequences are compared and not just the
    // first values.
    EXPECT_EQ(da, db);
    EXPECT_NE(da, dc);
}

TEST(Random, IntegerDrawsExcludeTheUpperBoundFloatDrawsIncludeBothEnds) {
    engine::Random r(7);
    bool sawZero = false, sawTwo = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawZero |= v == 0;
        sawTwo |= v == 2;
        float f = r.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawZero && sawTwo);
    // An empty integer range gives its lower bound, although the upper one is otherwise excluded.
    EXPECT_EQ(r.Range(5, 5), 5);
}

TEST(Math, EulerAnglesRoundTripInTheEnginesOrder) {
    // Angles come back within 0 to 360: 270 must not return as -90, nor 350 as -10.
    for (engine::Vec3 e : {engine::Vec3{10, 20, 30}, engine::Vec3{0, 270, 0}, engine::Vec3{350, 45, 5}}) {
        engine::Vec3 back = engine::Quat::Euler(e).EulerAngles();
        EXPECT_NEAR(back.x, e.x, 1e-3);
        EXPECT_NEAR(back.y, e.y, 1e-3);
        EXPECT_NEAR(back.z, e.z, 1e-3);
    }
    // A positive turn about +y takes forward (+z) to the right (+x).
    engine::Vec3 f = engine::Quat::Euler(0, 90, 0) * engine::Vec3::Forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    EXPECT_NEAR(f.z, 0, 1e-5);
}

TEST(Math, SmoothDampReachesItsTargetWithoutOvershoot) {
    float v = 0, x = 0;
    float highest = 0;
    for (int i = 0; i < 300; ++i) {
        // The speed in v is handed back in on each call, so the steps form one continuous motion.
        // 300 of them cover 5 s against a smoothing time of 0.3 s.
        x = engine::SmoothDamp(x, 10, v, 0.3f, 1.0f / 60);
        highest = std::max(highest, x);
    }
    EXPECT_NEAR(x, 10, 1e-3);
    EXPECT_LE(highest, 10.0f);
}

}  // namespace
