#pragma once
// The SQLite file under the key-value store: opening it for writing, telling a damaged file from a
// disk that cannot take writes just now, reading what rows a file still holds, and putting a fresh
// file with the rescued rows in place of a damaged one.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/store/key_value_store.h"

namespace engine::store_file {

// Blobs and reals are never written by the game, but a rescued row keeps whatever it held.
struct Blob {
    std::string bytes;
    bool operator==(const Blob&) const = default;
};
using Value = std::variant<std::string, sqlite3_int64, double, Blob>;
using Rows = std::map<std::string, Value, std::less<>>;

Value ReadValue(sqlite3_stmt* statement, int column);
void BindValue(sqlite3_stmt* statement, int index, const Value& value);

// What a failed step says about the file.
struct Failure {
    bool damaged = false;
    StoreCondition condition = StoreCondition::unavailable;
    std::string text;
};
// From SQLite's extended code and the system's errno at the failure.
Failure Classify(int extendedCode, int systemErrno, std::string text);

struct Opened {
    sqlite3* db = nullptr;  // set when the file is open for writing
    Failure failure;        // why it is not, otherwise
    Rows rows;
};
// What the file's first bytes say before SQLite sees it: SQLite deletes a log it cannot use when it
// opens a file that is not a database, and reads the missing end of a cut file as zeros.
enum class Shape { newStore, database, notDatabase, cut };
Shape Inspect(const std::filesystem::path& file);

// Opens (or creates) the store for writing and reads all of it. Only a file that is not a database,
// fails its integrity check or has another table layout comes back damaged.
Opened OpenForWriting(const std::filesystem::path& file);

// Every row still readable, read without writing anything (not even the WAL's shared memory when the
// disk has no room for it); empty when nothing can be read.
Rows ReadRows(const std::filesystem::path& file);

// Builds a fresh store holding rows beside the damaged file, keeps the damaged one (and its WAL) aside,
// then moves the fresh one into its place. False, with everything left as it was, when it cannot.
bool ReplaceDamaged(const std::filesystem::path& file, const Rows& rows);
// Finishes a replacement that a crash cut short between its two renames.
void FinishReplacement(const std::filesystem::path& file);

}  // namespace engine::store_file
