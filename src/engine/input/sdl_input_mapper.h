#pragma once
// Turns SDL events into the engine's input state. Kept free of the window so tests can feed it
// synthetic events: the caller tells it the window's size and the drawable's size in pixels.
// A gamepad is the arrows and their swipes on the D-pad or left stick, Space and the double tap on A,
// Enter on X and Y, and Escape (back, pause) on B, Back and Start; the backend opens and closes the pads
// as they come and go.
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
    void HandlePadButton(const SDL_ControllerButtonEvent& button, InputState& input);
    void HandlePadAxis(const SDL_ControllerAxisEvent& axis, InputState& input);
    // A direction of the pad (D-pad or stick) goes down or up: the arrow key and, going down, its swipe.
    void PadDirection(Key key, bool down, InputState& input);

    int windowWidth_ = 1, windowHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    // The finger that drives the pointer; other fingers are ignored until it lifts.
    SDL_FingerID finger_ = 0;
    bool fingerDown_ = false;
    // Where each stick axis points: -1, 0 or +1 once past the threshold.
    int stickX_ = 0, stickY_ = 0;
};

}  // namespace engine
