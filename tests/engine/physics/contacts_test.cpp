/*
 * Checks which contact and trigger events reach which objects, how often, and when a pair ends.
 * EventLog notes each event as text such as "begin floor", and the tests compare whole lists, so a
 * repeated or extra event fails as surely as a lost one. Slide and Remover act from inside the
 * simulation, one in each fixed update and the other while a contact is being delivered.
 */
#include "physics_fixture.h"

namespace physics_test {

ENGINE_REGISTER_COMPONENT(EventLog)

namespace {

using engine::Vec3;

// Keeps its body sliding along +x at a set speed.
class Slide : public engine::Component {
    ENGINE_COMPONENT(Slide)
public:
    float speed = 0;
    // Expects a Rigidbody on the same object. Setting x anew in each fixed update makes up for
    // friction, and y is left alone so that the body can still fall.
    void FixedUpdate() override {
        auto* body = object().GetComponent<engine::Rigidbody>();
        body->velocity.x = speed;
    }
};
ENGINE_REGISTER_COMPONENT(Slide)

// Deactivates (or destroys) the other object when a contact begins.
class Remover : public engine::Component {
    ENGINE_COMPONENT(Remover)
public:
    bool destroy = false;
    void OnContactBegin(const engine::Contact& c) override {
        if (destroy)
            world().Destroy(c.otherObject);
        else
            c.otherObject->SetActive(false);
    }
};
ENGINE_REGISTER_COMPONENT(Remover)

TEST_F(PhysicsTest, DroppedBoxTouchesTheFloorsTopFaceOnceAndComesToRest) {
    engine::Object* floor = Floor();
    auto* floorLog = floor->AddComponent<EventLog>();
    engine::Rigidbody* crate = Crate(3);
    auto* log = crate->object().AddComponent<EventLog>();

    // Three seconds: the fall of 3 units takes about 0.8 s, and the rest gives a bouncing or
    // flickering contact time to show up as extra events.
    Steps(150);

    ASSERT_EQ(log->events, std::vector<std::string>{"begin floor"});
    ASSERT_EQ(floorLog->events, std::vector<std::string>{"begin crate"});
    const engine::Contact& c = log->begins[0];
    EXPECT_EQ(&c.other->object(), floor);
    EXPECT_EQ(&c.self->object(), &crate->object());
    ASSERT_FALSE(c.points.empty());
    for (const engine::ContactPoint& p : c.points) {
        EXPECT_NEAR(p.point.y, 0, 0.05f);
        // Half the crate's width plus 0.05 of tolerance.
        EXPECT_LE(std::fabs(p.point.x), 0.55f);
        EXPECT_LE(std::fabs(p.point.z), 0.55f);
        EXPECT_NEAR(p.normal.y, 1, 1e-3f);  // from the floor toward the crate
    }
    // The floor gets the same contact from its own side, so the normal points the other way.
    EXPECT_NEAR(floorLog->begins[0].points[0].normal.y, -1, 1e-3f);
    EXPECT_NEAR(crate->transform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate->velocity.Length(), 0, 1e-3f);
}

TEST_F(PhysicsTest, SlidingOffTheFloorsEdgeEndsTheContact) {
    Floor();
    engine::Rigidbody* crate = Crate(0.2f);
    auto* log = crate->object().AddComponent<EventLog>();
    Steps(30);
    ASSERT_EQ(log->events, std::vector<std::string>{"begin floor"});

    crate->object().AddComponent<Slide>()->speed = 4;
    Steps(150);

    EXPECT_EQ(log->events, (std::vector<std::string>{"begin floor", "end floor"}));
    EXPECT_LT(crate->transform().Position().y, -1);
}

TEST_F(PhysicsTest, BodyMovedThroughATriggerEntersAndExitsOnce) {
    engine::Object* gate = Make("gate", {0, 0, 0});
    Box(gate, {1, 1, 1}, true);
    auto* gateLog = gate->AddComponent<EventLog>();
    // Kinematic and moved by its transform, as the runner is during a flight.
    engine::Object* mover = Make("mover", {-4, 0, 0});
    Box(mover, {0.5f, 0.5f, 0.5f});
    mover->AddComponent<engine::Rigidbody>()->isKinematic = true;
    auto* moverLog = mover->AddComponent<EventLog>();

    // Goes from x = -4 to 4. The boxes overlap while the centres are less than 0.5 + 0.25 apart,
    // which holds at -0.5, 0 and 0.5, so three steps inside must still give one enter.
    for (int i = 0; i < 16; ++i) {
        mover->transform().Translate({0.5f, 0, 0});
        Steps(1);
    }

    EXPECT_EQ(gateLog->events, (std::vector<std::string>{"enter mover", "exit mover"}));
    EXPECT_EQ(moverLog->events, (std::vector<std::string>{"enter gate", "exit gate"}));
}

TEST_F(PhysicsTest, ContactOnAChildColliderReachesTheBodysObject) {
    Floor();
    engine::Object* runner = Make("runner", {0, 2, 0});
    auto* body = runner->AddComponent<engine::Rigidbody>();
    body->constraints = engine::Rigidbody::kFreezeRotation;
    auto* runnerLog = runner->AddComponent<EventLog>();
    engine::Object* part = Make("myCollider", {0, 0.5f, 0}, runner);
    auto* capsule = part->AddComponent<engine::CapsuleCollider>();
    auto* partLog = part->AddComponent<EventLog>();

    Steps(100);

    EXPECT_EQ(runnerLog->events, std::vector<std::string>{"begin floor"});
    EXPECT_EQ(partLog->events, std::vector<std::string>{"begin floor"});
    // Both objects hear the event, but self names the collider that was touched, not the body's
    // object.
    EXPECT_EQ(runnerLog->begins[0].self, capsule);
    EXPECT_EQ(capsule->AttachedRigidbody(), body);
    // The capsule (height 2) rests on the floor: its centre 1 above it, the body 0.5 below that.
    EXPECT_NEAR(runner->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, MovingStaticColliderWakesASleepingBodyItRunsInto) {
    Floor();
    engine::Rigidbody* crate = Crate(0);
    auto* log = crate->object().AddComponent<EventLog>();
    Steps(10);
    crate->Sleep();
    engine::Object* barrier = Make("barrier", {0, 0.5f, 6});
    Box(barrier, Vec3::One());
    // The barrier has no body and is moved by its transform alone. The boxes meet once the centres
    // are less than 1 apart, at step 17, where z = 6 - 5.1 = 0.9.
    for (int i = 0; i < 20; ++i) {
        barrier->transform().Translate({0, 0, -0.3f});
        Steps(1);
    }
    EXPECT_EQ(log->events, (std::vector<std::string>{"begin floor", "begin barrier"}));
    EXPECT_FALSE(crate->IsSleeping());
}

TEST_F(PhysicsTest, StaticCollidersNeverMeetEachOther) {
    engine::Object* a = Make("a", {0, 0, 0});
    Box(a, Vec3::One());
    auto* log = a->AddComponent<EventLog>();
    engine::Object* b = Make("b", {0.2f, 0, 0});
    Box(b, Vec3::One(), true);
    Steps(3);
    EXPECT_TRUE(log->events.empty());
    // The overlap is not even kept as a pair, though one of the two is a trigger.
    EXPECT_EQ(physics().PairCount(), 0u);
}

TEST_F(PhysicsTest, IgnoredLayerPairFallsThroughWithoutEvents) {
    // Set on the class and not on this test's world, so it uses layer names that no other test
    // here uses.
    engine::Physics::IgnoreLayerCollision("Vex-Hero", "Vex-Terrain");
    Floor("Vex-Terrain");
    engine::Rigidbody* crate = Crate(0.5f);
    crate->object().layer = engine::Layers::NameToLayer("Vex-Hero");
    auto* log = crate->object().AddComponent<EventLog>();
    Steps(50);
    EXPECT_TRUE(log->events.empty());
    EXPECT_LT(crate->transform().Position().y, -1);
}

// A handler that removes the other object mid-delivery: the removed one hears nothing more, no pair is
// left behind, and it starts afresh when it comes back.
class RemovalDuringDelivery : public PhysicsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RemovalDuringDelivery, LeavesNoStalePairs) {
    // False deactivates the crate, true destroys it.
    bool destroy = GetParam();
    engine::Object* floor = Floor();
    // The floor hears first: it was registered first.
    floor->AddComponent<Remover>()->destroy = destroy;
    // The gap is so small that two steps of falling, 0.0118, close it, so the contact falls within
    // the five steps below.
    engine::Rigidbody* crate = Crate(0.01f);
    // Lives outside the crate, because log is gone with the crate when that is destroyed and could
    // not be read afterwards.
    std::vector<std::string> heard;
    auto* log = crate->object().AddComponent<EventLog>();
    log->sink = &heard;
    // Tells whether the object still exists, which a plain pointer could not.
    engine::Ref<engine::Object> crateObject(&crate->object());
    Steps(5);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(physics().PairCount(), 0u);
    EXPECT_EQ(physics().BodyCount(), 0u);
    EXPECT_EQ(bool(crateObject), !destroy);
    if (destroy) return;

    // Must come before the crate is switched on again, or the new contact would remove it once
    // more.
    floor->GetComponent<Remover>()->SetEnabled(false);
    crate->object().SetActive(true);
    Steps(5);
    // The one entry is from the second meeting, since the first was cut off before the crate heard
    // of it.
    EXPECT_EQ(log->events, std::vector<std::string>{"begin floor"});
    EXPECT_EQ(physics().PairCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(DeactivateOrDestroy, RemovalDuringDelivery, ::testing::Bool());

}  // namespace
}  // namespace physics_test
