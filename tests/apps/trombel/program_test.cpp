// The program as a player or a launcher starts it: its command line, its profile folder and its logs.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/store/profile_lock.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Standard output and standard error are kept apart so a test can require one to be empty while it
// searches the other. The status is -1 when the shell did not exit normally.
struct Outcome {
    int status;
    std::string out, err;
};

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The program with the arguments, in an environment that keeps its profile and logs in dir.
Outcome Program(const std::string& args, const fs::path& dir, const std::string& input = "") {
    // Both files are overwritten by each call, while the profile and state folders stay. Calls
    // that share a dir therefore act as successive starts by the same player.
    fs::path script = dir / "input.txt", err = dir / "stderr.txt";
    std::ofstream(script) << input;
    // The arguments go to the shell unquoted, so one string can carry several, as "--frames x"
    // does. Standard input is the written file, which is what "--script -" reads; the default
    // empty input ends at once.
    std::string command = "cd " + dir.string() + " && TROMBEL_DATA_DIR=" + (dir / "profile").string() +
                          " XDG_STATE_HOME=" + (dir / "state").string() + " " + TROMBEL_BINARY + " " + args +
                          " < " + script.string() + " 2> " + err.string();
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 256> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    // The wait for the program's end comes before ReadAll(err), so the error text is complete when
    // it is read.
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out, ReadAll(err)};
}

TEST(ProgramCommandLine, VersionHelpAndAWrongOption) {
    trombel::test::TempDir dir;
    Outcome version = Program("--version", dir.path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("trombel ") + TROMBEL_VERSION + "\n");

    Outcome help = Program("--help", dir.path());
    EXPECT_EQ(help.status, 0);
    for (const char* named :
         {"--fullscreen", "--windowed", "--window-size", "--data-dir", "--version", "--headless", "--script",
          "TROMBEL_DATA_DIR", "TROMBEL_ASSETS", "XDG_STATE_HOME", "SDL_GAMECONTROLLERCONFIG_FILE"})
        EXPECT_NE(help.out.find(named), std::string::npos) << named;

    // In order: an unknown option, an option without its value, a frame count that is no number, a
    // size without a height, and a size only 20 wide. Each must end with status 2 and write its
    // usage text to standard error alone.
    for (const char* wrong : {"--bogus", "--data-dir", "--frames x", "--window-size 900", "--window-size 20x600"}) {
        Outcome bad = Program(wrong, dir.path());
        EXPECT_EQ(bad.status, 2) << wrong;
        EXPECT_EQ(bad.out, "") << wrong;
        EXPECT_NE(bad.err.find("usage: trombel"), std::string::npos) << wrong;
    }
    EXPECT_NE(Program("--bogus", dir.path()).err.find("unknown option --bogus"), std::string::npos);
}

TEST(ProgramCommandLine, DataDirKeepsTheProfileThereAsTheVariableDoes) {
    trombel::test::TempDir dir;
    // Program() also sets TROMBEL_DATA_DIR to dir/profile, so this run gets both folders and only
    // one of them may appear.
    fs::path elsewhere = dir.path() / "elsewhere";
    Outcome run = Program("--headless --data-dir " + elsewhere.string() + " --script -", dir.path(),
                      "set totalCoin 77\nprint totalCoin\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(dir.path() / "profile")) << "the option wins over the variable";
    EXPECT_TRUE(fs::exists(elsewhere));
}

// Every file of a folder with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
    // Keyed by file name, so the unspecified order of directory iteration doesn't matter.
    // Comparing two snapshots catches an added, removed or changed file.
    std::map<std::string, std::string> files;
    for (const auto& e : fs::directory_iterator(folder)) files[e.path().filename().string()] = ReadAll(e.path());
    return files;
}

TEST(ProgramCommandLine, ASecondCopyOnAProfileInUseIsRefusedAndLeavesItAlone) {
    trombel::test::TempDir dir;
    // This finished run leaves a profile folder to lock and to compare.
    ASSERT_EQ(Program("--headless --frames 2", dir.path()).status, 0);
    // The test itself plays the running copy: the lock lives to the end of the scope, and so
    // through the second start.
    engine::ProfileLock running(dir.path() / "profile");
    ASSERT_FALSE(running.HeldElsewhere());
    // Taken after the lock, so anything that locking writes to the folder is already part of the
    // comparison.
    auto before = Snapshot(dir.path() / "profile");

    Outcome second = Program("--headless --frames 30", dir.path());
    EXPECT_EQ(second.status, 3);
    EXPECT_NE(second.err.find("another copy of the game"), std::string::npos) << second.err;
    EXPECT_EQ(Snapshot(dir.path() / "profile"), before);
}

TEST(ProgramLogs, EachStartKeepsItsLogAndOnlyTheLastFewStay) {
    trombel::test::TempDir dir;
    for (int start = 0; start < 7; ++start) {
        Outcome run = Program("--headless --scene MainGame --frames 2", dir.path());
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_NE(run.err.find("main page start"), std::string::npos) << "standard error still has the lines";
    }
    fs::path logs = dir.path() / "state" / "trombel";
    int files = 0;
    for (const auto& e : fs::directory_iterator(logs)) files += e.path().extension() == ".log";
    // Seven starts leave five logs, trombel.log of the latest start among them, so the two oldest
    // are gone.
    EXPECT_EQ(files, 5);
    std::string newest = ReadAll(logs / "trombel.log");
    EXPECT_NE(newest.find(std::string("[info] trombel ") + TROMBEL_VERSION), std::string::npos);
    EXPECT_NE(newest.find("[info] main page start"), std::string::npos);
}

TEST(ProgramStartUp, TheNoticeAndTheLoadingSceneLeadToTheHomePageWithTheProfile) {
    trombel::test::TempDir dir;
    Outcome first = Program("--headless --script -", dir.path());
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.err.find("main page start"), std::string::npos);
    // The same dir gives this run the profile the first one saved. A count of 2 shows that the
    // first start was stored and read back; a fresh profile could not reach it.
    Outcome again = Program("--headless --script -", dir.path(), "print totalUseGame statusGame\n");
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, "totalUseGame=2\nstatusGame=menu\n");
}

}  // namespace
