/*
 * Decides for each client address whether a request may go ahead now. Addresses are spread by hash
 * over 16 shards with a lock each, so clients in different shards do not wait for one another.
 * Allow refills the address's buckets for the time since its last call, then takes tokens, and
 * sweeps old entries out of the shard along the way.
 */
#include "scored/rate_limiter.h"

#include <algorithm>
#include <functional>

namespace scored {
namespace {
// A client quiet this long has full buckets again, so its entry can go.
constexpr auto kForgetAfter = std::chrono::seconds(2);
constexpr auto kSweepEvery = std::chrono::seconds(10);
}  // namespace

RateLimiter::RateLimiter(double requestsPerSecond, double postsPerSecond)
    : requestsPerSecond_(requestsPerSecond), postsPerSecond_(postsPerSecond) {}

// The caller must hold the shard's lock.
void RateLimiter::Sweep(Shard& shard, Clock::time_point now) {
    shard.lastSweep = now;
    std::erase_if(shard.clients, [&](const auto& entry) { return now - entry.second.last > kForgetAfter; });
}

bool RateLimiter::Allow(const std::string& address, bool isPost, Clock::time_point now) {
    if (requestsPerSecond_ <= 0 && postsPerSecond_ <= 0) return true;
    Shard& shard = shards_[std::hash<std::string>{}(address) % shards_.size()];
    std::lock_guard lock(shard.mutex);
    if (now - shard.lastSweep > kSweepEvery) Sweep(shard, now);
    auto [it, fresh] = shard.clients.try_emplace(address);
    Buckets& b = it->second;
    if (fresh) {
        b.requests = requestsPerSecond_;
        b.posts = postsPerSecond_;
    } else {
        // At 20 requests a second, 0.1 s adds 2 tokens, and the bucket stops at 20.
        double elapsed = std::chrono::duration<double>(now - b.last).count();
        b.requests = std::min(requestsPerSecond_, b.requests + elapsed * requestsPerSecond_);
        b.posts = std::min(postsPerSecond_, b.posts + elapsed * postsPerSecond_);
    }
    b.last = now;
    bool requestOk = requestsPerSecond_ <= 0 || b.requests >= 1;
    bool postOk = !isPost || postsPerSecond_ <= 0 || b.posts >= 1;
    // A post pays from both buckets, so both are checked before either is charged.
    if (!requestOk || !postOk) return false;
    if (requestsPerSecond_ > 0) b.requests -= 1;
    if (isPost && postsPerSecond_ > 0) b.posts -= 1;
    return true;
}

}  // namespace scored
