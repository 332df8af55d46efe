/*
 * Wraps another backend and turns the input of every frame that backend begins into lines of a
 * replay script. Record gathers one frame's pointer, key and gesture lines; a frame with none only
 * raises idleFrames_. FlushIdleFrames writes that count as a single "frames N" line ahead of the
 * next input and from the destructor.
 */
#include "game/automation/session_recorder.h"

#include <cmath>

#include "engine/core/world.h"
#include "game/automation/key_names.h"
#include "game/automation/reference_pixels.h"

namespace trombel {
SessionRecorder::SessionRecorder(engine::Backend& inner, const std::string& file) : inner_(inner), out_(file) {
    out_ << "# recorded session: replay with trombel --headless --script FILE\n";
}

SessionRecorder::~SessionRecorder() { FlushIdleFrames(); }

bool SessionRecorder::BeginFrame(engine::World& world) {
    // The inner backend goes first; when it returns false, nothing is recorded or counted.
    if (!inner_.BeginFrame(world)) return false;
    Record(world);
    return true;
}

void SessionRecorder::FlushIdleFrames() {
    // Input followed by four quiet frames leaves the count at 1 + 4, so "frames 5" goes out before
    // the next input.
    if (idleFrames_ > 0) out_ << "frames " << idleFrames_ << "\n";
    idleFrames_ = 0;
    out_.flush();
}

void SessionRecorder::Record(engine::World& world) {
    const engine::InputState& input = world.input();
    const engine::Screen& screen = world.screen();
    std::string lines;
    auto at = [&](engine::Vec2 p) {
        engine::Vec2 r = ScreenToReference(screen, p);
        char text[48];
        std::snprintf(text, sizeof text, " %.1f %.1f\n", r.x, r.y);
        return std::string(text);
    };
    const engine::PointerState& pointer = input.pointer;
    if (pointer.pressed)
        lines += "pointer down" + at(pointer.position);
    else if (pointer.down && !(pointer.position == lastPointer_))
        lines += "pointer move" + at(pointer.position);
    if (pointer.released) lines += "pointer up" + at(pointer.position);
    // Updated while the pointer is up as well, so a move is judged against the previous frame.
    lastPointer_ = pointer.position;
    for (const KeyName& k : kKeyNames) {
        if (input.KeyPressed(k.key)) lines += std::string("keydown ") + k.name + "\n";
        if (input.KeyReleased(k.key)) lines += std::string("keyup ") + k.name + "\n";
    }
    for (engine::KeyGesture g : input.gestures) lines += std::string("gesture ") + kGestureNames[static_cast<int>(g)] + "\n";

    if (lines.empty()) {
        ++idleFrames_;
        return;
    }
    FlushIdleFrames();
    out_ << lines;
    idleFrames_ = 1;  // this frame itself runs after its input
}

}  // namespace trombel
