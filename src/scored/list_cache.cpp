/*
 * Keeps built answers by key in shards, each with its own mutex, so requests whose keys hash to
 * different shards do not wait for each other. Find accepts an entry only if its generation equals
 * the caller's and its age is within the limit; a stale one stays until Keep overwrites it or
 * empties its shard. A maximum age of zero or less turns both off.
 */
#include "scored/list_cache.h"

#include <functional>

namespace scored {
namespace {
// Any country and limit may be asked for; past this many answers a shard starts afresh.
constexpr size_t kMaxEntriesPerShard = 512;
}  // namespace

ListCache::Shard& ListCache::ShardOf(const std::string& key) {
    return shards_[std::hash<std::string>{}(key) % shards_.size()];
}

std::optional<std::string> ListCache::Find(const std::string& key, uint64_t generation, Clock::time_point now) {
    if (maxAge_.count() <= 0) return std::nullopt;
    Shard& shard = ShardOf(key);
    std::lock_guard lock(shard.mutex);
    auto it = shard.entries.find(key);
    if (it == shard.entries.end() || it->second.generation != generation || now - it->second.built > maxAge_)
        return std::nullopt;
    return it->second.body;
}

void ListCache::Keep(const std::string& key, uint64_t generation, const std::string& body, Clock::time_point now) {
    if (maxAge_.count() <= 0) return;
    Shard& shard = ShardOf(key);
    std::lock_guard lock(shard.mutex);
    // Replacing a key that is already there adds no entry, so a full shard is emptied only when a
    // new key arrives.
    if (shard.entries.size() >= kMaxEntriesPerShard && !shard.entries.contains(key)) shard.entries.clear();
    shard.entries.insert_or_assign(key, Entry{generation, now, body});
}

}  // namespace scored
