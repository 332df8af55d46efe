#pragma once
// The key-value store in one SQLite file. Every entry is read into memory at open; writes stay pending
// until Flush commits them in one transaction. The file is in WAL mode with full syncs, so a flushed
// value survives the process being killed.
//
// Only a file that is not a database, fails its integrity check or has another table layout is damaged:
// its readable rows move into a fresh file and it is kept aside. A disk that is full, a file or folder
// that cannot be written, or a missing identifier keep the profile as read, and this run's changes stay
// in memory. Another program holding the write lock never makes a write wait: the commit fails at once
// and the writes stay pending until a later flush or retry gets through.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/store/key_value_store.h"
#include "engine/store/store_file.h"

namespace engine {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    static constexpr const char* kFileName = "store.db";

    // Opens or creates kFileName in folder (made when missing).
    explicit SqliteKeyValueStore(const std::filesystem::path& folder);
    // Commits what is still pending: a clean exit loses nothing.
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;

    StoreCondition Condition() const override { return condition_; }
    void StopSaving(StoreCondition why) override;
    void RetryPending() override;

    // False when this run's values stay in memory.
    bool Persistent() const { return db_ != nullptr; }
    // Writes not yet on disk.
    bool HasPending() const { return deleteAll_ || !pending_.empty(); }

protected:
    bool Commit() override;

private:
    void Set(std::string_view key, store_file::Value value);
    void KeepInMemory(const store_file::Failure& why);
    bool CommitPending();
    void Failed(const store_file::Failure& failure);

    sqlite3* db_ = nullptr;
    std::string path_;
    store_file::Rows entries_;
    // A key with no value is a deletion.
    std::map<std::string, std::optional<store_file::Value>, std::less<>> pending_;
    bool deleteAll_ = false;
    StoreCondition condition_ = StoreCondition::saving;
    // When commits started failing, and when the next retry is due.
    std::optional<std::chrono::steady_clock::time_point> failingSince_;
    std::chrono::steady_clock::time_point nextRetry_{};
};

}  // namespace engine
