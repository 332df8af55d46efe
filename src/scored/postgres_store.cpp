/*
 * Stores players in PostgreSQL over one writing connection and several reading ones. The
 * constructor connects, migrates and prepares; after that CommitPosts sends a batch of upserts
 * through the writer, and List leases a reader for one prepared query. Both first call Heal, which
 * reopens a connection known to be broken, and both report failure by throwing StoreError. The
 * writer has no lock here, so calls to CommitPosts must not overlap, whereas List may run on
 * several threads at once.
 */
#include "scored/postgres_store.h"

#include <charconv>
#include <cstdlib>
#include <string>

namespace scored {
namespace {
// Each entry is one schema version; a database records the versions it has.
constexpr const char* kMigrations[] = {
    R"(CREATE TABLE players (
         id_user text PRIMARY KEY,
         name text NOT NULL,
         avatar text NOT NULL,
         country text NOT NULL,
         score bigint NOT NULL,
         best_at bigint NOT NULL,
         wins bigint NOT NULL,
         losses bigint NOT NULL,
         fails bigint NOT NULL,
         updated_at bigint NOT NULL);
       CREATE INDEX players_by_country ON players (country, score DESC, best_at);
       CREATE INDEX players_by_score ON players (score DESC, best_at);
       CREATE INDEX players_by_wins ON players (wins DESC, score DESC, best_at);)",
};

// Any fixed number: it keeps two processes starting at once from migrating together.
constexpr const char* kMigrationLock = "SELECT pg_advisory_xact_lock(86420001)";

// Keeps one row per player. With 500 stored, a post of 400 leaves score and best_at alone but
// still adds its tallies and replaces name, avatar and country. An equal score also keeps the
// older best_at, which ranks first among ties. The right-hand sides all read the row as it was
// before the update, so best_at compares with the old score. $6 fills both best_at and updated_at.
constexpr const char* kUpsert = R"(
    INSERT INTO players (id_user, name, avatar, country, score, best_at, wins, losses, fails, updated_at)
    VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $6)
    ON CONFLICT (id_user) DO UPDATE SET
      name = EXCLUDED.name, avatar = EXCLUDED.avatar, country = EXCLUDED.country,
      best_at = CASE WHEN EXCLUDED.score > players.score THEN EXCLUDED.best_at ELSE players.best_at END,
      score = GREATEST(players.score, EXCLUDED.score),
      wins = players.wins + EXCLUDED.wins, losses = players.losses + EXCLUDED.losses,
      fails = players.fails + EXCLUDED.fails, updated_at = EXCLUDED.updated_at)";

// Names, statements and parameter counts are parallel arrays indexed by the Board value, so their
// order must match that enum.
constexpr const char* kListNames[] = {"list_country", "list_multiplayer", "list_world"};
constexpr const char* kLists[] = {
    "SELECT name, avatar, score FROM players WHERE country = $1 ORDER BY score DESC, best_at LIMIT $2",
    "SELECT name, avatar, score FROM players ORDER BY wins DESC, score DESC, best_at LIMIT $1",
    "SELECT name, avatar, score FROM players ORDER BY score DESC, best_at LIMIT $1",
};
// Only the country list takes the country; every list takes the limit last.
constexpr int kListParams[] = {2, 1, 1};

// libpq ends its messages with a newline, which would split a log line. A null connection means
// libpq could not allocate one.
std::string ErrorOf(PGconn* conn) {
    std::string message = conn ? PQerrorMessage(conn) : "out of memory";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    return message;
}

// Runs a statement without parameters (schema and locks only) and throws on failure.
void Exec(PGconn* conn, const char* sql) {
    // The result can be cleared before the error is built, because ErrorOf reads the message from
    // the connection.
    PGresult* r = PQexec(conn, sql);
    ExecStatusType status = PQresultStatus(r);
    PQclear(r);
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
        throw StoreError("postgresql: " + ErrorOf(conn));
}

void Prepare(PGconn* conn, const char* name, const char* sql, int params) {
    PGresult* r = PQprepare(conn, name, sql, params, nullptr);
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    PQclear(r);
    if (!ok) throw StoreError(std::string("postgresql prepare ") + name + ": " + ErrorOf(conn));
}

