// The store tells a damaged file from a disk that cannot take writes: only damage sets a file aside,
// and then with every row it still holds.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/store/sqlite_key_value_store.h"
#include "support/full_disk.h"
#include "support/other_user.h"
#include "support/temp_dir.h"

namespace {

using engine::SqliteKeyValueStore;
using engine::StoreCondition;

std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct LogCapture {
    std::string text;
    // Joins the lines into one string, each ended by a newline, so one search covers the whole
    // run. text is declared first because the sink writes to it.
    engine::log::Sink old = engine::log::SetSink(
        [this](engine::log::Level, std::string_view line) { text.append(line).append("\n"); });
    ~LogCapture() { engine::log::SetSink(std::move(old)); }
};

// Runs raw SQL on a file without going through the store, creating the file if it is missing.
// Several statements may be joined by semicolons. A failed statement is reported without returning
// early, so the connection is still closed; error stays null on success, which sqlite3_free
// accepts.
void Sql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

// Damaged stores kept aside in folder, not counting their WAL files.
int KeptAsideIn(const std::filesystem::path& folder) {
    int n = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        // Adds 1 for a match and 0 otherwise; a store set aside together with its log files counts
        // once.
        n += name.find(".damaged-") != std::string::npos && !name.ends_with("-wal") && !name.ends_with("-shm");
    }
    return n;
}

class StoreConditionsTest : public ::testing::Test {
protected:
    std::filesystem::path File() const { return dir.path() / SqliteKeyValueStore::kFileName; }
    int KeptAside() const { return KeptAsideIn(dir.path()); }
    // Leaves a closed, committed store behind, with the 420 and 7 that RunIn's result is later
    // compared against.
    void WriteProfile() {
        SqliteKeyValueStore store(dir.path());
        store.SetString("SaveCoin", "420");
        store.SetInt("SaveTotalUseGame", 7);
        ASSERT_TRUE(store.Flush());
    }
    trombel::test::TempDir dir;
};

// What a run in those conditions saw: the profile, whether it saves, why not, and whether this run's
// changes still read back.
std::string RunIn(const std::filesystem::path& folder) {
    // Made before the store, so that lines logged while it opens are caught too.
    LogCapture log;
    SqliteKeyValueStore store(folder);
    store.SetString("SaveKey", "3");
    bool flushed = store.Flush();
    // A profile that can be read but not saved, with no damage logged, gives "420 7 0 C 0 3 -",
    // where C is the condition's number; false prints as 0.
    return engine::Cat(store.GetString("SaveCoin"), " ", store.GetInt("SaveTotalUseGame"), " ", store.Persistent(),
                       " ", static_cast<int>(store.Condition()), " ", flushed, " ", store.GetString("SaveKey"), " ",
                       log.text.find("damaged") != std::string::npos ? "damaged" : "-");
}

TEST_F(StoreConditionsTest, AFileOrFolderThatCannotBeWrittenKeepsTheProfileReadableAndTheFileAsItWas) {
    struct Case {
        const char* name;
        mode_t file, folder;
    };
    // A store left by a run under sudo: the file another user's, the folder the player's. And a folder
    // nobody may write in, where SQLite cannot even make the WAL.
    const Case cases[] = {{"read-only file", 0444, 0777}, {"read-only folder", 0666, 0555}};
    const std::string readOnly = std::to_string(static_cast<int>(StoreCondition::readOnly));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteProfile();
        const std::string before = ReadFile(File());
        chmod(dir.path().c_str(), 0755);
        chmod(File().c_str(), c.file);
        std::filesystem::path folder = dir.path();
        chmod(folder.c_str(), c.folder);
        // Mode bits do not hold root back, so the run is made as another user.
        auto seen = trombel::test::AsOtherUser([&] { return RunIn(folder); });
        // Restored before the assertion, so a failure cannot leave behind a folder that the next
        // round or the clean-up is unable to write in.
        chmod(folder.c_str(), 0755);
        chmod(File().c_str(), 0644);
        ASSERT_TRUE(seen);
        EXPECT_EQ(*seen, "420 7 0 " + readOnly + " 0 3 -") << "coins, starts, saving, why, flushed, this run, log";
        EXPECT_EQ(ReadFile(File()), before);
        EXPECT_EQ(KeptAside(), 0);
    }
}

TEST_F(StoreConditionsTest, AFullDiskAtStartKeepsTheProfileReadableAndSaysWhy) {
    WriteProfile();
    const std::string before = ReadFile(File());
    {
        trombel::test::FullDisk full;
        EXPECT_EQ(RunIn(dir.path()), "420 7 0 " + std::to_string(static_cast<int>(StoreCondition::diskFull)) + " 0 3 -");
    }
    EXPECT_EQ(ReadFile(File()), before);
    EXPECT_EQ(KeptAside(), 0);
    SqliteKeyValueStore later(dir.path());
    EXPECT_TRUE(later.Persistent()) << "once there is room again the store saves";
    EXPECT_EQ(later.GetString("SaveCoin"), "420");
    EXPECT_FALSE(later.HasKey("SaveKey")) << "the full run's change was never written";
}

