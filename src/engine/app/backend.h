#pragma once
// What drives the loop: a real window and clock, or the headless stand-in.
namespace engine {

class World;

class Backend {
public:
    virtual ~Backend() = default;
    // Handles platform events, writing input and screen size into the world; false once the program
    // should quit. The loop has already cleared the last frame's input edges.
    virtual bool BeginFrame(World& world) = 0;
    // Real seconds the coming frame stands for.
    virtual float FrameTime() = 0;
    // Shows the drawn frame and waits for the next one when the frame rate is capped.
    virtual void EndFrame() = 0;
};

// No window, no sound device; every frame lasts exactly 1 / framesPerSecond, so a run repeats exactly.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(float framesPerSecond = 60) : frameTime_(1.0f / framesPerSecond) {}
    bool BeginFrame(World&) override { return !quit_; }
    float FrameTime() override { return frameTime_; }
    void EndFrame() override {}
    void Quit() { quit_ = true; }

private:
    float frameTime_;
    bool quit_ = false;
};

}  // namespace engine
