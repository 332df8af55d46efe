// The program: parses the command line, picks the backends and runs the first scene.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "content_roots.h"
#include "engine/app/application.h"
#include "engine/app/backend.h"
#include "engine/app/log_file.h"
#include "engine/app/loop.h"
#include "engine/app/scripted_backend.h"
#include "engine/app/sdl_backend.h"
#include "engine/audio/audio_device.h"
#include "engine/core/assets.h"
#include "engine/core/field_io.h"
#include "engine/core/log.h"
#include "engine/core/process_memory.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/image/png_codec.h"
#include "engine/render/renderer.h"
#include "engine/store/data_directory.h"
#include "engine/store/profile_lock.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "game/automation/autopilot.h"
#include "game/automation/script_runner.h"
#include "game/automation/session_recorder.h"
#include "game/core/modules.h"
#include "game/game_info.h"
#include "game/localization/all_languages.h"
#include "game/online/get_country_player.h"
#include "game/scenery/debug_controller.h"
#include "options.h"

namespace {

constexpr int kScreenshotFrames = 3;
constexpr int kProfileInUse = 3;

// In the device's language: the player's own choice is in the profile the other copy holds.
std::string ProfileInUseText() {
    const auto& codes = trombel::AllLanguages::listLangShort;
    std::string code = trombel::GetCountryPlayer::ToCountryCode(engine::Device::Current().SystemLanguage());
    auto it = std::find(codes.begin(), codes.end(), code);
    size_t index = it == codes.end() ? 0 : static_cast<size_t>(it - codes.begin());
    return trombel::AllLanguages::menuProfileInUse[index];
}

bool LoadFirstScene(engine::World& world, const trombel::Options& options) {
    // The loading scene reads the profile; a scene started on its own gets it read here.
    if (!options.scene.empty() && !trombel::IsStartUpScene(options.scene)) trombel::Modules::LoadDataSave();
    try {
        world.LoadScene(options.scene.empty() ? trombel::kFirstScene : options.scene);
    } catch (const engine::LoadError& e) {
        engine::log::Error(e.what());
        return false;
    }
    return true;
}

// Runs the automation script of the options over the given backend.
int RunScript(engine::World& world, engine::Backend& backend, const trombel::Options& options,
              engine::Renderer* renderer) {
    std::ifstream file;
    std::istream* in = &std::cin;
    if (options.script != "-") {
        std::error_code ec;
        // A folder opens as a stream that reads as empty, which would pass for an empty script.
        if (!std::filesystem::is_directory(options.script, ec)) file.open(options.script);
        if (!file.is_open()) {
            std::fprintf(stderr, "trombel: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
        in = &file;
    }
    engine::ScriptedBackend scripted(backend);
    if (options.framesPerSecondGiven) scripted.FixFrameTime(1 / options.framesPerSecond);
    trombel::ScriptRunner runner(world, scripted, options.framesPerSecond, std::cout);
    if (renderer)
        runner.screenshot = [renderer](const std::string& path) { return engine::WritePng(renderer->ReadScreen(), path); };
    return runner.Run(*in, std::cerr);
}

int RunHeadless(engine::World& world, const trombel::Options& options) {
    engine::Application::SetUrlOpener([](const std::string& url) { engine::log::Info("open " + url); });
    if (!LoadFirstScene(world, options)) return 1;
    engine::HeadlessBackend backend(options.framesPerSecond);
    if (!options.script.empty()) return RunScript(world, backend, options, nullptr);
    engine::RunLoop(world, backend, options.frames);
    return 0;
}

int RunWindow(engine::World& world, const trombel::Options& options) {
    bool screenshot = !options.screenshot.empty();
    // A screenshot needs no window on the desktop, only its picture.
    engine::SdlBackend backend({.width = options.windowWidth,
                                .height = options.windowHeight,
                                .hidden = screenshot,
                                .capFrameRate = !screenshot,
                                .fullscreen = options.fullscreen});
    if (!backend.Ok()) {
        engine::log::Error(backend.Error());
        return backend.NoDisplay() ? 2 : 1;
    }
    auto* renderer = world.AddSystem<engine::Renderer>(world);
    if (!renderer->Ok()) return 1;
    const engine::GlyphAtlas& atlas = engine::FontLibrary::Get().Atlas();
    backend.SetFrameWorkNote([renderer, &atlas, glyphs = atlas.Rasterised()]() mutable {
        const int64_t fresh = atlas.Rasterised() - glyphs;
        glyphs += fresh;
        const int uploads = renderer->Stats().uploads;
        if (fresh == 0 && uploads == 0) return std::string();
        return engine::Cat("glyphs rasterised ", fresh, ", uploads ", uploads);
    });
    if (!LoadFirstScene(world, options)) return 1;
    if (!options.script.empty()) return RunScript(world, backend, options, renderer);
    if (!options.record.empty()) {
        trombel::SessionRecorder recorder(backend, options.record);
        if (!recorder.Ok()) {
            engine::log::Error("cannot write " + options.record);
            return 1;
        }
        engine::RunLoop(world, recorder, options.frames);
        return 0;
    }
    if (!screenshot) {
        engine::RunLoop(world, backend, options.frames);
        return 0;
    }
    int frames = options.frames > 0 ? options.frames : kScreenshotFrames;
    engine::RunLoop(world, backend, frames - 1);
    // The last frame by hand, to read its picture before it is shown.
    world.input().BeginFrame();
    backend.BeginFrame(world);
    world.Frame(backend.FrameTime());
    engine::Image picture = renderer->ReadScreen();
    backend.EndFrame();
    if (!engine::WritePng(picture, options.screenshot)) {
        engine::log::Error("could not write " + options.screenshot);
        return 1;
    }
    return 0;
}

// Log lines go to standard error and to this start's file among the last few.
std::unique_ptr<engine::LogFile> KeepLogs() {
    auto file = std::make_unique<engine::LogFile>(engine::StateDirectory());
    if (!file->Ok()) {
        engine::log::Warning(engine::Cat("cannot write a log in ", engine::StateDirectory().string()));
        return nullptr;
    }
    engine::LogFile* out = file.get();
    engine::log::SetSink([out](engine::log::Level level, std::string_view text) {
        engine::log::WriteStandardError(level, text);
        out->Write(level, text);
    });
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    engine::SetUpAllocator();
    std::string error;
    auto options = trombel::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "trombel: %s\n%s", error.c_str(), trombel::UsageText());
        return 2;
    }
    if (options->help) {
        std::fputs(trombel::HelpText(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("trombel %s\n", TROMBEL_VERSION);
        return 0;
    }
    // Everything that looks for the profile reads the variable, so the option is the variable.
    if (!options->dataDir.empty()) setenv("TROMBEL_DATA_DIR", options->dataDir.c_str(), 1);
    auto logs = KeepLogs();
    engine::log::Info(engine::Cat("trombel ", TROMBEL_VERSION));
    for (const auto& root : trombel::ContentRoots(trombel::ProgramDirectory(argv[0]))) {
        engine::log::Info("content: " + root.string());
        engine::Assets::AddRoot(root);
    }
    engine::Random::Global().Seed(options->seedGiven ? options->seed : static_cast<uint64_t>(std::time(nullptr)));
    engine::AudioDevice::Choose(options->headless);
    engine::ProfileLock profile(engine::DataDirectory());
    if (profile.HeldElsewhere()) {
        engine::log::Error(profile.Refusal());
        // Started from the desktop's menu there is no terminal to read the log line in.
        if (!options->headless) engine::SdlBackend::ShowMessage(trombel::AllLanguages::gameName, ProfileInUseText());
        return kProfileInUse;
    }
    engine::World world;
    if (options->autopilot) world.AddSystem<trombel::Autopilot>(world);
    trombel::DebugController::forceShow = options->debug;
    int status = 1;
    // A scene loaded later in the game can still fail; the player gets its message, not an abort.
    try {
        status = options->headless ? RunHeadless(world, *options) : RunWindow(world, *options);
    } catch (const engine::LoadError& e) {
        engine::log::Error(e.what());
    }
    engine::log::SetSink({});
    return status;
}
