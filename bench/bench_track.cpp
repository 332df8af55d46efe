// The track's late tick: one frame with five queued pieces moving, one retired and one laid every few
// frames (their staged resets included). Target: median under 0.2 ms per frame, Release build, headless.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/core/modules.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"

namespace {

using namespace trombel;

constexpr int kCodes = 8;
constexpr int kSceneryPerPiece = 40;
constexpr int kDisplaysPerPiece = 20;

// Joins a prefix and an index, as in "P3". Pieces and the code list both build their codes here,
// which keeps the two in agreement.
std::string Code(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

// Builds one template of 65 objects: the root, three containers, 20 displays, the scenery parent
// and its 40 boxes. The coin containers stay empty.
engine::Object* MakePiece(engine::World& world, int i) {
    engine::Object* t = world.AddTemplate(Code("bench_piece_", i));
    auto* info = t->AddComponent<TerrainInformation>();
    info->codeTerrain = Code("P", i);
    info->lengthTerrain = 30;
    info->coinDisplays = world.CreateObject("coinDisplays", t);
    info->coinInsteads = world.CreateObject("coinInsteads", t);
    info->containDisplays = world.CreateObject("containDisplays", t);
    for (int k = 0; k < kDisplaysPerPiece; ++k) world.CreateObject("Display", info->containDisplays.get());
    engine::Object* scenery = world.CreateObject("Scenery", t);
    for (int k = 0; k < kSceneryPerPiece; ++k) world.CreateObject("Box", scenery)->transform().SetLocalPosition({float(k), 0, 0});
    return t;
}

void BM_TrackLateTickFrame(benchmark::State& state) {
    engine::World world;
    Modules::ResetGame();
    Modules::gameGuide = "NO";
    engine::Object* poolObject = world.CreateObject("PoolTerrains");
    // The pool object stays inactive until its templates and codes are filled in, so it is never
    // active with half-filled lists. The camera object below is handled the same way for the
    // controller's settings.
    poolObject->SetActive(false);
    auto* pool = poolObject->AddComponent<CreatePoolTerrains>();
    ListCodeTerrain codes;
    for (int i = 0; i < kCodes; ++i) {
        pool->listTypeTerrain.emplace_back(MakePiece(world, i));
        // This code must equal the codeTerrain that MakePiece gave the template with the same
        // index.
        codes.listTerrain.push_back(Code("P", i));
    }
    pool->listSceneTerrain.push_back(codes);
    poolObject->SetActive(true);
    pool->BuildNow();
    engine::Object* cam = world.CreateObject("Main Camera");
    cam->SetActive(false);
    cam->AddComponent<engine::Camera>();
    auto* track = cam->AddComponent<TerrainController>();
    track->listIndexScenesNormal = {0};
    track->maxShowTerrainFront = 5;
    track->numEditSpeed = 36;
    cam->SetActive(true);
    track->ResetTerrain();
    Modules::statusGame = StatusGame::play;
    Modules::speedGame = Modules::maxSpeedGame;  // the fastest run lays the most pieces
    // Each iteration is a whole world frame at 60 frames per second, not just the track's own
    // tick.
    for (auto _ : state) world.Frame(1.0f / 60);
    // The static pointer outlives the world, which is destroyed when this function returns.
    // Clearing it keeps the next repetition from starting with a pointer to a destroyed pool.
    CreatePoolTerrains::Instance = nullptr;
}
BENCHMARK(BM_TrackLateTickFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
