#pragma once
// The automation mode's names of keys and gestures, shared by the script runner and the recorder.
#include <string_view>

#include "engine/core/input_state.h"

namespace trombel {

struct KeyName {
    const char* name;
    engine::Key key;
    int gesture;  // -1: none; else the KeyGesture the desktop key stands for
};

inline constexpr KeyName kKeyNames[] = {
    {"escape", engine::Key::escape, -1},
    {"delete", engine::Key::deleteKey, -1},
    {"left", engine::Key::left, static_cast<int>(engine::KeyGesture::swipeLeft)},
    {"right", engine::Key::right, static_cast<int>(engine::KeyGesture::swipeRight)},
    {"up", engine::Key::up, static_cast<int>(engine::KeyGesture::swipeUp)},
    {"down", engine::Key::down, static_cast<int>(engine::KeyGesture::swipeDown)},
    {"space", engine::Key::space, static_cast<int>(engine::KeyGesture::doubleTap)},
    {"enter", engine::Key::enter, -1},
    {"backspace", engine::Key::backspace, -1},
    {"tab", engine::Key::tab, -1},
};

inline constexpr const char* kGestureNames[] = {"swipeLeft", "swipeRight", "swipeUp", "swipeDown", "doubleTap"};

inline const KeyName* FindKeyName(std::string_view name) {
    for (const KeyName& k : kKeyNames)
        if (name == k.name) return &k;
    return nullptr;
}

// The gesture's index in kGestureNames, or -1.
inline int FindGestureName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kGestureNames)); ++i)
        if (name == kGestureNames[i]) return i;
    return -1;
}

}  // namespace trombel
