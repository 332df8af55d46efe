#include "engine/app/frame_stats.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

FrameStats::FrameStats() {
    const char* value = std::getenv("TROMBEL_FRAME_STATS");
    enabled_ = value && *value && std::string_view(value) != "0";
}

void FrameStats::Add(double seconds) {
    if (!enabled_) return;
    frames_.push_back(seconds * 1000);
    if (frames_.size() < kFramesPerReport) return;
    std::sort(frames_.begin(), frames_.end());
    double median = frames_[frames_.size() / 2], p95 = frames_[frames_.size() * 95 / 100];
    char line[128];
    std::snprintf(line, sizeof line, "frames: %zu, median %.2f ms, 95th percentile %.2f ms, worst %.2f ms",
                  frames_.size(), median, p95, frames_.back());
    log::Info(line);
    frames_.clear();
}

}  // namespace engine
