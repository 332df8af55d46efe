#pragma once
// What drives the loop: a real window and clock, or the headless stand-in.
namespace engine {

class Backend {
public:
    virtual ~Backend() = default;
    // Handles platform events; false once the program should quit.
    virtual bool BeginFrame() = 0;
    // Real seconds the coming frame stands for.
    virtual float FrameTime() = 0;
    // Shows the drawn frame and waits for the next one when the frame rate is capped.
    virtual void EndFrame() = 0;
};

// No window, no sound device; every frame lasts exactly 1 / framesPerSecond, so a run repeats exactly.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float framesPerSecond = 60) : frameTime_(1.0f / framesPerSecond) {}
    bool BeginFrame() override { return !quit_; }
    float FrameTime() override { return frameTime_; }
    void EndFrame() override {}
    void Quit() { quit_ = true; }

private:
    float frameTime_;
    bool quit_ = false;
};

}  // namespace engine
