#pragma once
// Keeps the world's active audio sources in step with the device. It runs on real time: pausing the game
// (time scale 0) leaves sounds playing; the game stops the ones it wants stopped.
#include <vector>

#include "engine/core/system.h"

namespace engine {

class AudioSource;
class World;

class AudioSystem : public System {
public:
    explicit AudioSystem(World& world) : world_(world) {}
    SystemOrder Order() const override { return SystemOrder::audio; }

    // At the start of a frame, so a sound started during a frame counts its time from that frame on.
    void Input() override;
    void Render() override;

    void Add(AudioSource& source);
    void Remove(AudioSource& source);

private:
    World& world_;
    std::vector<AudioSource*> sources_;
};

}  // namespace engine
