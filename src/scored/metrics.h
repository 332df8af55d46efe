/*
 * Holds the counters that request code bumps and Render reads, with the enums that index them.
 * Every member is an atomic of its own, so there is no lock and no consistent snapshot across
 * counters.
 */
#pragma once
// Counters for /metrics in the Prometheus text format: requests by path and result, posts accepted and
// refused, store errors, open connections, and a latency histogram. Lock-free to update.
#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace scored {

// The values index arrays and the table in RouteName, so a new route goes before count and needs
// its name at the same position there.
enum class Route { post, world, country, multiplayer, missions, challenge, healthz, metrics, privacy, other, count };
enum class Outcome { ok, refused, limited, failed, count };

class Metrics {
public:
    void CountRequest(Route route, Outcome outcome, double seconds);
    void CountPost(bool accepted) { (accepted ? postsAccepted_ : postsRefused_).fetch_add(1, std::memory_order_relaxed); }
    void CountStoreError() { storeErrors_.fetch_add(1, std::memory_order_relaxed); }
    void CountConnectionRefused() { connectionsRefused_.fetch_add(1, std::memory_order_relaxed); }
    void ConnectionOpened() { connections_.fetch_add(1, std::memory_order_relaxed); }
    void ConnectionClosed() { connections_.fetch_sub(1, std::memory_order_relaxed); }
    int64_t OpenConnections() const { return connections_.load(std::memory_order_relaxed); }

    std::string Render() const;

    // Upper bounds in seconds; they must ascend, because CountRequest stops at the first one that
    // is large enough.
    static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                        0.05,   0.1,   0.25,   0.5,   1,     2.5};

private:
    static constexpr int kRoutes = static_cast<int>(Route::count), kOutcomes = static_cast<int>(Outcome::count);
    std::array<std::atomic<uint64_t>, kRoutes * kOutcomes> requests_{};
    // One slot more per route than there are bounds, for times above the last: 10 routes * 13
    // slots.
    std::array<std::atomic<uint64_t>, kRoutes*(kBuckets.size() + 1)> latency_{};
    std::array<std::atomic<uint64_t>, kRoutes> latencyMicros_{};
    std::atomic<uint64_t> postsAccepted_{0}, postsRefused_{0}, storeErrors_{0}, connectionsRefused_{0};
    // Signed, unlike the counters, since it also goes down.
    std::atomic<int64_t> connections_{0};
};

const char* RouteName(Route route);

}  // namespace scored
