/*
 * Translates each SDL event into changes on InputState and Screen, and returns a WindowRequest
 * when the window itself has to act. Handle is the single entry point and passes keys, pad and
 * window events to their own methods. Keyboard and pad meet in the same Key values and gestures,
 * while mouse and finger share one pointer in drawable pixels with y growing upwards. Between
 * events the mapper remembers the sizes, the finger that drives the pointer and the direction of
 * each stick axis. SetSizes has to be called before pointer positions mean anything.
 */
#include "engine/input/sdl_input_mapper.h"

#include <optional>
#include <string_view>

namespace engine {
namespace {

// Several physical keys may share one Key, such as both Enter keys. A key outside this list gives
// nothing here, but HandleKey still reports its name and any gesture bound to it.
std::optional<Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK: return Key::escape;
        case SDL_SCANCODE_DELETE: return Key::deleteKey;
        case SDL_SCANCODE_LEFT: return Key::left;
        case SDL_SCANCODE_RIGHT: return Key::right;
        case SDL_SCANCODE_UP: return Key::up;
        case SDL_SCANCODE_DOWN: return Key::down;
        case SDL_SCANCODE_SPACE: return Key::space;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::enter;
        case SDL_SCANCODE_BACKSPACE: return Key::backspace;
        case SDL_SCANCODE_TAB: return Key::tab;
        default: return std::nullopt;
    }
}

// The arrows always steer; the other keys are matched by their names against the ones the game chose,
// by physical position, so W/A/S/D sit under the same fingers on every layout.
std::optional<KeyGesture> GestureOf(SDL_Scancode code, const InputState& input) {
    switch (code) {
        case SDL_SCANCODE_LEFT: return KeyGesture::swipeLeft;
        case SDL_SCANCODE_RIGHT: return KeyGesture::swipeRight;
        case SDL_SCANCODE_UP: return KeyGesture::swipeUp;
        case SDL_SCANCODE_DOWN: return KeyGesture::swipeDown;
        default: break;
    }
    // SDL gives an empty name for a scancode it does not know. Stopping there keeps such a key
    // from matching a gesture slot that is empty as well.
    std::string_view name = SDL_GetScancodeName(code);
    if (name.empty()) return std::nullopt;
    // The slot's index is the KeyGesture's value, so gestureKeys must follow the enum's order. If
    // two slots hold the same name, the lower one wins.
    for (int g = 0; g < kKeyGestures; ++g)
        if (input.gestureKeys[g] == name) return static_cast<KeyGesture>(g);
    return std::nullopt;
}

// Pad input has no scancode to give GestureOf, so PadDirection finds the swipe from the arrow key
// instead.
std::optional<KeyGesture> GestureOfKey(Key key) {
    switch (key) {
        case Key::left: return KeyGesture::swipeLeft;
        case Key::right: return KeyGesture::swipeRight;
        case Key::up: return KeyGesture::swipeUp;
        case Key::down: return KeyGesture::swipeDown;
        default: return std::nullopt;
    }
}

// A stick counts as pushed past the first value and as let go below the second, so a hand resting
// near the edge does not flicker between the two.
constexpr int kStickPush = 16000, kStickRelease = 9000;

// The previous direction decides what happens between the two thresholds. From rest, 12000 gives 0
// and 17000 gives 1; falling back to 12000 then keeps 1, and 8000 gives 0. A hard throw to -17000
// gives -1 at once, without passing through 0.
int StickDirection(int value, int was) {
    if (value >= kStickPush) return 1;
    if (value <= -kStickPush) return -1;
    if (was > 0 && value > kStickRelease) return 1;
    if (was < 0 && value < -kStickRelease) return -1;
    return 0;
}

// F11, or either Enter key with Alt held. It ignores whether the key goes down or up, which
// HandleKey sorts out.
bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) return true;
    bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    return enter && (key.keysym.mod & KMOD_ALT);
}

}  // namespace

// Sizes of zero or less become 1, so FromWindow never divides by zero.
void SdlInputMapper::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
    drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
}

// Scales window units to pixels and flips y, since SDL counts from the top. With an 800 x 600
// window and a 1600 x 1200 drawable, the point (100, 50) becomes (200, 1100).
Vec2 SdlInputMapper::FromWindow(int x, int y) const {
    float sx = static_cast<float>(drawableWidth_) / windowWidth_;
    float sy = static_cast<float>(drawableHeight_) / windowHeight_;
    return {x * sx, drawableHeight_ - y * sy};
}

// SDL gives touch positions as fractions of the window, so the window's size plays no part.
Vec2 SdlInputMapper::FromTouch(float x, float y) const { return {x * drawableWidth_, (1 - y) * drawableHeight_}; }

