#include "engine/input/sdl_input_mapper.h"

#include <optional>

namespace engine {
namespace {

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

// By physical position, so W/A/S/D sit under the same fingers on every layout.
std::optional<KeyGesture> GestureOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A: return KeyGesture::swipeLeft;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D: return KeyGesture::swipeRight;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W: return KeyGesture::swipeUp;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S: return KeyGesture::swipeDown;
        case SDL_SCANCODE_SPACE: return KeyGesture::doubleTap;
        default: return std::nullopt;
    }
}

bool IsFullscreenToggle(const SDL_KeyboardEvent& key) {
    SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) return true;
    bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    return enter && (key.keysym.mod & KMOD_ALT);
}

}  // namespace

void SdlInputMapper::SetSizes(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = windowWidth > 0 ? windowWidth : 1;
    windowHeight_ = windowHeight > 0 ? windowHeight : 1;
    drawableWidth_ = drawableWidth > 0 ? drawableWidth : 1;
    drawableHeight_ = drawableHeight > 0 ? drawableHeight : 1;
}

Vec2 SdlInputMapper::FromWindow(int x, int y) const {
    float sx = static_cast<float>(drawableWidth_) / windowWidth_;
    float sy = static_cast<float>(drawableHeight_) / windowHeight_;
    return {x * sx, drawableHeight_ - y * sy};
}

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
        default: break;
    }
    return WindowRequest::none;
}

WindowRequest SdlInputMapper::HandleKey(const SDL_KeyboardEvent& key, InputState& input) {
    if (IsFullscreenToggle(key))
        return key.type == SDL_KEYDOWN && !key.repeat ? WindowRequest::toggleFullscreen : WindowRequest::none;
    SDL_Scancode code = key.keysym.scancode;
    auto k = KeyOf(code);
    if (key.type == SDL_KEYUP) {
        if (k) input.ReleaseKey(*k);
        return WindowRequest::none;
    }
    if (key.repeat) return WindowRequest::none;
    if (k) input.PressKey(*k);
    if (auto g = GestureOf(code)) input.gestures.push_back(*g);
    return WindowRequest::none;
}

WindowRequest SdlInputMapper::HandleWindow(const SDL_WindowEvent& window, InputState& input, Screen& screen) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: screen.hasFocus = true; break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            screen.hasFocus = false;
            // A button let go in another window never reaches us; do not leave it held.
            if (input.pointer.down) input.ReleasePointer(input.pointer.position);
            fingerDown_ = false;
            for (int k = 0; k < static_cast<int>(Key::count); ++k) input.ReleaseKey(static_cast<Key>(k));
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: return WindowRequest::resized;
        default: break;
    }
    return WindowRequest::none;
}

}  // namespace engine
