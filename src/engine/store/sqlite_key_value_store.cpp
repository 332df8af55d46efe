/*
 * Answers reads from entries_, while each write changes entries_ and, when a database is open,
 * also pending_, which a single transaction later carries to the file. Flush, RetryPending and the
 * destructor all end in CommitPending; a failure there keeps pending_ whole and Failed decides
 * what condition_ reports. A null db_ marks a run kept in memory: reads and writes still work,
 * nothing is queued and Commit answers false. The constructor settles which kind of run it is, and
 * StopSaving can only turn a saving run into a memory one.
 */
#include "engine/store/sqlite_key_value_store.h"

#include <algorithm>
#include <climits>
#include <system_error>

#include "engine/core/log.h"

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;
// A lock held this long is no passing write of another program any more: the player is told.
constexpr auto kBusyGrace = std::chrono::seconds(2);
constexpr auto kRetryEvery = std::chrono::milliseconds(250);
// At exit a short wait for the lock is better than losing the last writes.
constexpr int kExitWaitMs = 1000;

const char* Describe(StoreCondition condition) {
    switch (condition) {
        case StoreCondition::saving: return "saving";
        case StoreCondition::diskFull: return "the disk is full";
        case StoreCondition::readOnly: return "the file or its folder cannot be written";
        case StoreCondition::busy: return "another program holds the file's lock";
        case StoreCondition::noIdentifier: return "the installation's identifier cannot be read";
        case StoreCondition::unavailable: return "no file can be used";
    }
    return "";
}
}  // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    path_ = file.string();
    store_file::FinishReplacement(file);

    store_file::Opened opened;
    switch (store_file::Inspect(file)) {
        case store_file::Shape::newStore:
        case store_file::Shape::database: opened = store_file::OpenForWriting(file); break;
        case store_file::Shape::notDatabase: opened.failure = {true, StoreCondition::unavailable, "not a database"}; break;
        case store_file::Shape::cut: opened.failure = {true, StoreCondition::unavailable, "the file is cut short"}; break;
    }

    // Damage found by Inspect and damage found while opening both arrive here. The readable rows
    // are taken out before the file is replaced, since the replacement is built from them; if that
    // fails they still serve this run from memory.
    if (opened.failure.damaged) {
        log::Warning(Cat("store: ", path_, ": ", opened.failure.text));
        store_file::Rows rescued = store_file::ReadRows(file);
        if (store_file::ReplaceDamaged(file, rescued)) {
            opened = store_file::OpenForWriting(file);
        } else {
            opened.rows = std::move(rescued);
            opened.failure.condition = StoreCondition::readOnly;
            log::Error(Cat("store: ", path_, " is damaged and cannot be replaced"));
        }
    } else if (!opened.db) {
        // The file is sound but cannot be opened for writing, so its rows are still read for this
        // run.
        opened.rows = store_file::ReadRows(file);
    }
    entries_ = std::move(opened.rows);
    db_ = opened.db;
    // Comes after entries_ is filled, because the message counts the entries.
    if (!db_) KeepInMemory(opened.failure);
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    if (db_ && HasPending()) {
        // Elsewhere a held lock fails the commit at once; here there is no later retry, so SQLite
        // may wait up to a second.
        sqlite3_busy_timeout(db_, kExitWaitMs);
        if (!CommitPending()) log::Error(Cat("store: ", path_, ": the last changes could not be saved"));
    }
    sqlite3_close(db_);
}

void SqliteKeyValueStore::KeepInMemory(const store_file::Failure& why) {
    // A failure that names no condition must not leave "saving" standing while there is no
    // database.
    condition_ = why.condition == StoreCondition::saving ? StoreCondition::unavailable : why.condition;
    log::Error(Cat("store: cannot save to ", path_, " (", Describe(condition_), ": ", why.text, "); ", entries_.size(),
                   " entries read, this run's changes stay in memory"));
}

void SqliteKeyValueStore::StopSaving(StoreCondition why) {
    if (!db_) return;
    sqlite3_close(db_);
    db_ = nullptr;
    // The queue is dropped because nothing will commit it any more, which also makes HasPending
    // false; entries_ keeps the values for reading.
    pending_.clear();
    deleteAll_ = false;
    condition_ = why;
    log::Error(Cat("store: ", path_, " is left as it is (", Describe(why), "); this run's changes stay in memory"));
}

std::string SqliteKeyValueStore::GetString(std::string_view key, std::string_view fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return std::string(fallback);
    auto* text = std::get_if<std::string>(&it->second);
    return text ? *text : std::string(fallback);
}

int SqliteKeyValueStore::GetInt(std::string_view key, int fallback) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) return fallback;
    auto* number = std::get_if<sqlite3_int64>(&it->second);
    // Stored integers have 64 bits, so a value outside int is clamped rather than wrapped:
    // 3000000000 reads as 2147483647.
    return number ? static_cast<int>(std::clamp<sqlite3_int64>(*number, INT_MIN, INT_MAX)) : fallback;
}

