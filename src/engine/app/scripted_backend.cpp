/*
 * Runs queued actions at the start of chosen frames, keyed by absolute frame number, once the
 * inner backend has begun the frame.
 */
#include "engine/app/scripted_backend.h"

namespace engine {

void ScriptedBackend::Schedule(int framesFromNow, Action action) {
    queue_[frame_ + std::max(0, framesFromNow)].push_back(std::move(action));
}

bool ScriptedBackend::BeginFrame(World& world) {
    if (!inner_.BeginFrame(world)) return false;
    if (auto it = queue_.find(frame_); it != queue_.end()) {
        for (auto& action : it->second) action(world);
        queue_.erase(it);
    }
    ++frame_;
    return true;
}

int ScriptedBackend::QueuedFrames() const {
    // With frame_ at 5 and the last action at 7, frames 5, 6 and 7 remain, giving 3.
    return queue_.empty() ? 0 : static_cast<int>(queue_.rbegin()->first - frame_ + 1);
}

}  // namespace engine
