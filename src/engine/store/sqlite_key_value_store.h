#pragma once
// The key-value store in one SQLite file. Writes go into one open transaction that Flush commits;
// the file is in WAL mode with full syncs, so a flushed value survives the process being killed.
#include <filesystem>
#include <string>

#include "engine/store/key_value_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteKeyValueStore final : public KeyValueStore {
public:
    static constexpr const char* kFileName = "store.db";

    // Opens or creates kFileName in folder (made when missing). A damaged or unreadable file is kept
    // aside and a new store begun; when no file can be used at all, the store lives in memory.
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
    bool Flush() override;

    // False when the store fell back to memory and nothing will be kept.
    bool Persistent() const { return persistent_; }

private:
    enum class OpenResult { ok, damaged, unavailable };
    OpenResult Open(const std::string& path);
    void OpenInMemory();
    bool Prepare();
    void Close();
    void BeginWrite();
    // Runs a prepared write with its bound values; logs a failure.
    void RunWrite(sqlite3_stmt* statement, std::string_view what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
    std::string path_;
    bool persistent_ = false;
};

}  // namespace engine
