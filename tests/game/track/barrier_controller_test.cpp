/*
 * Places obstacles by hand in a bare world and checks when they show, drive, light up and hide.
 * CallStart makes the decision to show, and the fixed ticks afterwards do the rest for an obstacle
 * that was started. Distances run along z from a runner at 0, and several of them count from the
 * near end, which is z minus half the length. The obstacles depend on the game status, speed and
 * runner held in Modules, so the fixture sets these before each test.
 */
#include "game/track/barrier_controller.h"

#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/modules.h"

namespace trombel::test {
namespace {

class BarrierControllerTest : public ::testing::Test {
protected:
    // A little over one step, so that rounding never owes two in a frame.
    static constexpr float kFixedStep = 0.021f;

    // The reset comes first so that it cannot undo the values set after it. The fixed seed makes
    // the chance rolls the same in every run.
    void SetUp() override {
        Modules::ResetGame();
        Modules::gameGuide = "NO";
        Modules::statusGame = StatusGame::play;
        Modules::speedGame = 0.78f;
        runner = world.CreateObject("Runner");
        Modules::mainCharacter = runner;
        engine::Random::Global().Seed(3);
    }
    // The runner belongs to this fixture's world, so the global pointer is cleared before that
    // world is destroyed.
    void TearDown() override {
        Modules::mainCharacter = nullptr;
        Modules::useRocket = false;
        Modules::statusGame = StatusGame::menu;
    }
    // The world owns the obstacle; the reference lasts until it is destroyed there. With the
    // default length of 4, the near end is 2 in front of z.
    BarrierController& Barrier(float z, float length = 4, float x = 0) {
        engine::Object* o = world.CreateObject("Barrier");
        o->transform().SetPosition({x, 0, z});
        auto* b = o->AddComponent<BarrierController>();
        b->lengthBarrier = length;
        return *b;
    }
    // One fixed tick per frame.
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFixedStep);
    }
    float Z(const BarrierController& b) { return b.object().transform().Position().z; }

    engine::World world;
    engine::Object* runner = nullptr;
};

TEST_F(BarrierControllerTest, AFailedChanceRollShowsTheAlternativeAndItsChildrenInstead) {
    BarrierController& always = Barrier(50);
    always.CallStart();
    EXPECT_TRUE(always.object().ActiveSelf());
    EXPECT_TRUE(always.startNow);

    BarrierController& never = Barrier(50);
    never.percentShow = 0;
    engine::Object* other = world.CreateObject("Other");
    engine::Object* child = world.CreateObject("Coin", other);
    // Both are hidden by their own flags. Showing the parent would not set the child's flag, so
    // the child has to be switched on separately.
    other->SetActive(false);
    child->SetActive(false);
    never.objectOther = other;
    // A chance of 0 must fail on every roll, so it is tried repeatedly, with the obstacle shown
    // again before each try.
    for (int i = 0; i < 20; ++i) {
        never.object().SetActive(true);
        never.CallStart();
        ASSERT_FALSE(never.object().ActiveSelf());
        ASSERT_FALSE(never.startNow);
        ASSERT_TRUE(other->ActiveSelf() && child->ActiveSelf());
    }

    BarrierController& alternative = Barrier(60);
    alternative.object().SetActive(false);
    never.objectOther = &alternative.object();
    never.CallStart();
    EXPECT_TRUE(alternative.object().ActiveSelf());
    EXPECT_TRUE(alternative.startNow) << "an alternative obstacle is started through its own controller";
}

TEST_F(BarrierControllerTest, AtARunStartNothingWhoseNearEndIsWithinThirtyShows) {
    struct Case {
        StatusGame status;
        float z;
        bool shown;
    };
    // Length 4: the near end is z - 2.
    for (Case c : {Case{StatusGame::start, 32.1f, true}, Case{StatusGame::start, 32, false},
                   Case{StatusGame::menu, 10, false}, Case{StatusGame::flyScene, 20, false},
                   Case{StatusGame::play, 10, true}, Case{StatusGame::over, 80, false}}) {
        SCOPED_TRACE(c.z);
        Modules::statusGame = c.status;
        BarrierController& b = Barrier(c.z);
        b.CallStart();
        EXPECT_EQ(b.object().ActiveSelf(), c.shown);
    }
}

