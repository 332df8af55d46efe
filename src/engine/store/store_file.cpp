#include "engine/store/store_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/data_directory.h"

namespace engine::store_file {
namespace {
// Opening may wait a little for another program's short write; later writes never wait.
constexpr int kOpenWaitMs = 200;

// The one layout the store writes. A table without its key, with a CHECK, or a trigger beside it would
// take the game's writes and then refuse or change them, so any other layout counts as damage.
constexpr const char* kCreateTable =
    "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

const char* const kCompanions[] = {"-wal", "-shm"};

std::string ReplacementPath(const std::filesystem::path& file) { return file.string() + ".fresh"; }

std::string Text(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, column))) : std::string();
}

Failure FailureOf(sqlite3* db, std::string_view step) {
    return Classify(sqlite3_extended_errcode(db), sqlite3_system_errno(db), Cat(step, ": ", sqlite3_errmsg(db)));
}

// The text of a one-row answer, or the failure.
bool Single(sqlite3* db, const char* sql, std::string& answer) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return false;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) answer = Text(s, 0);
    sqlite3_finalize(s);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Nothing but the entries table in its own layout; an empty file is a new store.
bool CheckLayout(sqlite3* db, Failure& failure, bool& empty) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, sql FROM sqlite_schema", -1, &s, nullptr) != SQLITE_OK) {
        failure = FailureOf(db, "layout");
        return false;
    }
    int objects = 0;
    std::string unexpected;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        ++objects;
        if (Text(s, 0) != "table" || Text(s, 1) != "entries" || Text(s, 2) != kCreateTable)
            unexpected = Cat(Text(s, 0), " ", Text(s, 1), ": ", Text(s, 2));
    }
    sqlite3_finalize(s);
    if (rc != SQLITE_DONE) {
        failure = FailureOf(db, "layout");
        return false;
    }
    empty = objects == 0;
    if (!unexpected.empty()) {
        failure = {true, StoreCondition::unavailable, "another table layout (" + unexpected + ")"};
        return false;
    }
    return true;
}

// Reads rows in key order, forwards or backwards, until the first unreadable page; false when it ended
// there rather than at the last row.
bool Scan(sqlite3* db, bool backwards, Rows& rows) {
    sqlite3_stmt* s = nullptr;
    const char* sql = backwards ? "SELECT key, value FROM entries ORDER BY key DESC"
                                : "SELECT key, value FROM entries ORDER BY key";
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK) return false;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW)
        if (sqlite3_column_type(s, 0) == SQLITE_TEXT) rows.try_emplace(Text(s, 0), ReadValue(s, 1));
    sqlite3_finalize(s);
    return rc == SQLITE_DONE;
}

// A file name as a URI path: the characters a URI gives a meaning to are escaped.
std::string Uri(const std::filesystem::path& file, const char* query) {
    std::string out = "file:";
    for (char c : std::filesystem::absolute(file).string()) {
        if (c == '%' || c == '?' || c == '#')
            out += Cat('%', "0123456789abcdef"[(c >> 4) & 0xf], "0123456789abcdef"[c & 0xf]);
        else
            out += c;
    }
    return out + "?" + query;
}

void SyncFolder(const std::filesystem::path& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool Build(const std::string& path, const Rows& rows) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
              Exec(db, "PRAGMA synchronous=FULL") && Exec(db, kCreateTable) && Exec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "INSERT INTO entries(key, value) VALUES(?1, ?2)", -1, &insert, nullptr) == SQLITE_OK;
    for (auto it = rows.begin(); ok && it != rows.end(); ++it) {
        sqlite3_bind_text(insert, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
        BindValue(insert, 2, it->second);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    ok = ok && Exec(db, "COMMIT");
    if (!ok) log::Error(Cat("store: cannot build ", path, ": ", db ? sqlite3_errmsg(db) : "out of memory"));
    sqlite3_close(db);
    return ok;
}

unsigned BigEndian(const unsigned char* bytes, int n) {
    unsigned value = 0;
    for (int i = 0; i < n; ++i) value = value << 8 | bytes[i];
    return value;
}

// The page size from a database header; 0 when the header names none.
unsigned PageSize(const unsigned char* header) {
    unsigned size = BigEndian(header + 16, 2);
    return size == 1 ? 65536 : size;
}

// A copy of a cut file with its missing end put back as fill bytes; empty when it cannot be made.
std::filesystem::path Padded(const std::filesystem::path& file, char fill) {
    unsigned char header[100] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || PageSize(header) < 512) return {};
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    const std::uintmax_t page = PageSize(header);
    std::uintmax_t whole = std::max<std::uintmax_t>((size + page - 1) / page, BigEndian(header + 28, 4)) * page;
    std::filesystem::path copy = engine::Cat(file.string(), ".rescue-", static_cast<int>(static_cast<unsigned char>(fill)));
    std::filesystem::remove(copy, ec);
    std::filesystem::copy_file(file, copy, ec);
    if (ec) return {};
    std::ofstream out(copy, std::ios::binary | std::ios::app);
    std::string tail(whole - size, fill);
    out.write(tail.data(), static_cast<std::streamsize>(tail.size()));
    return out ? copy : std::filesystem::path();
}

