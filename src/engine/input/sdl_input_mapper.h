#pragma once
// Turns SDL events into the engine's input state. Kept free of the window so tests can feed it
// synthetic events: the caller tells it the window's size and the drawable's size in pixels.
#include <SDL2/SDL_events.h>

#include "engine/core/input_state.h"

namespace engine {

// What the window itself must do after an event; the game never sees these.
enum class WindowRequest { none, quit, toggleFullscreen, resized };

class SdlInputMapper {
public:
    // Window size in SDL's window units and drawable size in pixels (they differ on high-density screens).
    void SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    WindowRequest Handle(const SDL_Event& event, InputState& input, Screen& screen);

private:
    Vec2 FromWindow(int x, int y) const;
    Vec2 FromTouch(float x, float y) const;
    WindowRequest HandleKey(const SDL_KeyboardEvent& key, InputState& input);
    WindowRequest HandleWindow(const SDL_WindowEvent& window, InputState& input, Screen& screen);

    int windowWidth_ = 1, windowHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    // The finger that drives the pointer; other fingers are ignored until it lifts.
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
};

}  // namespace engine
