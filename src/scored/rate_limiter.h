#pragma once
// Per client address: at most `requestsPerSecond` requests and `postsPerSecond` score posts a second, as
// token buckets that refill continuously (a full second's worth may come at once). 0 turns a limit off.
#include <array>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace scored {

class RateLimiter {
public:
    using Clock = std::chrono::steady_clock;

    RateLimiter(double requestsPerSecond, double postsPerSecond);

    // True when the request may go ahead; a refused request takes nothing from either bucket.
    bool Allow(const std::string& address, bool isPost, Clock::time_point now = Clock::now());

private:
    struct Buckets {
        double requests = 0, posts = 0;
        Clock::time_point last;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Buckets> clients;
        Clock::time_point lastSweep;
    };

    void Sweep(Shard& shard, Clock::time_point now);

    double requestsPerSecond_, postsPerSecond_;
    std::array<Shard, 16> shards_;
};

}  // namespace scored
