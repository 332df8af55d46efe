// Bodies that move far in one step, colliders moved by their transforms, and poses shown between steps.
#include <algorithm>
#include <cmath>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Vec3;

class FastMotionTest : public PhysicsTest {
protected:
    // A runner's body: a 2-unit box above its origin, moving only up and down.
    engine::Rigidbody* Runner(Vec3 at) {
        engine::Object* o = Make("runner", at);
        engine::Object* part = Make("part", {0, 1, 0}, o);
        Box(part, {0.9f, 2, 0.8f});
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->constraints = engine::Rigidbody::kFreezeRotation | engine::Rigidbody::kFreezePositionX |
                            engine::Rigidbody::kFreezePositionZ;
        return body;
    }
    float Y(engine::Rigidbody* b) { return b->transform().Position().y; }
};

TEST_F(FastMotionTest, AFallAtAnySpeedStopsOnAOneUnitFloorWithoutSinkingIntoIt) {
    for (float speed : {11.0f, 31.0f, 60.0f, 150.0f}) {
        SCOPED_TRACE(speed);
        engine::Object* floor = Floor();
        engine::Rigidbody* runner = Runner({0, 4, 0});
        Steps(1);
        runner->AddForce({0, -speed, 0}, engine::ForceMode::velocityChange);
        float lowest = Y(runner);
        for (int i = 0; i < 50; ++i) {
            Steps(1);
            lowest = std::min(lowest, Y(runner));
        }
        EXPECT_GT(lowest, -0.03f) << "through or into the floor";
        EXPECT_NEAR(Y(runner), 0, 0.03f) << "standing on it";
        world.Destroy(floor);
        world.Destroy(&runner->object());
        Steps(1);
    }
}

TEST_F(FastMotionTest, AMovingRampLiftsABodyAtTheRampsOwnRate) {
    // A 1 in 2 ramp coming at the body: the body must rise at half the ramp's speed, carried by the
    // contact rather than pushed out of an overlap after it.
    for (float speed : {28.0f, 31.0f, 54.0f}) {
        SCOPED_TRACE(speed);
        engine::Object* floor = Floor();
        floor->transform().SetLocalScale({1, 1, 40});
        engine::Rigidbody* runner = Runner({0, 0, 0});
        engine::Object* ramp = Make("ramp", {0, 0, 8});
        ramp->transform().SetRotation(engine::Quat::Euler(-26.565f, 0, 0));
        Box(ramp, {3, 0.2f, 12});
        Steps(5);
        float rate = 0;
        for (int i = 0; i < 200 && rate == 0; ++i) {
            Vec3 p = ramp->transform().Position();
            ramp->transform().SetPosition({p.x, p.y, p.z - speed * 0.02f});
            Steps(1);
            // Once well on the ramp, away from its foot.
            if (Y(runner) > 1) rate = runner->velocity.y;
        }
        EXPECT_NEAR(rate, 0.5f * speed, 0.2f * speed);
        world.Destroy(floor);
        world.Destroy(ramp);
        world.Destroy(&runner->object());
        Steps(1);
    }
}

TEST_F(FastMotionTest, AnInterpolatedBodyMovesInEveryFrameBetweenItsSteps) {
    Floor();
    engine::Rigidbody* smooth = Runner({0, 30, 0});
    smooth->interpolate = true;
    engine::Rigidbody* stepped = Runner({3, 30, 0});
    // Under way first: at rest it has nothing to show between steps.
    for (int i = 0; i < 3; ++i) world.Frame(1.0f / 60);
    int stillSmooth = 0, stillStepped = 0;
    float ys = Y(smooth), yp = Y(stepped);
    for (int i = 0; i < 60; ++i) {
        world.Frame(1.0f / 60);
        if (Y(smooth) >= ys) ++stillSmooth;
        if (Y(stepped) >= yp) ++stillStepped;
        ys = Y(smooth);
        yp = Y(stepped);
        // Never ahead of the body it shows.
        EXPECT_GE(ys, yp - 1e-4f);
    }
    EXPECT_EQ(stillSmooth, 0) << "a frame without a step still shows the fall going on";
    EXPECT_GT(stillStepped, 5) << "without interpolation, frames without a step stand still";
}

TEST_F(FastMotionTest, MovingAnInterpolatedBodyByHandMovesItByAsMuch) {
    engine::Rigidbody* moved = Runner({0, 30, 0});
    engine::Rigidbody* twin = Runner({5, 30, 0});
    moved->interpolate = twin->interpolate = true;
    for (int i = 0; i < 40; ++i) {
        world.Frame(1.0f / 60);
        // A lane change by hand, between steps: the fall goes on as if nothing had happened.
        Vec3 p = moved->transform().Position();
        moved->transform().SetPosition({p.x - 0.1f, p.y, p.z});
    }
    world.Frame(1.0f / 60);
    EXPECT_NEAR(Y(moved), Y(twin), 1e-3f);
    EXPECT_NEAR(moved->transform().Position().x, -4, 1e-3f);
}

}  // namespace
}  // namespace physics_test
