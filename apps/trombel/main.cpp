// The program: parses the command line, picks the backends and runs the first scene.
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

#include "engine/app/backend.h"
#include "engine/app/loop.h"
#include "engine/app/scripted_backend.h"
#include "engine/audio/audio_device.h"
#include "engine/core/assets.h"
#include "engine/core/field_io.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/automation/script_runner.h"
#include "game/game_info.h"
#include "options.h"

namespace {

int RunScript(engine::World& world, engine::Backend& backend, const trombel::Options& options) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "trombel: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
        in = &file;
    }
    engine::ScriptedBackend scripted(backend);
    trombel::ScriptRunner runner(world, scripted, options.framesPerSecond, std::cout);
    return runner.Run(*in, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = trombel::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "trombel: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(trombel::HelpText(), stdout);
        return 0;
    }
    if (!options->headless) {
        std::fprintf(stderr, "trombel: the window is not available in this build yet; use --headless\n");
        return 2;
    }

    engine::Assets::AddRoot(TROMBEL_BUILD_ASSETS);
    engine::Assets::AddRoot(TROMBEL_SOURCE_ASSETS);
    engine::Random::Global().Seed(options->seedGiven ? options->seed : static_cast<uint64_t>(std::time(nullptr)));

    engine::AudioDevice::Choose(options->headless);
    engine::World world;
    try {
        world.LoadScene(options->scene.empty() ? trombel::kFirstScene : options->scene);
    } catch (const engine::LoadError& e) {
        engine::log::Error(e.what());
        return 1;
    }
    engine::HeadlessBackend backend(options->framesPerSecond);
    if (!options->script.empty()) return RunScript(world, backend, *options);
    engine::RunLoop(world, backend, options->frames);
    return 0;
}
