/*
 * Once a frame, advances the listed animators and then the clip players, each by game time or
 * unscaled time as it asks. Add and Remove may be called from inside that pass, so running_ tells
 * Remove to keep the other slots in place.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Erasing during a pass would shift later items down, so Run would skip one and read past the end.
template <class T>
void Erase(std::vector<T*>& list, T* item, bool running) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    if (running)
        *it = nullptr;
    else
        list.erase(it);
}

}  // namespace

void AnimationSystem::Add(Animation& a) {
    if (std::find(players_.begin(), players_.end(), &a) == players_.end()) players_.push_back(&a);
}
void AnimationSystem::Remove(Animation& a) { Erase(players_, &a, running_); }
void AnimationSystem::Add(Animator& a) {
    if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}
void AnimationSystem::Remove(Animator& a) { Erase(animators_, &a, running_); }

template <class T>
void AnimationSystem::Run(std::vector<T*>& list) {
    const Time& time = world_.time();
    // Components added during the pass start with the next frame.
    const size_t count = list.size();
    // Indexing stays valid when an Add during the pass makes the vector reallocate; iterators
    // would not.
    for (size_t i = 0; i < count; ++i)
        if (T* c = list[i]) c->Advance(c->unscaledTime ? time.unscaledDeltaTime : time.deltaTime);
}

void AnimationSystem::Animate() {
    running_ = true;
    Run(animators_);
    Run(players_);
    running_ = false;
    std::erase(players_, nullptr);
    std::erase(animators_, nullptr);
}

}  // namespace engine
