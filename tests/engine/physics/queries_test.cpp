/*
 * Casts rays and sphere overlaps into small worlds built with PhysicsTest's helpers and checks
 * which collider, object, body and point come back under layer masks, length limits and trigger
 * flags. The later tests move, rescale, disable or destroy objects and query again, to see that
 * the physics world keeps up with the object tree. Frames are stepped only in the moving-parent
 * and rescaling tests, so elsewhere a change has to show in the very next query.
 */
#include "physics_fixture.h"

#include <algorithm>

namespace physics_test {
namespace {

using engine::Vec3;

// Each fixed tick, looks for its collider where it put it in the previous tick, then moves it 1 further.
class TrackMover : public engine::Component {
    ENGINE_COMPONENT(TrackMover)
public:
    std::vector<float> hitAtNewPlace;  // x of each hit
    int missesAtOldPlace = 0;
    void FixedUpdate() override {
        float x = transform().Position().x;
        // On tick n the object stands at x = n, where the previous tick's move put it. The first
        // ray needs the collider at x and the second needs it gone from x - 1, so a collider
        // lagging one tick behind fails both. The move comes last, which leaves its effect to be
        // measured on the next tick.
        if (auto hit = engine::Physics::Raycast(world(), {x, 10, 0}, {0, -1, 0})) hitAtNewPlace.push_back(hit->point.x);
        if (!engine::Physics::Raycast(world(), {x - 1, 10, 0}, {0, -1, 0})) ++missesAtOldPlace;
        transform().Translate({1, 0, 0});
    }
};
ENGINE_REGISTER_COMPONENT(TrackMover)

TEST_F(PhysicsTest, RaycastWithATerrainMaskPassesThroughABarrierToTheFloor) {
    engine::Object* floor = Floor("Vex-Terrain");
    engine::Object* barrier = Make("barrier", {0, 2, 0});
    barrier->layer = engine::Layers::NameToLayer("Vex-Barrier");
    engine::BoxCollider* barrierBox = Box(barrier, Vec3::One());
    engine::Object* coin = Make("coin", {0, 4, 0});
    coin->AddComponent<engine::SphereCollider>()->isTrigger = true;

    // The mask admits the floor's layer alone, so the ray goes through the barrier and stops at
    // the floor's top: centre -0.5 plus half of height 1 is y 0, 10 below the start.
    auto hit = physics().Raycast({0, 10, 0}, {0, -1, 0}, engine::Physics::kInfinity,
                                 engine::Layers::Mask("Vex-Terrain"));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, floor);
    EXPECT_NEAR(hit->point.y, 0, 1e-3f);
    EXPECT_NEAR(hit->distance, 10, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1, 1e-4f);

    auto any = physics().Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(any);
    EXPECT_EQ(any->collider, barrierBox);  // the trigger coin above it is passed over
    EXPECT_NEAR(any->point.y, 2.5f, 1e-3f);

    // The last argument lets triggers count, and the coin at y 4 is then met before the barrier.
    auto trigger = physics().Raycast({0, 10, 0}, {0, -1, 0}, engine::Physics::kInfinity, engine::Layers::kAll, true);
    ASSERT_TRUE(trigger);
    EXPECT_EQ(trigger->object, coin);

    // The barrier's top at y 2.5 lies 7.5 below the start, so a ray of 7.4 ends at y 2.6, just
    // short of it.
    EXPECT_FALSE(physics().Raycast({0, 10, 0}, {0, -1, 0}, 7.4f));
    EXPECT_FALSE(physics().Raycast({0, 10, 0}, {0, 1, 0}));
}

TEST_F(PhysicsTest, RaycastTellsTheHitPartOfABody) {
    engine::Object* runner = Make("runner", {0, 0, 0});
    runner->AddComponent<engine::Rigidbody>()->useGravity = false;
    engine::Object* low = Make("low", {0, 0, 0}, runner);
    Box(low, Vec3::One());
    engine::Object* high = Make("high", {0, 3, 0}, runner);
    high->layer = engine::Layers::NameToLayer("Vex-Hero");
    engine::BoxCollider* highBox = Box(high, Vec3::One());

    // The colliders sit on children while the body is on the parent, so the hit must name the
    // child's own collider together with the parent's body.
    auto hit = physics().Raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, highBox);
    EXPECT_EQ(hit->rigidbody, runner->GetComponent<engine::Rigidbody>());
    // Layers are filtered per child and not per body: high is masked out, and the ray goes on to
    // low, whose top is at 0.5.
    auto below = physics().Raycast({0, 10, 0}, {0, -1, 0}, engine::Physics::kInfinity, engine::Layers::Mask(0));
    ASSERT_TRUE(below);
    EXPECT_EQ(below->object, low);
    EXPECT_NEAR(below->point.y, 0.5f, 1e-3f);
}