TEST_F(StoreConditionsTest, ATruncatedStoreKeepsEveryRowStillReadable) {
    constexpr int kRows = 25;
    // Row 3, for example, is 300 times the letter d and then 3. With 25 rows each has its own
    // letter, so a row rescued with another row's content would show up.
    auto value = [](int i) { return std::string(300, static_cast<char>('a' + i % 26)) + std::to_string(i); };
    {
        SqliteKeyValueStore store(dir.path());
        for (int i = 0; i < kRows; ++i) store.SetString(engine::Cat("row", i / 10, i % 10), value(i));
        ASSERT_TRUE(store.Flush());
    }
    // SQLite pages are at least 512 bytes, so cutting 192 leaves the last page incomplete and the
    // ones before it whole.
    std::filesystem::resize_file(File(), std::filesystem::file_size(File()) - 192);

    int kept = 0;
    {
        SqliteKeyValueStore store(dir.path());
        EXPECT_TRUE(store.Persistent());
        for (int i = 0; i < kRows; ++i) {
            std::string key = engine::Cat("row", i / 10, i % 10);
            // A lost row is allowed here, but a row that is present must be whole.
            if (!store.HasKey(key)) continue;
            EXPECT_EQ(store.GetString(key), value(i)) << key;
            ++kept;
        }
    }
    EXPECT_EQ(KeptAside(), 1);
    EXPECT_GE(kept, 22) << "only the rows on the cut page are lost";
    SqliteKeyValueStore reopened(dir.path());
    int again = 0;
    for (int i = 0; i < kRows; ++i) again += reopened.HasKey(engine::Cat("row", i / 10, i % 10));
    EXPECT_EQ(again, kept) << "the rescued rows are in the new file";
    // Still one: the rebuilt file opens without being set aside in its turn.
    EXPECT_EQ(KeptAside(), 1);
}

TEST_F(StoreConditionsTest, AnotherTableLayoutIsSetAsideWithItsRowsAndSavesHoldAgain) {
    // Each layout has a readable table called entries that does not keep writes as a store must:
    // it can hold two rows for one key, refuse a value, or delete what was just inserted.
    const std::pair<const char*, const char*> layouts[] = {
        {"no primary key", "CREATE TABLE entries(key TEXT, value)"},
        {"a check that refuses long values",
         "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value NOT NULL CHECK(length(value) < 4)) WITHOUT ROWID"},
        {"a trigger that drops writes",
         "CREATE TABLE entries(key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
         "CREATE TRIGGER drop_it AFTER INSERT ON entries BEGIN DELETE FROM entries WHERE key = new.key; END"},
    };
    for (auto [name, layout] : layouts) {
        SCOPED_TRACE(name);
        trombel::test::TempDir folder;
        const auto file = folder.path() / SqliteKeyValueStore::kFileName;
        Sql(file, std::string("PRAGMA journal_mode=WAL;") + layout);
        // The first row goes in with the trigger dropped, since the trigger would delete it at
        // once, and the trigger is then made again. The text 420 has three characters and so
        // passes the check for fewer than 4.
        Sql(file, "DROP TRIGGER IF EXISTS drop_it; INSERT INTO entries VALUES('SaveCoin', '420');" +
                      std::string(std::string_view(layout).find("TRIGGER") != std::string_view::npos
                                      ? "CREATE TRIGGER drop_it AFTER INSERT ON entries BEGIN DELETE FROM entries "
                                        "WHERE key = new.key; END"
                                      : ""));
        {
            SqliteKeyValueStore store(folder.path());
            EXPECT_EQ(store.GetString("SaveCoin"), "420") << "the rows come along";
            // Five characters, which the layout with the check would refuse, so this value can
            // only be kept in a table without it.
            store.SetString("SaveCoin", "12345");
            EXPECT_TRUE(store.Flush());
        }
        EXPECT_EQ(SqliteKeyValueStore(folder.path()).GetString("SaveCoin"), "12345");
        EXPECT_EQ(KeptAsideIn(folder.path()), 1);
    }
}

TEST_F(StoreConditionsTest, AnotherProgramsWriteLockFailsTheCommitAtOnceAndTheWritesWaitInMemory) {
    WriteProfile();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // Takes the write lock at once, not at the first write, and holds it until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SqliteKeyValueStore store(dir.path());
        EXPECT_EQ(store.GetString("SaveCoin"), "420") << "reading needs no lock";
        store.SetString("SaveCoin", "421");
        EXPECT_FALSE(store.Flush());
        EXPECT_TRUE(store.HasPending());
        EXPECT_EQ(store.GetString("SaveCoin"), "421");
        EXPECT_EQ(store.Condition(), StoreCondition::saving) << "a moment's lock is nothing to tell";

        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        // Nothing is set again: the value kept from the failed flush is what gets committed.
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.HasPending());
    }
    sqlite3_close(other);
    EXPECT_EQ(SqliteKeyValueStore(dir.path()).GetString("SaveCoin"), "421");
}

}  // namespace
