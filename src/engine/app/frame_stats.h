#pragma once
// The time each frame took to update, draw and show, before any wait for the frame rate cap, logged every
// few seconds and once more at exit: median, 95th percentile, worst, and how many frames missed a 60 Hz
// display's refresh (over 16.7 ms) or missed it by more than a tenth (over 18.3 ms). Off unless
// TROMBEL_FRAME_STATS is set: it is for measuring the game in a window, where a capped frame rate hides
// how much room is left. TROMBEL_FRAME_STATS=slow also logs each frame over 16.7 ms as it happens, and
// each frame the work note (SetWorkNote) has something to say about, with that note.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class FrameStats {
public:
    FrameStats();
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;
    bool Enabled() const { return enabled_; }
    void Add(double seconds);
    // Asked once a frame while slow frames are logged: what the frame did that a hitch may come from (first
    // uploads, new glyphs), or nothing.
    void SetWorkNote(std::function<std::string()> note) { note_ = std::move(note); }

private:
    static constexpr int kFramesPerReport = 300;
    static constexpr double kRefreshMs = 1000.0 / 60, kLateMs = kRefreshMs * 1.1;
    void Report();

    bool enabled_ = false, logSlow_ = false;
    int64_t frameNumber_ = 0;
    std::vector<double> frames_;
    std::function<std::string()> note_;
};

}  // namespace engine