// Every row SQLite can still read, without writing anything.
Rows ReadDatabase(const std::filesystem::path& file) {
    Rows rows;
    // immutable reads the file alone, with no shared memory: what is left when even that cannot be made.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* db = nullptr;
        std::string uri = Uri(file, query);
        bool opened = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK;
        if (opened) {
            sqlite3_busy_timeout(db, kOpenWaitMs);
            Exec(db, "PRAGMA cell_size_check=ON");
            std::string probe;
            opened = Single(db, "SELECT count(*) FROM sqlite_schema", probe);
        }
        if (opened) {
            // From both ends, so one unreadable page in the middle costs only the rows on it.
            if (!Scan(db, false, rows)) Scan(db, true, rows);
            sqlite3_close(db);
            return rows;
        }
        sqlite3_close(db);
    }
    return rows;
}


void Remove(const std::string& path) {
    std::error_code ec;
    for (const char* suffix : {"", "-journal"}) std::filesystem::remove(path + suffix, ec);
}
}  // namespace

Shape Inspect(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) || std::filesystem::file_size(file, ec) == 0) return Shape::newStore;
    static constexpr char kMagic[] = "SQLite format 3";
    unsigned char header[100] = {};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) ||
        !std::equal(kMagic, kMagic + sizeof kMagic, reinterpret_cast<const char*>(header)))
        return Shape::notDatabase;
    const auto size = std::filesystem::file_size(file, ec);
    const unsigned pageSize = PageSize(header);
    if (pageSize < 512 || size % pageSize != 0) return Shape::cut;
    // The page count counts only while the header says it is current.
    bool countValid = BigEndian(header + 24, 4) == BigEndian(header + 92, 4);
    if (countValid && size < static_cast<std::uintmax_t>(BigEndian(header + 28, 4)) * pageSize) return Shape::cut;
    return Shape::database;
}

Value ReadValue(sqlite3_stmt* s, int column) {
    switch (sqlite3_column_type(s, column)) {
        case SQLITE_INTEGER: return sqlite3_column_int64(s, column);
        case SQLITE_FLOAT: return sqlite3_column_double(s, column);
        case SQLITE_BLOB: {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(s, column));
            return Blob{std::string(bytes, static_cast<size_t>(sqlite3_column_bytes(s, column)))};
        }
        default: return Text(s, column);
    }
}

void BindValue(sqlite3_stmt* s, int index, const Value& value) {
    if (auto* text = std::get_if<std::string>(&value))
        sqlite3_bind_text(s, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    else if (auto* number = std::get_if<sqlite3_int64>(&value))
        sqlite3_bind_int64(s, index, *number);
    else if (auto* real = std::get_if<double>(&value))
        sqlite3_bind_double(s, index, *real);
    else
        sqlite3_bind_blob(s, index, std::get<Blob>(value).bytes.data(),
                          static_cast<int>(std::get<Blob>(value).bytes.size()), SQLITE_TRANSIENT);
}

Failure Classify(int code, int systemErrno, std::string text) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT: return {true, StoreCondition::unavailable, std::move(text)};
        case SQLITE_FULL: return {false, StoreCondition::diskFull, std::move(text)};
        case SQLITE_READONLY: return {false, StoreCondition::readOnly, std::move(text)};
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return {false, StoreCondition::busy, std::move(text)};
        default: break;
    }
    // An I/O error or a file that will not open says nothing about the file itself: the system's reason does.
    switch (systemErrno) {
        case ENOSPC:
        case EDQUOT: return {false, StoreCondition::diskFull, std::move(text)};
        case EACCES:
        case EPERM:
        case EROFS: return {false, StoreCondition::readOnly, std::move(text)};
        default: return {false, StoreCondition::unavailable, std::move(text)};
    }
}

