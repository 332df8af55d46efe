#pragma once
// Writes what the player does in a window session as an automation script (touches, keys and the key
// gestures, with the frames between them), so the session can be replayed headless with --script.
#include <fstream>
#include <string>

#include "engine/app/backend.h"
#include "engine/core/math.h"

namespace trombel {

class SessionRecorder : public engine::Backend {
public:
    SessionRecorder(engine::Backend& inner, const std::string& file);
    ~SessionRecorder() override;
    bool Ok() const { return static_cast<bool>(out_); }

    bool BeginFrame(engine::World& world) override;
    float FrameTime() override { return inner_.FrameTime(); }
    void EndFrame() override { inner_.EndFrame(); }

private:
    void Record(engine::World& world);
    void FlushIdleFrames();

    engine::Backend& inner_;
    std::ofstream out_;
    int idleFrames_ = 0;
    engine::Vec2 lastPointer_;
};

}  // namespace trombel
