// One headless frame of the real game scene in play: five pieces queued ahead, a magnet pulling the coins,
// the pursuer, the HUD texts and the power-up panel updating. Target: median under 0.5 ms per frame,
// Release build. A crash ends the run; a new one is started (and the magnet given again) off the clock.
// The counter rss_mb is the resident memory at the end, against the target of 250 MB for a run.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/backend.h"
#include "engine/app/loop.h"
#include "engine/audio/audio_device.h"
#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/runner/hero_controller.h"

namespace {

using namespace trombel;

constexpr float kFramesPerSecond = 60;
constexpr int kMaxStartFrames = 600;

// Resident memory in megabytes, from the kernel's status file; 0 where there is none.
double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    for (double kilobytes = 0; status >> key;) {
        if (key == "VmRSS:" && status >> kilobytes) return kilobytes / 1024;
        status.ignore(1 << 10, '\n');
    }
    return 0;
}

PageMainGame& Page(engine::World& world) {
    return *world.Find("CameraRig/Main Camera")->GetComponent<PageMainGame>();
}

// From the home page (or a finished run) to a run in play with a magnet.
void StartRunWithMagnet(engine::World& world, engine::HeadlessBackend& backend) {
    if (Modules::statusGame != StatusGame::menu) Page(world).ResetGame();
    Page(world).ClickPlayGame(false);
    for (int i = 0; i < kMaxStartFrames && Modules::statusGame != StatusGame::play; ++i) engine::RunLoop(world, backend, 1);
    if (auto* hero = Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr)
        hero->RunFunctionItem(TypeItems::magnet, 0, false);
}

void BM_PlayFrame(benchmark::State& state) {
    std::filesystem::path profile = std::filesystem::temp_directory_path() / "trombel_bench_play";
    std::filesystem::create_directories(profile);
    engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile));
    engine::Assets::AddRoot(TROMBEL_BUILD_ASSETS);
    engine::Assets::AddRoot(TROMBEL_SOURCE_ASSETS);
    engine::AudioDevice::Choose(true);
    engine::Random::Global().Seed(7);
    Modules::gameGuide = "NO";
    Modules::statusGame = StatusGame::menu;
    {
        engine::World world;
        engine::HeadlessBackend backend(kFramesPerSecond);
        world.LoadScene("MainGame");
        engine::RunLoop(world, backend, 1);
        StartRunWithMagnet(world, backend);
        int runs = 1, coins = 0;
        for (auto _ : state) {
            if (Modules::statusGame != StatusGame::play || !Modules::useMagnet) {
                state.PauseTiming();
                coins += Modules::coinPlayer;
                StartRunWithMagnet(world, backend);
                ++runs;
                state.ResumeTiming();
            }
            engine::RunLoop(world, backend, 1);
        }
        coins += Modules::coinPlayer;
        // How often a run was restarted, and how many coins the magnet brought in, per thousand frames.
        state.counters["runs"] = benchmark::Counter(runs * 1000.0 / state.iterations());
        state.counters["coins"] = benchmark::Counter(coins * 1000.0 / state.iterations());
        state.counters["rss_mb"] = benchmark::Counter(ResidentMegabytes());
    }
    engine::KeyValueStore::UseDefault(nullptr);
    std::filesystem::remove_all(profile);
}
BENCHMARK(BM_PlayFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
