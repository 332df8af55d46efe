/*
 * Pins down what the SQLite store promises: typed entries, writes that stay pending until a flush,
 * batches, and recovery from a bad file or folder. Each test gets its own temporary folder. What
 * reached the disk is judged by opening another store on that folder, since a store also answers
 * from its own pending writes. A store commits when it closes, so the scopes around stores decide
 * when data is written, and the crash test has to kill a child process to prevent that.
 */
#include "engine/store/sqlite_key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "support/temp_dir.h"

namespace {

using engine::SqliteKeyValueStore;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Looks only at direct entries of the folder, in whatever order the system lists them; a caller
// that indexes the result must sort it first.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with(prefix)) found.push_back(entry.path());
    return found;
}

// Collects log lines for the life of the object.
struct LogCapture {
    std::vector<std::string> lines;
    // The sink holds this object's address, so the object must stay where it is until its
    // destructor puts the old sink back. lines is declared first so that it exists before a line
    // can arrive.
    engine::log::Sink old = engine::log::SetSink(
        [this](engine::log::Level, std::string_view text) { lines.emplace_back(text); });
    ~LogCapture() { engine::log::SetSink(std::move(old)); }
};

class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    trombel::test::TempDir dir;
};

TEST_F(SqliteKeyValueStoreTest, TextAndIntegerEntriesKeepTheirKindAndFallBackWhenAbsentOrOfTheOtherKind) {
    SqliteKeyValueStore store(dir.path());
    store.SetString("name", "Play42");
    store.SetInt("count", -7);
    store.SetString("empty", "");
    // The quotes and SQL in this key would break a statement built by pasting text together.
    store.SetString("it's \"quoted\"; DROP TABLE entries", "ünïcødé 中文");

    EXPECT_EQ(store.GetString("name", "x"), "Play42");
    EXPECT_EQ(store.GetInt("count", 1), -7);
    EXPECT_EQ(store.GetString("empty", "x"), "") << "an empty text is a value, not an absence";
    EXPECT_TRUE(store.HasKey("empty"));
    EXPECT_EQ(store.GetString("it's \"quoted\"; DROP TABLE entries"), "ünïcødé 中文");

    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing", 5), 5);
    EXPECT_FALSE(store.HasKey("missing"));
    EXPECT_EQ(store.GetString("count", "text?"), "text?");
    EXPECT_EQ(store.GetInt("name", 9), 9);
    EXPECT_EQ(store.GetInt("empty", 3), 3) << "a text entry never reads as a number";

    store.SetInt("name", 12);
    EXPECT_EQ(store.GetInt("name"), 12) << "setting a key replaces an entry of the other kind";
    EXPECT_EQ(store.GetString("name", "gone"), "gone");
}

TEST_F(SqliteKeyValueStoreTest, DeleteOneAndDeleteAllRemoveEntriesForGood) {
    {
        SqliteKeyValueStore store(dir.path());
        store.SetString("a", "1");
        store.SetString("b", "2");
        store.SetInt("c", 3);
        // Commits the three entries first, so the delete below has to remove a row from the file
        // and not just a pending write.
        store.Flush();
        store.DeleteKey("a");
        EXPECT_FALSE(store.HasKey("a"));
        EXPECT_EQ(store.GetString("b"), "2");
        store.Flush();
    }
    SqliteKeyValueStore reopened(dir.path());
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_TRUE(reopened.HasKey("b"));
    reopened.DeleteAll();
    reopened.Flush();
    EXPECT_FALSE(reopened.HasKey("b"));
    EXPECT_FALSE(reopened.HasKey("c"));
}

TEST_F(SqliteKeyValueStoreTest, WritesStayPendingUntilFlushAndReachTheFileOnlyThen) {
    SqliteKeyValueStore writer(dir.path());
    writer.SetString("coin", "10");
    EXPECT_EQ(writer.GetString("coin"), "10") << "the writer reads its own pending writes";
    EXPECT_TRUE(writer.HasPending());
    EXPECT_FALSE(SqliteKeyValueStore(dir.path()).HasKey("coin")) << "nothing is committed before the flush";
    EXPECT_TRUE(writer.Flush());
    EXPECT_FALSE(writer.HasPending());
    EXPECT_EQ(SqliteKeyValueStore(dir.path()).GetString("coin"), "10");
    EXPECT_TRUE(writer.Flush()) << "a flush with nothing pending succeeds";
}

