#pragma once
// Recent list answers. An answer is good while no post has been committed since it was built (by this
// process) and for at most `maxAge` (posts committed by other processes sharing the store).
#include <array>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace scored {

class ListCache {
public:
    using Clock = std::chrono::steady_clock;

    explicit ListCache(std::chrono::milliseconds maxAge) : maxAge_(maxAge) {}

    std::optional<std::string> Find(const std::string& key, uint64_t generation, Clock::time_point now);
    void Keep(const std::string& key, uint64_t generation, const std::string& body, Clock::time_point now);

private:
    struct Entry {
        uint64_t generation;
        Clock::time_point built;
        std::string body;
    };
    struct Shard {
        std::mutex mutex;
        std::unordered_map<std::string, Entry> entries;
    };

    Shard& ShardOf(const std::string& key);

    std::chrono::milliseconds maxAge_;
    std::array<Shard, 8> shards_;
};

}  // namespace scored
