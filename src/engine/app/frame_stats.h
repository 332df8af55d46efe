#pragma once
// The time each frame took to update, draw and show, before any wait for the frame rate cap, logged as a
// median and 95th percentile every few seconds. Off unless TROMBEL_FRAME_STATS is set: it is for
// measuring the game in a window, where a capped frame rate hides how much room is left.
#include <vector>

namespace engine {

class FrameStats {
public:
    FrameStats();
    bool Enabled() const { return enabled_; }
    void Add(double seconds);

private:
    static constexpr int kFramesPerReport = 300;
    bool enabled_ = false;
    std::vector<double> frames_;
};

}  // namespace engine
