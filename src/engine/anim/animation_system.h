#pragma once
// Advances the clip players and animators of a world in the frame's animation phase. Only live
// components are listed (they join on enable and leave on disable), so inactive objects cost nothing.
#include <vector>

#include "engine/core/system.h"

namespace engine {

class Animation;
class Animator;
class World;

class AnimationSystem : public System {
public:
    explicit AnimationSystem(World& world) : world_(world) {}
    SystemOrder Order() const override { return SystemOrder::animation; }

    void Add(Animation& a);
    void Remove(Animation& a);
    void Add(Animator& a);
    void Remove(Animator& a);

    void Animate() override;

private:
    template <class T>
    void Run(std::vector<T*>& list);

    World& world_;
    // Removal during a pass leaves a hole, swept after it: an event may hide the next animator.
    std::vector<Animation*> players_;
    std::vector<Animator*> animators_;
    bool running_ = false;
};

}  // namespace engine
