/*
 * Collects frame times in milliseconds and logs a summary for each full batch, with the destructor
 * reporting what is left. The environment is read once, in the constructor; when the statistics
 * are off, Add returns at once and frames_ stays empty, so nothing is reported.
 */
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
    // Testing enabled_ first keeps a null value from reaching string_view.
    logSlow_ = enabled_ && std::string_view(value) == "slow";
}

FrameStats::~FrameStats() {
    if (!frames_.empty()) Report();
}

void FrameStats::Add(double seconds) {
    if (!enabled_) return;
    ++frameNumber_;
    double ms = seconds * 1000;
    frames_.push_back(ms);
    if (logSlow_) {
        const std::string note = note_ ? note_() : std::string();
        if (ms > kRefreshMs || !note.empty()) {
            char line[64];
            std::snprintf(line, sizeof line, "%s %lld: %.2f ms", ms > kRefreshMs ? "slow frame" : "frame",
                          static_cast<long long>(frameNumber_), ms);
            log::Info(note.empty() ? std::string(line) : Cat(line, ", ", note));
        }
    }
    if (frames_.size() >= kFramesPerReport) Report();
}

void FrameStats::Report() {
    // Sorting turns ranks into indices: of 300 frames the median is index 150 and the 95th
    // percentile index 285. frames_ must not be empty, which both callers ensure.
    std::sort(frames_.begin(), frames_.end());
    auto over = [&](double ms) { return frames_.end() - std::upper_bound(frames_.begin(), frames_.end(), ms); };
    double median = frames_[frames_.size() / 2], p95 = frames_[frames_.size() * 95 / 100];
    char line[160];
    std::snprintf(line, sizeof line,
                  "frames: %zu, median %.2f ms, 95th percentile %.2f ms, worst %.2f ms, over 16.7 ms %td, "
                  "over 18.3 ms %td",
                  frames_.size(), median, p95, frames_.back(), over(kRefreshMs), over(kLateMs));
    log::Info(line);
    frames_.clear();
}

}  // namespace engine
