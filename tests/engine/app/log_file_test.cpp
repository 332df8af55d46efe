/*
 * Checks the log writer on real files in temporary folders: how a new start renames older logs,
 * how a size limit stops growth, and which folder the environment selects for state.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/app/log_file.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as empty text, so a missing log fails the searches in the
// tests.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogFile, StartsRotateTheOlderLogsAndDropTheOldest) {
    trombel::test::TempDir dir;
    for (int start = 0; start < 4; ++start) {
        // Destroyed at the end of each pass, like a program exiting. With three files kept, starts
        // 3, 2 and 1 remain and start 0 is dropped.
        engine::LogFile log(dir.path(), 3);
        ASSERT_TRUE(log.Ok());
        log.Write(engine::log::Level::info, "start " + std::to_string(start));
    }
    EXPECT_NE(ReadAll(dir.path() / "trombel.log").find("[info] start 3"), std::string::npos);
    EXPECT_NE(ReadAll(dir.path() / "trombel.1.log").find("start 2"), std::string::npos);
    EXPECT_NE(ReadAll(dir.path() / "trombel.2.log").find("start 1"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir.path() / "trombel.3.log"));
}

TEST(LogFile, AFullLogSaysSoOnceAndStopsGrowing) {
    trombel::test::TempDir dir;
    // The messages alone come to 3100 bytes, so the limit of 1000 is reached partway through the
    // loop.
    engine::LogFile log(dir.path(), 2, 1000);
    for (int i = 0; i < 100; ++i) log.Write(engine::log::Level::warning, "a line that repeats every frame");
    std::string text = ReadAll(dir.path() / "trombel.log");
    EXPECT_LE(text.size(), 1100u);
    // First and last position also agree when the text is absent, which is why the next check is
    // needed.
    EXPECT_EQ(text.find("the log is full"), text.rfind("the log is full"));
    EXPECT_NE(text.find("the log is full"), std::string::npos);
}

TEST(LogFile, TheStateFolderFollowsTheBaseDirectoryRules) {
    {
        trombel::test::ScopedEnv state("XDG_STATE_HOME", "/somewhere/state");
        EXPECT_EQ(engine::StateDirectory(), fs::path("/somewhere/state/trombel"));
    }
    // The XDG rules say a relative path is to be ignored, so the folder falls back to .local/state
    // under HOME.
    trombel::test::ScopedEnv relative("XDG_STATE_HOME", "relative/state");
    trombel::test::ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(engine::StateDirectory(), fs::path("/home/player/.local/state/trombel"));
}

}  // namespace
