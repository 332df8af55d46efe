/*
 * Keeps players in one SQLite file through separate connections: one writer, a set of readers and
 * one for checkpoints. Posts are committed in batches through a single prepared upsert, while a
 * list leases an idle reader for the length of its query. Automatic checkpoints are off on the
 * writer, so a background thread moves the log into the database instead. Opening must go writer,
 * migrations, readers, since the readers' statements need the tables to exist.
 */
#include "scored/sqlite_store.h"

#include <chrono>
#include <string>

namespace scored {
namespace {
// Each entry is one schema version; a database records the versions it has.
constexpr const char* kMigrations[] = {
    R"(CREATE TABLE players (
         id_user TEXT PRIMARY KEY,
         name TEXT NOT NULL,
         avatar TEXT NOT NULL,
         country TEXT NOT NULL,
         score INTEGER NOT NULL,
         best_at INTEGER NOT NULL,
         wins INTEGER NOT NULL,
         losses INTEGER NOT NULL,
         fails INTEGER NOT NULL,
         updated_at INTEGER NOT NULL);
       CREATE INDEX players_by_country ON players (country, score DESC, best_at);
       CREATE INDEX players_by_score ON players (score DESC, best_at);
       CREATE INDEX players_by_wins ON players (wins DESC, score DESC, best_at);)",
};

// A lower score never lowers the best; the name, avatar and country follow the latest post.
constexpr const char* kUpsert = R"(
    INSERT INTO players (id_user, name, avatar, country, score, best_at, wins, losses, fails, updated_at)
    VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?6)
    ON CONFLICT (id_user) DO UPDATE SET
      name = excluded.name, avatar = excluded.avatar, country = excluded.country,
      best_at = CASE WHEN excluded.score > players.score THEN excluded.best_at ELSE players.best_at END,
      score = MAX(players.score, excluded.score),
      wins = players.wins + excluded.wins, losses = players.losses + excluded.losses,
      fails = players.fails + excluded.fails, updated_at = excluded.updated_at)";

// Indexed by Board, so the order must stay country, multiplayer, world. The limit is ?2 in each,
// so List can bind all three alike. Each ORDER BY matches an index above, which spares a sort.
constexpr const char* kLists[] = {
    "SELECT name, avatar, score FROM players WHERE country = ?1 ORDER BY score DESC, best_at LIMIT ?2",
    "SELECT name, avatar, score FROM players ORDER BY wins DESC, score DESC, best_at LIMIT ?2",
    "SELECT name, avatar, score FROM players ORDER BY score DESC, best_at LIMIT ?2",
};

// Each connection's page cache; the three indexes of a few hundred thousand players fit.
constexpr const char* kCacheSize = "PRAGMA cache_size = -65536";
constexpr auto kCheckpointEvery = std::chrono::milliseconds(250);

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw StoreError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void Exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return;
    std::string text = message ? message : "unknown error";
    sqlite3_free(message);
    throw StoreError(std::string("sqlite: ") + text);
}

sqlite3_stmt* Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        Fail(db, "sqlite prepare");
    return statement;
}

// SQLITE_STATIC stores the pointer without a copy, so `text` must outlive the step that reads it.
void BindText(sqlite3_stmt* s, int index, const std::string& text) {
    sqlite3_bind_text(s, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}
}  // namespace

SqliteStore::SqliteStore(const std::filesystem::path& path, int readers) : path_(path) {
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    writer_ = Open(true);
    Migrate();
    upsert_ = Prepare(writer_, kUpsert);
    // Sized once, before idle_ takes addresses: growing the vector later would leave those
    // pointers dangling. A count of 0 still gives one reader.
    readers_.resize(std::max(readers, 1));
    for (Reader& reader : readers_) {
        reader.db = Open(false);
        for (int i = 0; i < 3; ++i) reader.lists[i] = Prepare(reader.db, kLists[i]);
        idle_.Add(&reader);
    }
    checkpointer_ = Open(false);
    checkpointThread_ = std::thread([this] { Checkpoint(); });
}

