/*
 * Steps a small physics world and checks how a body moves under gravity, forces, sleep, kinematic
 * mode and frozen rotation, and how colliders join and leave it. The bodies, the floor and the
 * stepping come from the fixture. The expected numbers rest on a step of 0.02 s and on a crate
 * whose centre lies 0.5 above the height it is given.
 */
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Vec3;

TEST_F(PhysicsTest, BodyFallsWithEarthGravity) {
    engine::Rigidbody* crate = Crate(100);
    // 50 steps of 0.02 s make one second. The drop is 9.81 * 0.0004 * 1275 = 5.003, a little more
    // than the 4.905 of the exact formula.
    Steps(50);
    EXPECT_NEAR(crate->velocity.y, -9.81f, 0.01f);
    // Semi-implicit Euler: the drop after n steps of h is g h^2 n (n + 1) / 2.
    EXPECT_NEAR(crate->transform().Position().y, 100.5f - 9.81f * 0.0004f * 50 * 51 / 2, 0.01f);
}

TEST_F(PhysicsTest, VelocityChangeGivesItsSpeedAtOnce) {
    Floor();
    engine::Rigidbody* crate = Crate(5);
    Steps(1);
    // Clears the speed gained in the first step, so that the force alone decides the velocity
    // compared below.
    crate->velocity = Vec3::Zero();
    crate->AddForce({0, -10.92f, 0}, engine::ForceMode::velocityChange);
    EXPECT_EQ(crate->velocity, Vec3(0, -10.92f, 0));
    float y = crate->transform().Position().y;
    // Gravity is added before the move: the speed becomes 10.92 + 0.196 = 11.116 downward, and the
    // body drops 0.222 at that new speed.
    Steps(1);
    EXPECT_NEAR(crate->velocity.y, -10.92f - 9.81f * 0.02f, 1e-4f);
    EXPECT_NEAR(crate->transform().Position().y, y + crate->velocity.y * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, GravityOffKeepsTheBodyWhereItIs) {
    engine::Rigidbody* crate = Crate(5);
    crate->useGravity = false;
    Steps(20);
    EXPECT_NEAR(crate->transform().Position().y, 5.5f, 1e-5f);
    crate->useGravity = true;
    Steps(20);
    EXPECT_LT(crate->transform().Position().y, 5);
}

TEST_F(PhysicsTest, SleepingBodyStaysUntilWokenOrMoved) {
    engine::Rigidbody* crate = Crate(5);
    Steps(1);
    crate->Sleep();
    EXPECT_TRUE(crate->IsSleeping());
    float y = crate->transform().Position().y;
    Steps(20);
    EXPECT_EQ(crate->transform().Position().y, y);
    EXPECT_TRUE(crate->IsSleeping());

    crate->WakeUp();
    Steps(5);
    EXPECT_FALSE(crate->IsSleeping());
    EXPECT_LT(crate->transform().Position().y, y);

    crate->Sleep();
    // No WakeUp here: setting the position has to wake the body by itself.
    crate->transform().SetPosition({0, 20, 0});
    Steps(5);
    EXPECT_FALSE(crate->IsSleeping());
    EXPECT_LT(crate->transform().Position().y, 20);
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndPushesNothing) {
    Floor();
    engine::Rigidbody* crate = Crate(3);
    crate->isKinematic = true;
    auto* log = crate->object().AddComponent<EventLog>();
    Steps(20);
    EXPECT_NEAR(crate->transform().Position().y, 3.5f, 1e-5f);
    crate->transform().SetPosition({0, 0.4f, 0});  // sunk into the floor: no contact for a kinematic body
    Steps(2);
    EXPECT_NEAR(crate->transform().Position().y, 0.4f, 1e-5f);
    EXPECT_TRUE(log->events.empty());

    crate->isKinematic = false;  // dynamic again: the floor pushes it out and the contact begins
    Steps(30);
    EXPECT_EQ(log->events, std::vector<std::string>{"begin floor"});
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, FrozenRotationKeepsAnOffCentreHitBodyUpright) {
    Floor();
    // Landing off balance would tip a body that is free to turn. The rotation is compared exactly,
    // so not even a small tilt passes.
    engine::Rigidbody* crate = Crate(1, {4.8f, 0, 0});  // lands half over the edge
    Steps(60);
    EXPECT_EQ(crate->transform().Rotation(), engine::Quat::Identity());
}

TEST_F(PhysicsTest, RemovingTheBodyLeavesItsColliderStatic) {
    engine::Rigidbody* crate = Crate(5);
    // Kept because crate must not be used once the body is destroyed, while its object lives on.
    engine::Object& o = crate->object();
    Steps(5);
    world.Destroy(crate);
    world.Frame(0.02f);
    // Read after the frame, so movement within that frame is not held against the collider.
    float y = o.transform().Position().y;
    Steps(10);
    EXPECT_EQ(o.transform().Position().y, y);
    EXPECT_EQ(physics().BodyCount(), 0u);
    EXPECT_EQ(physics().FreeColliderCount(), 1u);
    auto hit = physics().Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &o);
    EXPECT_EQ(hit->rigidbody, nullptr);
}

TEST_F(PhysicsTest, BodyAddedAfterItsCollidersTakesThemIn) {
    Floor();
    engine::Object* runner = Make("runner", {0, 3, 0});
    engine::Object* part = Make("part", {0, 0, 0}, runner);
    engine::BoxCollider* box = Box(part, Vec3::One());
    EXPECT_EQ(box->AttachedRigidbody(), nullptr);
    // The box sits on a child object and was free until now; the new body must look below its own
    // object to find it.
    auto* body = runner->AddComponent<engine::Rigidbody>();
    EXPECT_EQ(box->AttachedRigidbody(), body);
    EXPECT_EQ(physics().FreeColliderCount(), 1u);  // the floor alone
    Steps(100);
    EXPECT_NEAR(runner->transform().Position().y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace physics_test
