#include "engine/app/sdl_backend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {
constexpr int kMaxFrameRate = 60;
constexpr double kSpinSeconds = 0.0003;
}  // namespace

SdlBackend::SdlBackend(const WindowOptions& options) : capFrameRate_(options.capFrameRate) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = Cat("SDL video: ", SDL_GetError());
        noDisplay_ = true;
        return;
    }
    // With no display SDL falls back to drivers that draw nowhere: a game nobody sees that never ends.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        error_ =
            "no display to open a window on (is DISPLAY or WAYLAND_DISPLAY set?); "
            "run with --headless to play without one";
        noDisplay_ = true;
        return;
    }
    // Pads come from SDL's game controller database (SDL_GAMECONTROLLERCONFIG_FILE adds mappings); the
    // game plays on without them.
    padsReady_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!padsReady_) log::Warning(Cat("SDL game controllers: ", SDL_GetError()));
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // On X11, SDL takes GLX when it offers a GLES 3.0 context and EGL otherwise. GLX comes first because
    // Mesa's software GLX shows a frame through shared memory, where its EGL sends the whole picture down
    // the X socket (2.2 ms a frame at 540 x 960 under Xvfb, against 0.6 ms). EGL is the fallback when GLX
    // cannot be loaded at all.
    if (!Open(options)) {
        log::Warning(Cat(error_, "; trying again through EGL"));
        Close();
        SDL_GL_UnloadLibrary();
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (!Open(options)) return;
        error_.clear();
    }
    // Adaptive vsync when the driver has it, else plain vsync.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (options.fullscreen) ToggleFullscreen();
    UpdateSizes();
    lastFrame_ = SDL_GetPerformanceCounter();
    frameStart_ = lastFrame_;
}

bool SdlBackend::Open(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error_ = Cat("SDL window: ", SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = Cat("OpenGL ES 3.0 context: ", SDL_GetError());
        return false;
    }
    return true;
}

void SdlBackend::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
}

SdlBackend::~SdlBackend() {
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
    pads_.clear();
    if (padsReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    Close();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlBackend::ShowMessage(const std::string& title, const std::string& message) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr) == 0) return true;
    log::Warning(Cat("message box: ", SDL_GetError()));
    return false;
}

// SDL reports the pads present at start-up as added too, so this one place opens every pad.
void SdlBackend::UpdatePads(const SDL_Event& event) {
    if (!padsReady_) return;
    if (event.type == SDL_CONTROLLERDEVICEADDED) {
        SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which);
        if (!pad) {
            log::Warning(Cat("gamepad ", event.cdevice.which, ": ", SDL_GetError()));
            return;
        }
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        if (pads_.count(id)) {
            SDL_GameControllerClose(pad);
            return;
        }
        pads_[id] = pad;
        const char* name = SDL_GameControllerName(pad);
        log::Info(Cat("gamepad connected: ", name ? name : "unnamed"));
        return;
    }
    auto it = pads_.find(event.cdevice.which);
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
    log::Info("gamepad disconnected");
}

void SdlBackend::UpdateSizes() {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    mapper_.SetSizes(w, h, drawableWidth_, drawableHeight_);
}

void SdlBackend::ToggleFullscreen() {
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    UpdateSizes();
}

bool SdlBackend::BeginFrame(World& world) {
    if (!Ok() || Application::QuitRequested()) return false;
    // A scene loaded between frames (the first one) is no frame's work: the clocks start after it.
    if (world_ != &world || world.SceneLoads() != sceneLoadsAtBegin_) {
        frameStart_ = SDL_GetPerformanceCounter();
        lastFrame_ = frameStart_ - SDL_GetPerformanceFrequency() / kMaxFrameRate;
    }
    world_ = &world;
    sceneLoadsAtBegin_ = world.SceneLoads();
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_CONTROLLERDEVICEADDED || event.type == SDL_CONTROLLERDEVICEREMOVED) UpdatePads(event);
        switch (mapper_.Handle(event, world.input(), world.screen())) {
            case WindowRequest::quit: quit = true; break;
            case WindowRequest::toggleFullscreen: ToggleFullscreen(); break;
            case WindowRequest::resized: UpdateSizes(); break;
            case WindowRequest::none: break;
        }
    }
    world.screen().width = drawableWidth_;
    world.screen().height = drawableHeight_;
    if (world.screen().neverSleep != neverSleep_) {
        neverSleep_ = world.screen().neverSleep;
        if (neverSleep_)
            SDL_DisableScreenSaver();
        else
            SDL_EnableScreenSaver();
    }
    return !quit;
}

float SdlBackend::FrameTime() {
    uint64_t now = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(now - lastFrame_) / static_cast<float>(SDL_GetPerformanceFrequency());
    lastFrame_ = now;
    // The first frame, or one after a long stall, stands for a normal frame's worth.
    if (dt <= 0 || dt > 1.0f) dt = 1.0f / kMaxFrameRate;
    return dt;
}

void SdlBackend::EndFrame() {
    if (!Ok()) return;
    SDL_GL_SwapWindow(window_);
    double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / frequency;
    // A frame that loaded a scene would stand in the log as its worst by far; the load is not play.
    bool loaded = world_ && world_->SceneLoads() != sceneLoadsAtBegin_;
    if (!loaded) stats_.Add(spent);
    // When a scene is first on screen: how long start-up takes to a picture is read off these lines.
    if (world_ && world_->SceneLoads() != shownLoads_) {
        shownLoads_ = world_->SceneLoads();
        log::Info(Cat("scene ", world_->SceneName(), " shown"));
    }
    if (!capFrameRate_) {
        frameStart_ = SDL_GetPerformanceCounter();
        return;
    }
    int rate = Application::targetFrameRate > 0 ? std::min(Application::targetFrameRate, kMaxFrameRate) : kMaxFrameRate;
    double budget = 1.0 / rate;
    // Sleep until a fraction of a millisecond before the frame is due, then spin the rest: a sleep of the
    // kernel's wakes that much late at most on a quiet machine, and a spin that short costs little.
    double rest = budget - spent - kSpinSeconds;
    if (rest > 0) std::this_thread::sleep_for(std::chrono::duration<double>(rest));
    while (static_cast<double>(SDL_GetPerformanceCounter() - frameStart_) / frequency < budget) {
    }
    frameStart_ = SDL_GetPerformanceCounter();
}

}  // namespace engine