bool SqliteKeyValueStore::HasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void SqliteKeyValueStore::Set(std::string_view key, store_file::Value value) {
    // The value is copied here, as the next line moves it into the queue. A key written twice
    // before a commit is queued once, with its last value.
    entries_.insert_or_assign(std::string(key), value);
    if (db_) pending_.insert_or_assign(std::string(key), std::move(value));
}

void SqliteKeyValueStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

void SqliteKeyValueStore::SetInt(std::string_view key, int value) { Set(key, sqlite3_int64{value}); }

void SqliteKeyValueStore::DeleteKey(std::string_view key) {
    if (auto it = entries_.find(key); it != entries_.end()) entries_.erase(it);
    // Replaces any queued write of the same key, so a value set and then deleted does not come
    // back at the commit.
    if (db_) pending_.insert_or_assign(std::string(key), std::nullopt);
}

void SqliteKeyValueStore::DeleteAll() {
    entries_.clear();
    // Earlier queued writes are void once the table is emptied. Writes made after this are queued
    // anew and applied after the table-wide delete.
    pending_.clear();
    deleteAll_ = db_ != nullptr;
}

bool SqliteKeyValueStore::Commit() {
    if (!db_) return false;
    if (!HasPending()) return true;
    // Set before the attempt, so a failed explicit flush also holds off RetryPending for 250 ms.
    nextRetry_ = Clock::now() + kRetryEvery;
    return CommitPending();
}

void SqliteKeyValueStore::RetryPending() {
    if (!db_ || !HasPending() || Clock::now() < nextRetry_) return;
    Commit();
}

// Writes the delete-all and the queue in one transaction, so the file gets all of it or none. Both
// are cleared only after COMMIT succeeds, which lets a later attempt repeat the same work.
bool SqliteKeyValueStore::CommitPending() {
    auto failed = [&](const char* step) {
        // The error is captured before the rollback, whose own result would overwrite it in the
        // connection.
        store_file::Failure failure =
            store_file::Classify(sqlite3_extended_errcode(db_), sqlite3_system_errno(db_), Cat(step, ": ", sqlite3_errmsg(db_)));
        // Autocommit is on when BEGIN failed or SQLite already rolled back by itself, and then
        // there is nothing to undo.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        Failed(failure);
        return false;
    };
    // IMMEDIATE takes the write lock first, so a busy file fails here, before any work.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) return failed("begin");
    // Must run before the queued rows, or it would erase the values written after DeleteAll.
    if (deleteAll_ && sqlite3_exec(db_, "DELETE FROM entries", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed("delete all");
    sqlite3_stmt* set = nullptr;
    sqlite3_stmt* erase = nullptr;
    bool ok = sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO entries(key, value) VALUES(?1, ?2)", -1, &set, nullptr) ==
                  SQLITE_OK &&
              sqlite3_prepare_v2(db_, "DELETE FROM entries WHERE key = ?1", -1, &erase, nullptr) == SQLITE_OK;
    for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
        sqlite3_stmt* s = it->second ? set : erase;
        sqlite3_bind_text(s, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        if (it->second) store_file::BindValue(s, 2, *it->second);
        ok = sqlite3_step(s) == SQLITE_DONE;
        // A stepped statement must be reset before it can be bound to the next key.
        sqlite3_reset(s);
    }
    sqlite3_finalize(set);
    sqlite3_finalize(erase);
    if (!ok) return failed("write");
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed("commit");

    pending_.clear();
    deleteAll_ = false;
    if (condition_ != StoreCondition::saving) log::Info(Cat("store: ", path_, ": saving again"));
    condition_ = StoreCondition::saving;
    failingSince_.reset();
    return true;
}

// Keeps the first failure's time until a commit succeeds, and logs an error only when the
// condition changes, so repeated retries do not fill the log. For a busy file first met at 0 s, a
// failure at 1.9 s leaves condition_ alone and one at 2 s sets it to busy; other causes show at
// once.
void SqliteKeyValueStore::Failed(const store_file::Failure& failure) {
    auto now = Clock::now();
    if (!failingSince_) {
        failingSince_ = now;
        log::Warning(Cat("store: ", path_, ": ", failure.text, "; the changes stay pending and are retried"));
    }
    StoreCondition next = failure.condition;
    // Another program's short write is no news; a lock that stays is.
    if (next == StoreCondition::busy && now - *failingSince_ < kBusyGrace) return;
    if (next == condition_) return;
    condition_ = next;
    log::Error(Cat("store: cannot save to ", path_, ": ", Describe(next)));
}

}  // namespace engine