TEST_F(BarrierControllerTest, AJetpackHidesObstaclesOfLengthThreeAndKeepsLongerOnes) {
    Modules::useRocket = true;
    // Both stand at the same distance during play, so only the length can make the difference: 3
    // is hidden and 3.5 is kept.
    BarrierController& shortOne = Barrier(60, 3);
    BarrierController& longOne = Barrier(60, 3.5f);
    shortOne.CallStart();
    longOne.CallStart();
    EXPECT_FALSE(shortOne.object().ActiveSelf());
    EXPECT_TRUE(longOne.object().ActiveSelf());
}

TEST_F(BarrierControllerTest, AVehicleWaitsUntilItsNearEndIsWithinAHundredThenDrivesEachFixedTick) {
    // Length 10 puts the near end 5 in front of z, so at 150 it is 145 away and the vehicle has to
    // wait.
    BarrierController& car = Barrier(150, 10);
    car.speedMove = -1;
    car.CallStart();
    // The world carries it toward the runner; it stands still until its near end reaches 100.
    auto carry = [&](float dz) {
        engine::Vec3 p = car.object().transform().Position();
        car.object().transform().SetPosition({p.x, p.y, p.z + dz});
    };
    Ticks(5);
    EXPECT_FLOAT_EQ(Z(car), 150);
    carry(-44.9f);
    Ticks(1);
    EXPECT_NEAR(Z(car), 105.1f, 1e-4) << "near end 100.1 is not yet within";
    // Takes z to 104.9 and the near end to 99.9. The vehicle starts within that same tick, so one
    // step of 0.78 is already gone.
    carry(-0.2f);
    Ticks(1);
    EXPECT_NEAR(Z(car), 104.9f - 0.78f, 1e-4);
    Ticks(10);
    // Eleven steps in all: the first one and these ten. The tolerance is wider because rounding
    // adds up over the steps.
    EXPECT_NEAR(Z(car), 104.9f - 11 * 0.78f, 1e-3);
    Modules::statusGame = StatusGame::pause;
    Ticks(10);
    EXPECT_NEAR(Z(car), 104.9f - 11 * 0.78f, 1e-3) << "it stops while the game is not in play";
}

TEST_F(BarrierControllerTest, APassedObstacleHidesWellBehindTheRunner) {
    BarrierController& b = Barrier(-10, 4);
    b.farMoreHide = 2;
    b.CallStart();
    Ticks(1);
    EXPECT_TRUE(b.object().ActiveSelf()) << "near end -12 is not beyond -4 - 10 - 2";
    // The limit is -16: the length 4, a fixed 10 and the extra 2. At z -14.1 the near end is at
    // -16.1, just beyond it.
    b.object().transform().SetPosition({0, 0, -14.1f});
    Ticks(1);
    EXPECT_FALSE(b.object().ActiveSelf());
    EXPECT_FALSE(b.startNow);
}

TEST_F(BarrierControllerTest, TheHornSoundsOnlyForARunnerInOrBesideTheLaneAndIsDecidedOnce) {
    struct Case {
        float runnerX;
        bool lit;
    };
    // The obstacle is in the lane at 0. A runner 4.9 to the side still counts, while one at 5 does
    // not.
    for (Case c : {Case{0, true}, Case{4.9f, true}, Case{5, false}, Case{-10, false}}) {
        SCOPED_TRACE(c.runnerX);
        runner->transform().SetPosition({c.runnerX, 0, 0});
        BarrierController& car = Barrier(71, 4);
        // The lights are what the test watches; the sound itself is not checked.
        engine::Object* lights = world.CreateObject("Lights", &car.object());
        car.listLights = lights;
        car.speedMove = -1;
        car.CallStart();
        EXPECT_FALSE(lights->ActiveSelf()) << "off at the start";
        Ticks(1);
        EXPECT_FALSE(lights->ActiveSelf()) << "z 70.22 is still beyond 70";
        // The second step brings z to 69.44, the first position within 70, and the decision falls
        // there.
        Ticks(1);
        EXPECT_EQ(lights->ActiveSelf(), c.lit);
        // Moves the runner into the obstacle's own lane after the decision, so the cases that
        // stayed dark would light up if it were taken again.
        runner->transform().SetPosition({0, 0, 0});
        Ticks(3);
        EXPECT_EQ(lights->ActiveSelf(), c.lit) << "a later lane change does not retake the decision";
        // Removes the vehicle and its lights, so the next case does not run with this one still
        // driving.
        world.Destroy(&car.object());
    }
}

}  // namespace
}  // namespace trombel::test