void SqliteStore::Checkpoint() {
    std::unique_lock lock(mutex_);
    // A timeout with the flag unset runs a pass; the flag ends the loop. The lock is dropped while
    // copying, so the destructor can set the flag without waiting for the pass.
    while (!stop_.wait_for(lock, kCheckpointEvery, [&] { return stopping_; })) {
        lock.unlock();
        // Passive: copies what no reader still needs, takes no lock that a commit waits for.
        sqlite3_wal_checkpoint_v2(checkpointer_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
    }
}

SqliteStore::~SqliteStore() {
    {
        // Set under the lock so the thread cannot miss it between its test and its wait. The join
        // precedes closing checkpointer_, which the thread uses; statements are finalized first
        // because sqlite3_close refuses a connection that still has some.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    if (checkpointThread_.joinable()) checkpointThread_.join();
    sqlite3_close(checkpointer_);
    for (Reader& reader : readers_) {
        for (sqlite3_stmt* s : reader.lists) sqlite3_finalize(s);
        sqlite3_close(reader.db);
    }
    sqlite3_finalize(upsert_);
    sqlite3_close(writer_);
}

sqlite3* SqliteStore::Open(bool writer) {
    sqlite3* db = nullptr;
    // NOMUTEX leaves locking to this class: no connection may be used by two threads at once. Only
    // the writer may create the file.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (writer ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path_.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw StoreError("cannot open " + path_.string() + ": " + message);
    }
    sqlite3_busy_timeout(db, 5000);
    Exec(db, kCacheSize);
    Exec(db, "PRAGMA synchronous = FULL");
    // FULL: a commit returns only once its log is on disk. The writer never checkpoints itself.
    if (writer) Exec(db, "PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0;");
    return db;
}

void SqliteStore::Migrate() {
    // Takes the write lock before the version is read, so two processes starting together cannot
    // both apply a migration.
    Exec(writer_, "BEGIN IMMEDIATE");
    try {
        Exec(writer_, "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, applied_at INTEGER)");
        sqlite3_stmt* s = Prepare(writer_, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        int have = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : 0;
        sqlite3_finalize(s);
        // An empty database has version 0, so entry 0 runs and is recorded as 1; at the next start
        // `have` is 1 and entry 0 is skipped. New entries must go at the end, as a version is a
        // position.
        for (int v = have; v < static_cast<int>(std::size(kMigrations)); ++v) {
            Exec(writer_, kMigrations[v]);
            Exec(writer_, ("INSERT INTO schema_migrations VALUES (" + std::to_string(v + 1) +
                           ", CAST(strftime('%s', 'now') AS INTEGER))").c_str());
        }
        Exec(writer_, "COMMIT");
    } catch (...) {
        // Not through Exec: a throw from there would replace the error being passed on.
        sqlite3_exec(writer_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

// Posts are applied in order, so two from one player in a batch build on each other. With a best
// of 700, a post of 500 with win 1 keeps 700 and its best_at but adds the win; an equal score
// keeps the earlier best_at too.
void SqliteStore::CommitPosts(std::span<const ScorePost> posts) {
    Exec(writer_, "BEGIN IMMEDIATE");
    try {
        for (const ScorePost& p : posts) {
            // SQLite refuses new bindings on a statement that has been stepped and not reset. All
            // nine are bound anew, so none is left from the post before.
            sqlite3_reset(upsert_);
            BindText(upsert_, 1, p.idUser);
            BindText(upsert_, 2, p.name);
            BindText(upsert_, 3, p.avatar);
            BindText(upsert_, 4, p.country);
            sqlite3_bind_int64(upsert_, 5, p.score);
            sqlite3_bind_int64(upsert_, 6, p.postedAt);
            sqlite3_bind_int64(upsert_, 7, p.win);
            sqlite3_bind_int64(upsert_, 8, p.lose);
            sqlite3_bind_int64(upsert_, 9, p.fail);
            if (sqlite3_step(upsert_) != SQLITE_DONE) Fail(writer_, "sqlite post");
        }
        sqlite3_reset(upsert_);
        Exec(writer_, "COMMIT");
    } catch (...) {
        sqlite3_reset(upsert_);
        sqlite3_exec(writer_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::vector<protocol::ListLine> SqliteStore::List(Board board, std::string_view country, int limit) {
    // Held until return, so no other thread uses this reader's connection or statements meanwhile.
    IdleReaders<Reader*>::Lease lease(idle_);
    Reader* reader = lease.get();
    sqlite3_stmt* s = reader->lists[static_cast<int>(board)];
    std::vector<protocol::ListLine> lines;
    sqlite3_bind_text(s, 1, country.data(), static_cast<int>(country.size()), SQLITE_STATIC);
    sqlite3_bind_int(s, 2, limit);
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        auto text = [&](int column) {
            const unsigned char* t = sqlite3_column_text(s, column);
            return std::string(t ? reinterpret_cast<const char*>(t) : "", sqlite3_column_bytes(s, column));
        };
        lines.push_back({text(0), text(1), sqlite3_column_int64(s, 2)});
    }
    // Copied before the reset, as later calls may replace the message. Reset and unbinding come
    // before the throw, so the next lease gets a statement that can be bound again and no longer
    // points into `country`.
    std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(reader->db);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (!error.empty()) throw StoreError("sqlite list: " + error);
    return lines;
}

std::string SqliteStore::Describe() const { return "sqlite:" + path_.string(); }

}  // namespace scored