// Prepared statements belong to one connection, so each gets just those it runs: the writer the
// upsert, a reader the three lists.
void PrepareAll(PGconn* conn, bool writer) {
    if (writer) {
        Prepare(conn, "upsert", kUpsert, 9);
        return;
    }
    for (int i = 0; i < 3; ++i) Prepare(conn, kListNames[i], kLists[i], kListParams[i]);
}
}  // namespace

// Migration comes before any prepare, since PostgreSQL checks a statement against existing tables.
// A destructor does not run for an object whose constructor threw, so the catch block closes what
// was opened; PQfinish accepts the null writer left by a failed first connect.
PostgresStore::PostgresStore(std::string uri, int readers) : uri_(std::move(uri)) {
    try {
        writer_ = Connect(true);
        Migrate(writer_);
        PrepareAll(writer_, true);
        // At least one reader is opened even for zero or a negative number, or List would wait for
        // a lease forever.
        for (int i = 0; i < std::max(readers, 1); ++i) {
            readers_.push_back(Connect(false));
            PrepareAll(readers_.back(), false);
            idle_.Add(readers_.back());
        }
    } catch (...) {
        for (PGconn* c : readers_) PQfinish(c);
        PQfinish(writer_);
        throw;
    }
}

// readers_ owns the connections and idle_ only holds copies of the pointers, so each is closed
// once, here. No List call may still be running.
PostgresStore::~PostgresStore() {
    for (PGconn* c : readers_) PQfinish(c);
    PQfinish(writer_);
}

PGconn* PostgresStore::Connect(bool) {
    PGconn* conn = PQconnectdb(uri_.c_str());
    // PQconnectdb returns an object even when connecting fails, so the message is copied out first
    // and the object then freed.
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = ErrorOf(conn);
        PQfinish(conn);
        throw StoreError("cannot connect to postgresql: " + message);
    }
    // The server's notices ("already exists, skipping" from the migrations) are not events of ours.
    PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    return conn;
}

