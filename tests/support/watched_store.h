/*
 * Wraps an SQLite-backed key-value store and passes reads, writes and deletions straight to it, so
 * that a test can act at the moment of a commit. Commit runs the hook first, then flushes the
 * inner store and returns the result of that flush.
 */
#pragma once
// The real store in a folder, with a hook called as each commit is asked for, before it reaches the disk.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/store/sqlite_key_value_store.h"

namespace trombel::test {

class WatchedStore : public engine::KeyValueStore {
public:
    WatchedStore(const std::filesystem::path& folder, std::function<void()> beforeCommit)
        : inner_(folder), beforeCommit_(std::move(beforeCommit)) {}
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner_.GetString(key, fallback);
    }
    int GetInt(std::string_view key, int fallback) const override { return inner_.GetInt(key, fallback); }
    void SetString(std::string_view key, std::string_view value) override { inner_.SetString(key, value); }
    void SetInt(std::string_view key, int value) override { inner_.SetInt(key, value); }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }
    bool Commit() override {
        // An empty hook is skipped, since calling an empty std::function throws. If the hook
        // itself throws, the flush is not reached.
        if (beforeCommit_) beforeCommit_();
        return inner_.Flush();
    }

private:
    engine::SqliteKeyValueStore inner_;
    std::function<void()> beforeCommit_;
};

}  // namespace trombel::test
