#pragma once
// A service that joins the frame at fixed points (physics, animation, rendering, audio...).
// The order of the frame itself is documented once, on World::Frame.
namespace engine {

class Object;
class World;

// Where a system runs within each step of the frame that it joins; the world keeps its systems in this
// order whatever order they were made in. Audio comes first so that a sound started during a frame counts
// its time from the next frame's clock step; replies arrive after the frame's clicks; the renderer comes
// last, so it draws what the others left.
enum class SystemOrder { audio, animation, interface, network, physics, render };

class System {
public:
    virtual ~System() = default;
    virtual SystemOrder Order() const = 0;
    // Start of the frame: read input.
    virtual void Input() {}
    // After each fixed tick: step the simulation and deliver its events.
    virtual void AfterFixedTick() {}
    // After the frame's fixed steps, before its per-frame ticks: show what lies between steps.
    virtual void AfterFixedSteps() {}
    // After the tasks, before the late ticks: sample animations.
    virtual void Animate() {}
    // End of the frame, after destroys: draw, play.
    virtual void Render() {}
    // A new scene has been loaded.
    virtual void SceneLoaded() {}
    // Ahead of need (a loading screen): make ready what the objects under root, active or not, may use, so
    // it does not first cost a frame when it shows.
    virtual void Preload(Object&) {}
};

}  // namespace engine