// Runs everything in one transaction: PostgreSQL rolls back table creation too, so a failed step
// leaves neither half a schema nor a version row. The lock belongs to the transaction and ends
// with it. A second process waits for it, then reads the version the first has committed and finds
// nothing to do.
void PostgresStore::Migrate(PGconn* conn) {
    Exec(conn, "BEGIN");
    try {
        Exec(conn, kMigrationLock);
        Exec(conn, "CREATE TABLE IF NOT EXISTS schema_migrations (version integer PRIMARY KEY, applied_at timestamptz)");
        PGresult* r = PQexec(conn, "SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
        // An empty table gives 0 through COALESCE, so -1 can stand for a failed query.
        int have = PQresultStatus(r) == PGRES_TUPLES_OK ? std::atoi(PQgetvalue(r, 0, 0)) : -1;
        PQclear(r);
        if (have < 0) throw StoreError("postgresql: " + ErrorOf(conn));
        // Version v + 1 is entry v: a database at 0 runs entry 0 and records 1, while one at 1
        // skips the loop. Entries may therefore only be appended, not reordered or removed.
        for (int v = have; v < static_cast<int>(std::size(kMigrations)); ++v) {
            Exec(conn, kMigrations[v]);
            Exec(conn, ("INSERT INTO schema_migrations VALUES (" + std::to_string(v + 1) + ", now())").c_str());
        }
        Exec(conn, "COMMIT");
    } catch (...) {
        PQclear(PQexec(conn, "ROLLBACK"));
        throw;
    }
}

// PQstatus tells what libpq last saw and does not ask the server, so a dropped connection shows up
// only after a call on it has failed. PQreset opens a new session with the same settings, in which
// the prepared statements no longer exist.
bool PostgresStore::Heal(PGconn* conn, bool writer) {
    if (PQstatus(conn) == CONNECTION_OK) return true;
    PQreset(conn);
    if (PQstatus(conn) != CONNECTION_OK) return false;
    try {
        PrepareAll(conn, writer);
    } catch (const StoreError&) {
        return false;
    }
    return true;
}

void PostgresStore::CommitPosts(std::span<const ScorePost> posts) {
    if (!Heal(writer_, true)) throw StoreError("postgresql: " + ErrorOf(writer_));
    // One pipeline up to one sync is one implicit transaction: all posts commit together or none does, and
    // the sync's answer comes after the commit is durable.
    if (!PQenterPipelineMode(writer_)) throw StoreError("postgresql pipeline: " + ErrorOf(writer_));
    std::string error;
    for (const ScorePost& p : posts) {
        // The strings own the text that values points to and must live until the send call
        // returns. Their order follows $5 to $9: score, time, win, lose, fail.
        std::string numbers[5] = {std::to_string(p.score), std::to_string(p.postedAt), std::to_string(p.win),
                                  std::to_string(p.lose), std::to_string(p.fail)};
        const char* values[9] = {p.idUser.c_str(), p.name.c_str(), p.avatar.c_str(), p.country.c_str(),
                                 numbers[0].c_str(), numbers[1].c_str(), numbers[2].c_str(), numbers[3].c_str(),
                                 numbers[4].c_str()};
        if (!PQsendQueryPrepared(writer_, "upsert", 9, values, nullptr, nullptr, 0)) {
            error = ErrorOf(writer_);
            break;
        }
    }
    bool synced = error.empty() && PQpipelineSync(writer_);
    if (synced) {
        // Results come back in sending order, one per post. After a failing statement the server
        // skips the rest, so only the first error is kept, as it names the cause.
        for (size_t i = 0; i < posts.size(); ++i) {
            PGresult* r = PQgetResult(writer_);
            if (!r) break;
            if (PQresultStatus(r) != PGRES_COMMAND_OK && error.empty()) {
                const char* message = PQresultErrorMessage(r);
                error = message && *message ? message : "statement skipped after an error";
            }
            PQclear(r);
            PQclear(PQgetResult(writer_));  // the null that ends each statement's results
        }
        // The sync has a result of its own after those of the statements; without it the commit is
        // not confirmed, and the batch counts as failed.
        PGresult* sync = PQgetResult(writer_);
        if (PQresultStatus(sync) != PGRES_PIPELINE_SYNC && error.empty()) error = "no commit: " + ErrorOf(writer_);
        PQclear(sync);
    } else if (error.empty()) {
        error = ErrorOf(writer_);
    }
    PQexitPipelineMode(writer_);
    if (!error.empty()) {
        while (!error.empty() && error.back() == '\n') error.pop_back();
        throw StoreError("postgresql post: " + error);
    }
}

std::vector<protocol::ListLine> PostgresStore::List(Board board, std::string_view country, int limit) {
    IdleReaders<PGconn*>::Lease lease(idle_);
    PGconn* conn = lease.get();
    std::string countryText(country), limitText = std::to_string(limit);
    int which = static_cast<int>(board);
    const char* values[2] = {countryText.c_str(), limitText.c_str()};
    // The world and multiplayer lists have no country parameter, so their array starts one further
    // on and the limit becomes $1.
    const char* const* params = kListParams[which] == 2 ? values : values + 1;
    PGresult* r =
        Heal(conn, false) ? PQexecPrepared(conn, kListNames[which], kListParams[which], params, nullptr, nullptr, 0)
                          : nullptr;
    std::vector<protocol::ListLine> lines;
    std::string error;
    // For a null result, as when Heal failed, PQresultStatus reports a fatal error, so that case
    // takes the error branch too.
    if (PQresultStatus(r) == PGRES_TUPLES_OK) {
        int rows = PQntuples(r);
        lines.reserve(rows);
        for (int i = 0; i < rows; ++i) {
            protocol::ListLine line{PQgetvalue(r, i, 0), PQgetvalue(r, i, 1), 0};
            const char* score = PQgetvalue(r, i, 2);
            // Values arrive as text because the query asks for result format 0.
            std::from_chars(score, score + PQgetlength(r, i, 2), line.score);
            lines.push_back(std::move(line));
        }
    } else {
        error = ErrorOf(conn);
    }
    PQclear(r);
    // Thrown only after PQclear, so the result is not leaked; the lease returns the connection
    // during unwinding.
    if (!error.empty()) throw StoreError("postgresql list: " + error);
    return lines;
}

// Uses the database name and host rather than uri_, which may carry a password.
std::string PostgresStore::Describe() const {
    PGconn* c = writer_;
    std::string where = PQhost(c) ? PQhost(c) : "";
    return "postgresql:" + std::string(PQdb(c) ? PQdb(c) : "") + "@" + where;
}

}  // namespace scored
