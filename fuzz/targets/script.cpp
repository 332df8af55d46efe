// Automation scripts, run on the real game (loaded once). Each input may advance a limited number of
// frames, so that one input stays a few milliseconds; the game goes on from where the last input left it.
#include <sstream>

#include "engine/app/application.h"
#include "engine/app/backend.h"
#include "engine/app/scripted_backend.h"
#include "engine/core/field_io.h"
#include "engine/core/world.h"
#include "fuzz_support.h"
#include "game/automation/script_runner.h"
#include "game/core/modules.h"

namespace {
constexpr int kFramesPerInput = 120;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trombel::fuzz::SetUp();
    static engine::World* world = [] {
        trombel::Modules::LoadDataSave();
        auto* w = new engine::World();
        w->LoadScene("MainGame");
        return w;
    }();
    static engine::HeadlessBackend headless(60);
    static engine::ScriptedBackend backend(headless);
    std::ostringstream out, err;
    trombel::ScriptRunner runner(*world, backend, 60, out);
    runner.frameBudget = kFramesPerInput;
    std::istringstream script{std::string(trombel::fuzz::Text(data, size))};
    engine::Application::ResetQuit();
    runner.Run(script, err);
    return 0;
}
