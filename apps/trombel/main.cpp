// The program: parses the command line, picks the backends and runs the first scene.
#include <cstdio>
#include <ctime>

#include "engine/app/backend.h"
#include "engine/app/loop.h"
#include "engine/core/assets.h"
#include "engine/core/field_io.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/game_info.h"
#include "options.h"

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

    engine::World world;
    try {
        world.LoadScene(options->scene.empty() ? trombel::kFirstScene : options->scene);
    } catch (const engine::LoadError& e) {
        engine::log::Error(e.what());
        return 1;
    }
    engine::HeadlessBackend backend(options->framesPerSecond);
    engine::RunLoop(world, backend, options->frames);
    return 0;
}
