#pragma once
// What the player did this frame, written by the backend (window, headless script) at the start of each
// frame and read by the interface and the game. Positions are window pixels with the origin bottom left.
#include <array>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class Key {
    escape,   // also the device's back key
    deleteKey,
    left,
    right,
    up,
    down,
    space,
    enter,
    backspace,
    tab,
    count
};

// Gestures the desktop keys stand in for (the arrows and the chosen keys swipe, Space double-taps).
enum class KeyGesture { swipeLeft, swipeRight, swipeUp, swipeDown, doubleTap };
inline constexpr int kKeyGestures = 5;

struct PointerState {
    bool down = false;      // held (true every frame while down)
    bool pressed = false;   // went down this frame
    bool released = false;  // went up this frame
    Vec2 position;          // last known position, in pixels
};

class InputState {
public:
    PointerState pointer;
    std::vector<KeyGesture> gestures;  // this frame's, in order
    std::string text;                  // UTF-8 typed this frame, for input fields
    // The window's names of the keys pressed this frame ("A", "Space", "Left Shift"), any key at all,
    // for a setting that waits for the player's key.
    std::vector<std::string> keyNames;
    // Besides the arrows, the key (by name) that stands for each gesture; the game sets them.
    std::array<std::string, kKeyGestures> gestureKeys = {"A", "D", "W", "S", "Space"};

    bool KeyDown(Key k) const { return held_[Index(k)]; }
    bool KeyPressed(Key k) const { return pressed_[Index(k)]; }
    bool KeyReleased(Key k) const { return released_[Index(k)]; }

    // Backend side.
    void BeginFrame();  // forgets this frame's edges, gestures and text
    void PressPointer(Vec2 at);
    void MovePointer(Vec2 to) { pointer.position = to; }
    void ReleasePointer(Vec2 at);
    void PressKey(Key k);
    void ReleaseKey(Key k);

private:
    static int Index(Key k) { return static_cast<int>(k); }
    static constexpr int kKeys = static_cast<int>(Key::count);
    bool held_[kKeys] = {};
    bool pressed_[kKeys] = {};
    bool released_[kKeys] = {};
};

// Size of the window's drawing surface in pixels (the headless backend reports the reference portrait size).
struct Screen {
    int width = 1080;
    int height = 1920;
    bool hasFocus = true;
    bool visible = true;  // false while the window is minimised or hidden
    bool neverSleep = false;  // the game's "keep the screen on" setting
};

}  // namespace engine
