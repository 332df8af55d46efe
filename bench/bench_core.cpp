// Engine core costs. Targets (median, release build):
//   one frame dispatching 10,000 active components with per-frame ticks: under 0.5 ms
//   instantiating a template of 200 objects carrying 400 components: under 1 ms
#include <benchmark/benchmark.h>

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace {

// A component with very little work in Update, so that the frame benchmark shows mostly the cost
// of dispatching. `angle` is left out of Fields, so code that goes through Fields sees only the
// speed and the partner.
class Spinner : public engine::Component {
    ENGINE_COMPONENT(Spinner)
public:
    float speed = 1;
    float angle = 0;
    engine::Ref<engine::Object> partner;
    template <class V>
    void Fields(V& v) {
        v("speed", speed);
        v("partner", partner);
    }
    void Update() override { angle += speed * world().time().deltaTime; }
};
ENGINE_REGISTER_COMPONENT(Spinner)

class Marker : public engine::Component {
    ENGINE_COMPONENT(Marker)
public:
    int code = 0;
    std::string label = "coin";
    template <class V>
    void Fields(V& v) {
        v("code", code);
        v("label", label);
    }
};
ENGINE_REGISTER_COMPONENT(Marker)

void BM_FrameWithTenThousandComponents(benchmark::State& state) {
    engine::World world;
    // 100 groups of 100 items make the 10,000 Spinners; the group objects themselves carry none.
    for (int i = 0; i < 100; ++i) {
        engine::Object* parent = world.CreateObject("group");
        for (int j = 0; j < 100; ++j) world.CreateObject("item", parent)->AddComponent<Spinner>();
    }
    // One frame before the timed loop keeps the work of a first frame out of the measurement.
    world.Frame(1.0f / 60);
    for (auto _ : state) world.Frame(1.0f / 60);
}
BENCHMARK(BM_FrameWithTenThousandComponents)->Unit(benchmark::kMillisecond);

void BM_InstantiateTwoHundredObjects(benchmark::State& state) {
    engine::World world;
    engine::Object* t = world.AddTemplate("piece");
    engine::Object* first = nullptr;
    // 199 parts and the template's root make 200 objects, and two components on each make 400.
    for (int i = 0; i < 199; ++i) {
        // Every tenth part hangs on the root and the nine after it hang on that part, the root's
        // last child at that time. Parts 0, 10, ... 190 give 20 branches of ten. Part 0 must take
        // the first case, since the root has no child yet.
        engine::Object* o = world.CreateObject("part", i % 10 == 0 ? t : t->Child(t->ChildCount() - 1));
        if (!first) first = o;
        // Each part refers to the first one, which refers to itself, so the copied components hold
        // filled object references.
        o->AddComponent<Spinner>()->partner = first;
        o->AddComponent<Marker>()->code = i;
    }
    t->AddComponent<Spinner>();
    t->AddComponent<Marker>();
    for (auto _ : state) {
        engine::Object* copy = world.Instantiate(*t);
        // The copy is destroyed and a frame of zero length run with the clock stopped. Only
        // Instantiate is timed, and copies do not pile up from one round to the next.
        state.PauseTiming();
        world.Destroy(copy);
        world.Frame(0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTwoHundredObjects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
