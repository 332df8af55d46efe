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
    float FrameTime() override {
        float real = inner_.FrameTime();
        return fixedFrameTime_ > 0 ? fixedFrameTime_ : real;
    }
    // Every frame counts this long whatever it took, as the headless clock does (0: the inner clock's).
    void FixFrameTime(float seconds) { fixedFrameTime_ = seconds; }
    void EndFrame() override { inner_.EndFrame(); }
    // Frames whose input is already queued, counting from the next one.
    int QueuedFrames() const;

private:
    Backend& inner_;
    float fixedFrameTime_ = 0;
    long frame_ = 0;  // frames begun so far
    std::map<long, std::vector<Action>> queue_;
};

}  // namespace engine
