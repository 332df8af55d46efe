/*
 * Turns the backend's press and release calls into held state plus edges that last one frame.
 * BeginFrame must run before the frame's calls, or it would erase their edges.
 */
#include "engine/core/input_state.h"

namespace engine {

void InputState::BeginFrame() {
    pointer.pressed = false;
    pointer.released = false;
    gestures.clear();
    text.clear();
    keyNames.clear();
    for (int i = 0; i < kKeys; ++i) pressed_[i] = released_[i] = false;
}

void InputState::PressPointer(Vec2 at) {
    pointer.position = at;
    // A repeated press while held makes no new edge.
    if (!pointer.down) pointer.pressed = true;
    pointer.down = true;
}

void InputState::ReleasePointer(Vec2 at) {
    pointer.position = at;
    if (pointer.down) pointer.released = true;
    pointer.down = false;
}

void InputState::PressKey(Key k) {
    if (!held_[Index(k)]) pressed_[Index(k)] = true;
    held_[Index(k)] = true;
}

void InputState::ReleaseKey(Key k) {
    if (held_[Index(k)]) released_[Index(k)] = true;
    held_[Index(k)] = false;
}

}  // namespace engine
