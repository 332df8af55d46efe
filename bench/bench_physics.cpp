// One fixed step of a running track: four pieces of 100 colliders each (ground, obstacles, coins) that move
// toward a runner standing on the ground, as the track controller moves them every frame.
// Target: under 0.3 ms median per step in the Release build.
#include <benchmark/benchmark.h>

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

constexpr int kPieces = 4;
constexpr float kPieceLength = 40;
// The counts are tied to the literals in MakePiece. Ten ground tiles of depth 4 make exactly one
// piece length of 40, so a change to kGround or kPieceLength needs a new tile depth.
constexpr int kGround = 10, kObstacles = 30, kCoins = 60;  // 100 colliders a piece
constexpr float kStepMove = 0.3f;                           // track units per step at full speed

engine::Object* MakePiece(engine::World& world, int index) {
    engine::Object* piece = world.CreateObject("piece");
    piece->transform().SetLocalPosition({0, 0, index * kPieceLength});
    for (int i = 0; i < kGround; ++i) {
        engine::Object* g = world.CreateObject("ground", piece);
        g->layer = engine::Layers::NameToLayer("Vex-Terrain");
        // Tile centres run from z = -18 to 18 in steps of 4, the same as the box's z size, so the
        // tiles meet without gaps.
        g->transform().SetLocalPosition({0, -0.5f, -kPieceLength / 2 + (i + 0.5f) * 4});
        g->AddComponent<engine::BoxCollider>()->size = {15, 1, 4};
    }
    for (int i = 0; i < kObstacles; ++i) {
        engine::Object* o = world.CreateObject("barrier", piece);
        o->layer = engine::Layers::NameToLayer("Vex-Barrier");
        // Barriers alternate between the two outer lanes, leaving the runner's lane at x = 0
        // without any.
        float lane = (i % 2 == 0) ? -5.0f : 5.0f;
        o->transform().SetLocalPosition({lane, 1, -kPieceLength / 2 + i * 1.3f});
        o->AddComponent<engine::BoxCollider>()->size = {2, 2, 1};
    }
    for (int i = 0; i < kCoins; ++i) {
        engine::Object* c = world.CreateObject("coin", piece);
        // The remainder picks the lane and the integer quotient picks the row, so three coins
        // share each row. Coin 4 gets lane 0 and row 1, at z = -18; the last row is 19, at z = 18.
        float lane = float(i % 3 - 1) * 5;
        c->transform().SetLocalPosition({lane, 1, -kPieceLength / 2 + (i / 3) * 2.0f});
        auto* s = c->AddComponent<engine::SphereCollider>();
        s->isTrigger = true;
        s->radius = 0.5f;
    }
    return piece;
}

void BM_FixedStepMovingTrack(benchmark::State& state) {
    engine::World world;
    std::vector<engine::Object*> pieces;
    for (int i = 0; i < kPieces; ++i) pieces.push_back(MakePiece(world, i));
    engine::Object* runner = world.CreateObject("runner");
    runner->layer = engine::Layers::NameToLayer("Vex-Hero");
    runner->transform().SetLocalPosition({0, 0.05f, 0});
    auto* body = runner->AddComponent<engine::Rigidbody>();
    // The track does the moving, so the runner is held at its z while it stays free to move in x
    // and y.
    body->constraints = engine::Rigidbody::kFreezeRotation | engine::Rigidbody::kFreezePositionZ;
    engine::Object* part = world.CreateObject("myCollider", runner);
    part->AddComponent<engine::CapsuleCollider>()->center = {0, 1, 0};
    auto& physics = world.GetOrAddSystem<engine::PhysicsWorld>();

    auto step = [&] {
        for (engine::Object* p : pieces) {
            engine::Vec3 at = p->transform().LocalPosition();
            at.z -= kStepMove;
            // A piece that has passed z = -60 jumps by the length of the whole track, 4 * 40 =
            // 160. At that moment the others stand near -20, 20 and 60, so it lands near 100, one
            // piece length behind the last. Adding the length instead of setting a fixed z keeps
            // the overshoot, so the spacing does not drift.
            if (at.z < -kPieceLength * 1.5f) at.z += kPieces * kPieceLength;
            p->transform().SetLocalPosition(at);
        }
        // Physics is stepped directly and not through a world frame, so the timing covers just the
        // piece moves and this step.
        physics.Step(0.02f);
    };
    // These untimed steps keep the first ones, where everything is new to the physics system, out
    // of the measurement. They move the track by 30 units.
    for (int i = 0; i < 100; ++i) step();
    for (auto _ : state) step();
    // The counters are read once after the timed loop, so they describe the state at its end and
    // add nothing to the step time.
    state.counters["colliders"] = double(physics.FreeColliderCount());
    state.counters["pairs"] = double(physics.PairCount());
}
BENCHMARK(BM_FixedStepMovingTrack)->Unit(benchmark::kMicrosecond);

// The same track standing still: what unmoved colliders cost.
void BM_FixedStepStillTrack(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < kPieces; ++i) MakePiece(world, i);
    engine::Object* runner = world.CreateObject("runner");
    runner->transform().SetLocalPosition({0, 0.05f, 0});
    runner->AddComponent<engine::Rigidbody>()->constraints = engine::Rigidbody::kFreezeRotation;
    world.CreateObject("myCollider", runner)->AddComponent<engine::CapsuleCollider>()->center = {0, 1, 0};
    auto& physics = world.GetOrAddSystem<engine::PhysicsWorld>();
    // The same warm-up as for the moving track, so both benchmarks start timing after 100 steps.
    for (int i = 0; i < 100; ++i) physics.Step(0.02f);
    for (auto _ : state) physics.Step(0.02f);
}
BENCHMARK(BM_FixedStepStillTrack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