Opened OpenForWriting(const std::filesystem::path& file) {
    Opened out;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](Failure failure) {
        out.failure = std::move(failure);
        sqlite3_close(db);
        return std::move(out);
    };
    if (rc != SQLITE_OK) return fail(FailureOf(db, "open"));
    sqlite3_extended_result_codes(db, 1);
    // A file SQLite could only open for reading: someone else owns it, or the medium is read-only.
    if (sqlite3_db_readonly(db, "main") == 1) return fail({false, StoreCondition::readOnly, "the file is read-only"});
    sqlite3_busy_timeout(db, kOpenWaitMs);

    // journal_mode answers with the mode it now uses; anything but WAL means the file did not take it.
    std::string mode;
    if (!Single(db, "PRAGMA journal_mode=WAL", mode)) return fail(FailureOf(db, "journal"));
    if (mode != "wal") return fail({false, StoreCondition::unavailable, "journal: the file keeps mode " + mode});
    if (!Exec(db, "PRAGMA synchronous=FULL")) return fail(FailureOf(db, "sync"));

    bool empty = false;
    if (!CheckLayout(db, out.failure, empty)) return fail(out.failure);
    if (empty && !Exec(db, kCreateTable)) return fail(FailureOf(db, "create"));

    std::string health;
    if (!Single(db, "PRAGMA quick_check", health)) return fail(FailureOf(db, "check"));
    if (health != "ok") return fail({true, StoreCondition::unavailable, "integrity check: " + health});

    if (!Scan(db, false, out.rows)) return fail(FailureOf(db, "read"));
    sqlite3_busy_timeout(db, 0);
    out.db = db;
    return out;
}

Rows ReadRows(const std::filesystem::path& file) {
    switch (Inspect(file)) {
        case Shape::newStore:
        case Shape::notDatabase: return {};
        case Shape::database: return ReadDatabase(file);
        case Shape::cut: break;
    }
    // SQLite would read the missing end as zeros and give the rows there with zeros for their ends. Read
    // with two different fills, a row that comes back the same both times lies wholly in what is left.
    Rows rows;
    std::filesystem::path zeros = Padded(file, '\0'), ones = Padded(file, '\xff');
    if (!zeros.empty() && !ones.empty()) {
        Rows other = ReadDatabase(ones);
        for (auto& [key, value] : ReadDatabase(zeros))
            if (auto it = other.find(key); it != other.end() && it->second == value) rows.emplace(key, value);
    }
    std::error_code ec;
    for (const auto& copy : {zeros, ones})
        if (!copy.empty()) std::filesystem::remove(copy, ec);
    return rows;
}

bool ReplaceDamaged(const std::filesystem::path& file, const Rows& rows) {
    const std::string fresh = ReplacementPath(file);
    Remove(fresh);
    if (!Build(fresh, rows)) {
        Remove(fresh);
        return false;
    }
    std::filesystem::path aside = KeepAside(file);
    if (aside.empty()) {
        Remove(fresh);
        return false;
    }
    // The WAL belongs to the damaged file; it must not be replayed into the new one.
    std::error_code ec;
    for (const char* companion : kCompanions)
        if (std::filesystem::exists(file.string() + companion, ec))
            std::filesystem::rename(file.string() + companion, aside.string() + companion, ec);
    std::filesystem::rename(fresh, file, ec);
    SyncFolder(file.parent_path());
    log::Error(Cat("store: ", file.string(), " was damaged; kept it as ", aside.string(), " and began a new store with ",
                   rows.size(), " rescued entries"));
    return !ec;
}

void FinishReplacement(const std::filesystem::path& file) {
    const std::string fresh = ReplacementPath(file);
    std::error_code ec;
    if (!std::filesystem::exists(fresh, ec)) return;
    // The damaged file still in place means the fresh one may be incomplete: it is built again.
    if (std::filesystem::exists(file, ec)) return Remove(fresh);
    std::filesystem::rename(fresh, file, ec);
    SyncFolder(file.parent_path());
}

}  // namespace engine::store_file
