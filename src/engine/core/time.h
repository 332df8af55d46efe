#pragma once
// The clocks of a world. During fixed ticks deltaTime reads the fixed step.
namespace engine {

struct Time {
    float deltaTime = 0;          // scaled frame time (the fixed step inside fixed ticks)
    float unscaledDeltaTime = 0;  // real frame time
    double time = 0;              // game time: stops at time scale 0
    double unscaledTime = 0;
    double fixedTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    // A frame owes at most this much game time, however long it took.
    float maximumDeltaTime = 1.0f / 3.0f;
    int frameCount = 0;
    bool inFixedStep = false;
};

}  // namespace engine