WindowRequest SdlInputMapper::Handle(const SDL_Event& event, InputState& input, Screen& screen) {
    switch (event.type) {
        case SDL_QUIT: return WindowRequest::quit;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // SDL also reports touches as mouse clicks; the finger events below already carry them.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            Vec2 at = FromWindow(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN)
                input.PressPointer(at);
            else
                input.ReleasePointer(at);
            break;
        }
        case SDL_MOUSEMOTION:
            // While a finger drives the pointer, mouse movement must not pull it away.
            if (event.motion.which == SDL_TOUCH_MOUSEID || fingerDown_) break;
            input.MovePointer(FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
            if (fingerDown_) break;
            fingerDown_ = true;
            finger_ = event.tfinger.fingerId;
            input.PressPointer(FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
            input.MovePointer(FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_FINGERUP:
            if (!fingerDown_ || event.tfinger.fingerId != finger_) break;
            fingerDown_ = false;
            input.ReleasePointer(FromTouch(event.tfinger.x, event.tfinger.y));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: return HandleKey(event.key, input);
        case SDL_TEXTINPUT: input.text += event.text.text; break;
        case SDL_WINDOWEVENT: return HandleWindow(event.window, input, screen);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: HandlePadButton(event.cbutton, input); break;
        case SDL_CONTROLLERAXISMOTION: HandlePadAxis(event.caxis, input); break;
        case SDL_CONTROLLERDEVICEREMOVED:
            // A pad pulled out while held must not leave a direction or a button down.
            for (Key k : {Key::left, Key::right, Key::up, Key::down, Key::space, Key::enter, Key::escape}) input.ReleaseKey(k);
            // With both axes back at rest, the next push on a stick counts as a change in
            // HandlePadAxis.
            stickX_ = stickY_ = 0;
            break;
        default: break;
    }
    return WindowRequest::none;
}

WindowRequest SdlInputMapper::HandleKey(const SDL_KeyboardEvent& key, InputState& input) {
    // Both the press and the release are consumed, so Alt+Enter does not also reach the game as
    // Enter. Repeats are ignored, or holding F11 would keep flipping the mode.
    if (IsFullscreenToggle(key))
        return key.type == SDL_KEYDOWN && !key.repeat ? WindowRequest::toggleFullscreen : WindowRequest::none;
    SDL_Scancode code = key.keysym.scancode;
    auto k = KeyOf(code);
    if (key.type == SDL_KEYUP) {
        if (k) input.ReleaseKey(*k);
        return WindowRequest::none;
    }
    // Past this point one physical press adds one key name and at most one gesture, however long
    // the key is held.
    if (key.repeat) return WindowRequest::none;
    if (k) input.PressKey(*k);
    if (const char* name = SDL_GetScancodeName(code); name && *name) input.keyNames.emplace_back(name);
    if (auto g = GestureOf(code, input)) input.gestures.push_back(*g);
    return WindowRequest::none;
}

void SdlInputMapper::PadDirection(Key key, bool down, InputState& input) {
    if (!down) {
        input.ReleaseKey(key);
        return;
    }
    input.PressKey(key);
    if (auto g = GestureOfKey(key)) input.gestures.push_back(*g);
}

void SdlInputMapper::HandlePadButton(const SDL_ControllerButtonEvent& button, InputState& input) {
    bool down = button.state == SDL_PRESSED;
    switch (button.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: PadDirection(Key::left, down, input); break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: PadDirection(Key::right, down, input); break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: PadDirection(Key::up, down, input); break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: PadDirection(Key::down, down, input); break;
        case SDL_CONTROLLER_BUTTON_A:
            if (!down) {
                input.ReleaseKey(Key::space);
                break;
            }
            input.PressKey(Key::space);
            input.gestures.push_back(KeyGesture::doubleTap);
            break;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_Y:
            if (down)
                input.PressKey(Key::enter);
            else
                input.ReleaseKey(Key::enter);
            break;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START:
            if (down)
                input.PressKey(Key::escape);
            else
                input.ReleaseKey(Key::escape);
            break;
        default: break;
    }
}

void SdlInputMapper::HandlePadAxis(const SDL_ControllerAxisEvent& axis, InputState& input) {
    bool horizontal = axis.axis == SDL_CONTROLLER_AXIS_LEFTX;
    if (!horizontal && axis.axis != SDL_CONTROLLER_AXIS_LEFTY) return;
    int& was = horizontal ? stickX_ : stickY_;
    int now = StickDirection(axis.value, was);
    // Axis events arrive for small movements too. Leaving when the direction is unchanged gives a
    // held stick one press and one swipe.
    if (now == was) return;
    // The stick's y grows downwards.
    Key negative = horizontal ? Key::left : Key::up, positive = horizontal ? Key::right : Key::down;
    // The old direction is released before the new one is pressed, as a stick can cross over in a
    // single event. With stickX_ at -1 and a value of 20000, left is released, right is pressed
    // with its swipe, and 1 is stored.
    if (was != 0) PadDirection(was < 0 ? negative : positive, false, input);
    if (now != 0) PadDirection(now < 0 ? negative : positive, true, input);
    was = now;
}

WindowRequest SdlInputMapper::HandleWindow(const SDL_WindowEvent& window, InputState& input, Screen& screen) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: screen.hasFocus = true; break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: screen.visible = true; break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            screen.visible = false;
            // Some window managers minimise without a focus event first.
            [[fallthrough]];
        case SDL_WINDOWEVENT_FOCUS_LOST:
            screen.hasFocus = false;
            // A button let go in another window never reaches us; do not leave it held.
            if (input.pointer.down) input.ReleasePointer(input.pointer.position);
            fingerDown_ = false;
            for (int k = 0; k < static_cast<int>(Key::count); ++k) input.ReleaseKey(static_cast<Key>(k));
            break;
        // The mapper does not take the new size from the event; until the caller passes it to
        // SetSizes, pointer positions use the old scale.
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowRequest::resized;
        default: break;
    }
    return WindowRequest::none;
}

}  // namespace engine