TEST_F(SqliteKeyValueStoreTest, ABatchCommitsOnceAtItsEnd) {
    SqliteKeyValueStore store(dir.path());
    {
        engine::KeyValueStore::Batch outer(store);
        store.SetString("a", "1");
        // Inside a batch Flush reports success but commits nothing; the entry is still pending
        // after the inner batch ends.
        EXPECT_TRUE(store.Flush());
        {
            engine::KeyValueStore::Batch inner(store);
            store.SetString("b", "2");
            store.Flush();
        }
        EXPECT_TRUE(store.HasPending()) << "an inner batch leaves the commit to the outer one";
        EXPECT_FALSE(SqliteKeyValueStore(dir.path()).HasKey("a"));
    }
    EXPECT_FALSE(store.HasPending());
    SqliteKeyValueStore reopened(dir.path());
    EXPECT_EQ(reopened.GetString("a"), "1");
    EXPECT_EQ(reopened.GetString("b"), "2");
}

TEST_F(SqliteKeyValueStoreTest, ClosingTheStoreCommitsWhatIsPending) {
    { SqliteKeyValueStore(dir.path()).SetInt("starts", 4); }
    // The first store was never flushed by hand, so its destructor made the commit.
    EXPECT_EQ(SqliteKeyValueStore(dir.path()).GetInt("starts"), 4);
}

TEST_F(SqliteKeyValueStoreTest, FlushedValueSurvivesTheProcessBeingKilledAndUnflushedOneDoesNot) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        SqliteKeyValueStore store(dir.path());
        store.SetString("SaveCoin", "1234");
        store.SetString("SaveCoinmh", "copy");
        bool flushed = store.Flush();
        // Set after the flush and before the byte is sent, so it is sure to be pending when the
        // parent kills the child.
        store.SetString("pending", "lost");
        char signal = flushed ? 'y' : 'n';
        if (write(ready[1], &signal, 1) != 1) _exit(1);
        // The child must not leave this block: that would run the store's destructor, which
        // commits the pending entry, and then carry on with the test in a second process.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // instead of blocking for good.
    close(ready[1]);
    char signal = 0;
    ASSERT_EQ(read(ready[0], &signal, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(signal, 'y') << "the child's flush failed";

    SqliteKeyValueStore store(dir.path());
    EXPECT_EQ(store.GetString("SaveCoin"), "1234");
    EXPECT_EQ(store.GetString("SaveCoinmh"), "copy");
    EXPECT_FALSE(store.HasKey("pending"));
}

TEST_F(SqliteKeyValueStoreTest, GarbageInPlaceOfTheDatabaseIsKeptAsideAndAnEmptyStoreBegins) {
    // One byte repeated 4096 times lacks the header that a SQLite database starts with.
    const std::string garbage(4096, '\x5a');
    dir.Write(SqliteKeyValueStore::kFileName, garbage);
    dir.Write(std::string(SqliteKeyValueStore::kFileName) + "-wal", "not a log either");
    LogCapture log;

    {
        SqliteKeyValueStore store(dir.path());
        EXPECT_TRUE(store.Persistent());
        EXPECT_FALSE(store.HasKey("anything"));
        store.SetString("SaveCoin", "5");
        EXPECT_TRUE(store.Flush());
    }
    EXPECT_EQ(SqliteKeyValueStore(dir.path()).GetString("SaveCoin"), "5") << "the new store is a real file";

    auto aside = FilesStartingWith(dir.path(), std::string(SqliteKeyValueStore::kFileName) + ".damaged-");
    ASSERT_EQ(aside.size(), 2u) << "the file and its log are both kept";
    // Directory order is not fixed, and the checks below expect the database first and its log
    // second.
    std::sort(aside.begin(), aside.end());
    EXPECT_EQ(ReadFile(aside[0]), garbage);
    EXPECT_EQ(ReadFile(aside[1]), "not a log either");
    bool logged = false;
    for (auto& line : log.lines) logged |= line.find("damaged") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(SqliteKeyValueStoreTest, AnUnusableFolderGivesAWorkingStoreInMemory) {
    // A regular file stands at the path given to the store, so no folder can be opened or made
    // there.
    auto blocker = dir.Write("not-a-folder", "a file where the folder should be");
    LogCapture log;
    SqliteKeyValueStore store(blocker);
    EXPECT_FALSE(store.Persistent());
    EXPECT_EQ(store.Condition(), engine::StoreCondition::unavailable);
    store.SetString("k", "v");
    EXPECT_FALSE(store.Flush()) << "nothing reached a disk";
    EXPECT_EQ(store.GetString("k"), "v");
    EXPECT_EQ(ReadFile(blocker), "a file where the folder should be");
    EXPECT_FALSE(log.lines.empty());
}

}  // namespace
