#pragma once
// The desktop backend: an SDL window with an OpenGL ES 3.0 context, its events and its clock.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/app/backend.h"
#include "engine/app/frame_stats.h"
#include "engine/input/sdl_input_mapper.h"

struct SDL_Window;
struct _SDL_GameController;
union SDL_Event;

namespace engine {

struct WindowOptions {
    int width = 540;  // window units; the drawable may have more pixels on a high-density screen
    int height = 960;
    bool hidden = false;  // tests and benchmarks draw without showing anything
    bool capFrameRate = true;
    bool fullscreen = false;  // the desktop's size, without borders
    std::string title = "Trombel - Multiplayer Runner";
};

class SdlBackend : public Backend {
public:
    explicit SdlBackend(const WindowOptions& options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    // False (with the reason in Error()) when no window or GL context could be made.
    bool Ok() const { return window_ != nullptr && context_ != nullptr; }
    const std::string& Error() const { return error_; }
    // The failure was that there is no display at all, rather than a fault of the window or its context.
    bool NoDisplay() const { return noDisplay_; }

    // A message box of the desktop's own, for what a player started from a menu must read without a
    // terminal; false when there is no display to show it on.
    static bool ShowMessage(const std::string& title, const std::string& message);

    bool BeginFrame(World& world) override;
    float FrameTime() override;
    void EndFrame() override;

    // See FrameStats::SetWorkNote.
    void SetFrameWorkNote(std::function<std::string()> note) { stats_.SetWorkNote(std::move(note)); }
    void ToggleFullscreen();
    bool Fullscreen() const { return fullscreen_; }
    // Drawable size in pixels.
    int Width() const { return drawableWidth_; }
    int Height() const { return drawableHeight_; }
    SDL_Window* Window() const { return window_; }

private:
    // The window and its context; false with the reason in error_.
    bool Open(const WindowOptions& options);
    void Close();
    void UpdateSizes();
    void UpdatePads(const SDL_Event& event);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
    SdlInputMapper mapper_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool fullscreen_ = false;
    bool noDisplay_ = false;
    bool capFrameRate_ = true;
    bool neverSleep_ = false;
    uint64_t lastFrame_ = 0;
    uint64_t frameStart_ = 0;
    FrameStats stats_;
    const World* world_ = nullptr;
    int sceneLoadsAtBegin_ = 0;  // the world's scene loads when this frame began
    int shownLoads_ = -1;        // the scene loads counted when a scene was last announced as shown
    bool padsReady_ = false;
    std::map<int32_t, _SDL_GameController*> pads_;  // by joystick instance id
};

}  // namespace engine
