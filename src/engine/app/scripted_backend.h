#pragma once
// Wraps another backend and adds input from a queue of per-frame actions: automation scripts and tests
// press, move and release the pointer and keys exactly as a window would report them.
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "engine/app/backend.h"

namespace engine {

class ScriptedBackend : public Backend {
public:
    using Action = std::function<void(World&)>;
    explicit ScriptedBackend(Backend& inner) : inner_(inner) {}

    // Runs action at the start of a coming frame, after the inner backend's events: 0 is the next frame.
    void Schedule(int framesFromNow, Action action);
    bool BeginFrame(World& world) override;
    float FrameTime() override { return inner_.FrameTime(); }
    void EndFrame() override { inner_.EndFrame(); }
    // Frames whose input is already queued, counting from the next one.
    int QueuedFrames() const;

private:
    Backend& inner_;
    long frame_ = 0;  // frames begun so far
    std::map<long, std::vector<Action>> queue_;
};

}  // namespace engine