TEST_F(PhysicsTest, OverlapSphereFindsExactlyTheCollidersWithinItsRadius) {
    enum Kind { box, sphere, turnedBox };  // unit box, sphere of radius 0.5, unit box turned 45 degrees about y
    struct Case {
        const char* name;
        Vec3 at;
        Kind kind;
        bool barrier;
    };
    // Around the origin with radius 3; the comment gives the nearest surface point's distance.
    const Case cases[] = {
        {"faceIn", {3.4f, 0, 0}, box, false},          // 2.9
        {"faceOut", {0, 0, -3.6f}, box, false},        // 3.1
        {"cornerOut", {2.65f, 2.65f, 0}, box, true},   // 3.04, though its bounds reach into the sphere
        {"sphereIn", {0, 3.45f, 0}, sphere, true},     // 2.95
        {"sphereOut", {-3.55f, 0, 0}, sphere, false},  // 3.05
        {"turnedIn", {0, 0, 3.6f}, turnedBox, false},  // 2.89: its corner points at the centre
        {"barrierIn", {0, -3.2f, 0}, box, true},       // 2.7
    };
    for (const Case& c : cases) {
        engine::Object* o = Make(c.name, c.at);
        if (c.barrier) o->layer = engine::Layers::NameToLayer("Vex-Barrier");
        if (c.kind == sphere) {
            // The spheres are triggers, and sphereIn is still expected below, so OverlapSphere
            // counts triggers by default where Raycast skips them.
            o->AddComponent<engine::SphereCollider>()->isTrigger = true;
        } else {
            Box(o, Vec3::One());
            // The turn brings a vertical edge to the front, half a diagonal (0.707) from the
            // centre: 3.6 - 0.707 = 2.89. Unturned, the face would be at 3.1 and the box outside.
            if (c.kind == turnedBox) o->transform().SetLocalEulerAngles({0, 45, 0});
        }
    }
    auto names = [&](unsigned mask) {
        std::vector<std::string> out;
        for (engine::Collider* c : physics().OverlapSphere({0, 0, 0}, 3, mask)) out.push_back(c->object().name);
        // Sorted so that the comparison does not depend on the order in which the query finds
        // colliders.
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(names(engine::Layers::kAll), (std::vector<std::string>{"barrierIn", "faceIn", "sphereIn", "turnedIn"}));
    EXPECT_EQ(names(engine::Layers::Mask("Vex-Barrier")), (std::vector<std::string>{"barrierIn", "sphereIn"}));
    // Without triggers sphereIn drops out of the four, leaving three.
    EXPECT_EQ(physics().OverlapSphere({0, 0, 0}, 3, engine::Layers::kAll, false).size(), 3u);
}

TEST_F(PhysicsTest, StaticColliderFollowsItsMovingParentIntoTheNextStep) {
    engine::Object* piece = Make("piece", {0, 0, 0});
    auto* mover = piece->AddComponent<TrackMover>();
    engine::Object* ground = Make("ground", {0, 0, 0}, piece);
    // Half the width is 0.25, far less than the step of 1, so the old and new places never
    // overlap.
    Box(ground, {0.5f, 1, 0.5f});

    Steps(10);

    ASSERT_EQ(mover->hitAtNewPlace.size(), 10u);
    for (size_t i = 0; i < mover->hitAtNewPlace.size(); ++i) EXPECT_NEAR(mover->hitAtNewPlace[i], float(i), 1e-4f);
    EXPECT_EQ(mover->missesAtOldPlace, 10);
}

TEST_F(PhysicsTest, ColliderTakesItsObjectsWorldScale) {
    engine::Object* piece = Make("piece", {0, 0, 0});
    piece->transform().SetLocalScale({2, 3, 1});
    engine::Object* wall = Make("wall", {1, 0, 0}, piece);
    engine::BoxCollider* box = Box(wall, Vec3::One());
    box->center = {0, 0.5f, 0};

    // The parent's scale acts on the wall's offset (1 * 2 = 2), on the collider's centre (0.5 * 3
    // = 1.5) and on its size (2 by 3), which puts the top at 1.5 + 1.5 = 3.
    engine::Bounds b = box->Bounds();
    EXPECT_NEAR(b.center.x, 2, 1e-5f);
    EXPECT_NEAR(b.center.y, 1.5f, 1e-5f);
    EXPECT_NEAR(b.size.x, 2, 1e-5f);
    EXPECT_NEAR(b.size.y, 3, 1e-5f);
    EXPECT_NEAR(b.Max().y, 3, 1e-5f);
    auto hit = physics().Raycast({2, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 3, 1e-3f);

    // With y scale 1 the centre falls to 0.5 and the height to 1, so the top is at 1.
    piece->transform().SetLocalScale({2, 1, 1});
    Steps(1);
    hit = physics().Raycast({2, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 1, 1e-3f);
}

TEST_F(PhysicsTest, DisabledOrInactiveCollidersLeaveTheWorldAndComeBack) {
    engine::Object* wall = Make("wall", {0, 0, 0});
    engine::BoxCollider* box = Box(wall, Vec3::One());
    auto ray = [&] { return physics().Raycast({0, 10, 0}, {0, -1, 0}).has_value(); };
    EXPECT_TRUE(ray());
    box->SetEnabled(false);
    EXPECT_FALSE(ray());
    box->SetEnabled(true);
    wall->SetActive(false);
    EXPECT_FALSE(ray());
    EXPECT_EQ(physics().FreeColliderCount(), 0u);
    wall->SetActive(true);
    EXPECT_TRUE(ray());
    // No frame runs between the call and the ray, so a destroyed object's collider must be gone at
    // once.
    world.Destroy(wall);
    EXPECT_FALSE(ray());
}

}  // namespace
}  // namespace physics_test
