#include "engine/store/sqlite_key_value_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/data_directory.h"

namespace engine {
namespace {
constexpr int kBusyTimeoutMs = 2000;

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// Errors that say nothing about the file itself: leave it where it is.
bool IsPassing(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_FULL: return true;
        default: return false;
    }
}

void Bind(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// SQLite deletes a log it cannot use when it opens a file that is not a database, so a file that is
// plainly not one is recognised before SQLite sees it. Missing and empty files are new stores.
bool LooksLikeDatabase(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0) return true;
    static constexpr char kHeader[] = "SQLite format 3";
    char head[sizeof kHeader] = {};
    std::ifstream in(file, std::ios::binary);
    return in.read(head, sizeof head) && std::equal(head, head + sizeof head, kHeader);
}

// Steps a read of one key; the statement is reset when the guard ends.
struct ReadGuard {
    sqlite3_stmt* s;
    ~ReadGuard() { sqlite3_reset(s); }
};
}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    path_ = file.string();

    OpenResult result = LooksLikeDatabase(file) ? Open(path_) : OpenResult::damaged;
    if (result == OpenResult::damaged && std::filesystem::exists(file, ec)) {
        // The WAL belongs to the damaged file; it must not be replayed into the new one.
        std::filesystem::path aside = KeepAside(file);
        for (const char* companion : {"-wal", "-shm"}) {
            std::filesystem::path extra = path_ + companion;
            if (!aside.empty() && std::filesystem::exists(extra, ec))
                std::filesystem::rename(extra, aside.string() + companion, ec);
        }
        if (aside.empty()) {
            log::Error(Cat("store: ", path_, " is damaged and cannot be moved aside"));
        } else {
            log::Error(Cat("store: ", path_, " is damaged; kept it as ", aside.string(), " and began a new store"));
            result = Open(path_);
        }
    }
    if (result != OpenResult::ok) {
        log::Error(Cat("store: cannot use ", path_, "; this session's values will not be kept"));
        OpenInMemory();
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    Flush();
    Close();
}

SqliteKeyValueStore::OpenResult SqliteKeyValueStore::Open(const std::string& path) {
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const char* step) {
        int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        log::Warning(Cat("store: ", path, ": ", step, ": ", db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)));
        Close();
        return IsPassing(code) ? OpenResult::unavailable : OpenResult::damaged;
    };
    if (rc != SQLITE_OK) return fail("open");
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (sqlite3_db_readonly(db_, "main") == 1) return fail("open for writing");

    // journal_mode answers with the mode it now uses; anything but WAL means the file did not take it.
    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK) return fail("journal");
    bool wal = sqlite3_step(mode) == SQLITE_ROW &&
               std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(mode, 0))) == "wal";
    sqlite3_finalize(mode);
    if (!wal) return fail("journal");

    if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) return fail("sync");
    if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return fail("schema");

    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return fail("check");
    bool healthy = sqlite3_step(check) == SQLITE_ROW &&
                   std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    if (!healthy) {
        log::Warning(Cat("store: ", path, ": integrity check failed"));
        Close();
        return OpenResult::damaged;
    }

    if (!Prepare()) return fail("prepare");
    persistent_ = true;
    return OpenResult::ok;
}

void SqliteKeyValueStore::OpenInMemory() {
    sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr);
    Prepare();
    persistent_ = false;
}

bool SqliteKeyValueStore::Prepare() {
    const std::pair<sqlite3_stmt**, const char*> statements[] = {
        {&get_, "SELECT value FROM entries WHERE key = ?1"},
        {&set_, "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)"},
        {&delete_, "DELETE FROM entries WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM entries"},
    };
    for (auto [slot, sql] : statements)
        if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) return false;
    return true;
}

void SqliteKeyValueStore::Close() {
    for (sqlite3_stmt** s : {&get_, &set_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close(db_);
    db_ = nullptr;
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    ReadGuard guard{get_};
    Bind(get_, 1, key);
    if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_type(get_, 0) != SQLITE_TEXT) return std::string(fallback);
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(get_, 0));
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(get_, 0)));
}

int SqliteKeyValueStore::GetInt(std::string_view key, int fallback) const {
    ReadGuard guard{get_};
    Bind(get_, 1, key);
    if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_type(get_, 0) != SQLITE_INTEGER) return fallback;
    return static_cast<int>(std::clamp<sqlite3_int64>(sqlite3_column_int64(get_, 0), INT_MIN, INT_MAX));
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const {
    ReadGuard guard{get_};
    Bind(get_, 1, key);
    return sqlite3_step(get_) == SQLITE_ROW;
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) {
    Bind(set_, 1, key);
    Bind(set_, 2, value);
    RunWrite(set_, key);
}

void SqliteKeyValueStore::SetInt(std::string_view key, int value) {
    Bind(set_, 1, key);
    sqlite3_bind_int(set_, 2, value);
    RunWrite(set_, key);
}

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    Bind(delete_, 1, key);
    RunWrite(delete_, key);
}

void SqliteKeyValueStore::DeleteAll() { RunWrite(deleteAll_, "all entries"); }

bool SqliteKeyValueStore::Flush() {
    if (sqlite3_get_autocommit(db_)) return true;
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    log::Error(Cat("store: ", path_, ": commit failed: ", sqlite3_errmsg(db_),
                   sqlite3_get_autocommit(db_) ? "; the unflushed writes are lost" : "; will retry at the next flush"));
    return false;
}

void SqliteKeyValueStore::BeginWrite() {
    if (!sqlite3_get_autocommit(db_)) return;
    if (sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        log::Error(Cat("store: ", path_, ": cannot begin a write: ", sqlite3_errmsg(db_)));
}

void SqliteKeyValueStore::RunWrite(sqlite3_stmt* statement, std::string_view what) {
    BeginWrite();
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc != SQLITE_DONE) log::Error(Cat("store: ", path_, ": cannot write ", what, ": ", sqlite3_errmsg(db_)));
}

}  // namespace engine
