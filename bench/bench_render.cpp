// A street of 300 objects and about 60,000 triangles, lit, fogged, bent, under a sky, drawn into a
// 540 x 960 window and shown. Threshold: the median frame under 12 ms with Mesa llvmpipe, so 60 frames per
// second hold with room for the game. Needs a screen: run under xvfb-run when there is none.
#include <benchmark/benchmark.h>

#include <GLES3/gl3.h>

#include "engine/app/sdl_backend.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "engine/render/renderer.h"

namespace {

// Returns the street's triangle count, culled or not.
int BuildStreet(engine::World& world) {
    auto* camera = world.CreateObject("Camera");
    camera->transform().SetLocalPosition({0, 6, -12});
    camera->transform().SetLocalEulerAngles({14, 0, 0});
    camera->AddComponent<engine::Camera>();
    world.CreateObject("Sun")->AddComponent<engine::Light>()->transform().SetLocalEulerAngles({45, -30, 0});
    auto& look = engine::RenderSettings::Of(world);
    look.fog = true;
    look.fogStart = 45;
    look.fogEnd = 150;
    look.xBend = -2;
    look.yBend = -1;
    const char* meshes[] = {"builtin:sphere", "builtin:sphere", "builtin:cylinder", "builtin:box"};
    size_t triangles = 0;
    for (int i = 0; i < 300; ++i) {
        auto* o = world.CreateObject("Thing");
        o->transform().SetLocalPosition({static_cast<float>(i % 10) * 3 - 13.5f, 1, static_cast<float>(i / 10) * 5});
        o->transform().SetLocalScale({2, 2, 2});
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = meshes[i % 4];
        r->material = std::make_shared<engine::Material>();
        r->material->color = {0.3f + 0.02f * static_cast<float>(i % 30), 0.6f, 0.4f};
        triangles += r->GetMesh()->TriangleCount();
    }
    return static_cast<int>(triangles);
}

void BM_StreetFrame(benchmark::State& state) {
    engine::SdlBackend backend({.hidden = true, .capFrameRate = false});
    if (!backend.Ok()) {
        state.SkipWithError(backend.Error().c_str());
        return;
    }
    engine::World world;
    auto* renderer = world.AddSystem<engine::Renderer>(world);
    int streetTriangles = BuildStreet(world);
    for (auto _ : state) {
        world.input().BeginFrame();
        backend.BeginFrame(world);
        world.Frame(1.0f / 60);
        backend.EndFrame();
        glFinish();
    }
    state.counters["street"] = streetTriangles;
    // Fewer than the street's: meshes out of view are left out.
    state.counters["triangles"] = renderer->Stats().triangles;
    state.counters["draws"] = renderer->Stats().drawCalls;
}
BENCHMARK(BM_StreetFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
