#pragma once
// A service that joins the frame at fixed points (physics, animation, rendering, audio...).
// The order of the frame itself is documented once, on World::Frame.
namespace engine {

class World;

class System {
public:
    virtual ~System() = default;
    // Start of the frame: read input.
    virtual void Input() {}
    // After each fixed tick: step the simulation and deliver its events.
    virtual void AfterFixedTick() {}
    // After the tasks, before the late ticks: sample animations.
    virtual void Animate() {}
    // End of the frame, after destroys: draw, play.
    virtual void Render() {}
    // A new scene has been loaded.
    virtual void SceneLoaded() {}
};

}  // namespace engine
