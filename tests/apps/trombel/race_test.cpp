// A race end to end: the real service and two headless games on loopback, each playing a script. Both
// run the same track; each sees the other's score and view; the one whose run ends first with the lower
// score loses; the tallies reach the service with the next post; a game killed mid-race loses at once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "scored/support/scored_process.h"
#include "support/temp_dir.h"

namespace {
namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One headless game with a profile of its own, playing a script against the service.
class GameProcess {
public:
    GameProcess(const fs::path& dir, unsigned short port, const std::string& script, int seed) : dir_(dir) {
        fs::create_directories(dir);
        std::ofstream(dir / "script.txt") << script;
        const std::string host = "http://127.0.0.1:" + std::to_string(port), data = (dir / "profile").string(),
                          state = (dir / "state").string(), file = (dir / "script.txt").string(),
                          seedText = std::to_string(seed);
        pid_ = fork();
        if (pid_ != 0) return;
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        int out = open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open((dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        setenv("TROMBEL_SCORE_SERVICE_HOST", host.c_str(), 1);
        setenv("TROMBEL_DATA_DIR", data.c_str(), 1);
        setenv("XDG_STATE_HOME", state.c_str(), 1);
        execl(TROMBEL_BINARY, TROMBEL_BINARY, "--headless", "--seed", seedText.c_str(), "--script", file.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ~GameProcess() {
        if (!exited_) Kill();
    }
    // The exit status, or -1 when it did not end within the limit: one for a hung game, far beyond what a
    // race takes on a machine busy with a parallel build and test run.
    int Wait(std::chrono::milliseconds limit = 180s) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (!exited_ && std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            std::this_thread::sleep_for(10ms);
        }
        return exited_ ? status_ : -1;
    }
    void Kill() {
        kill(pid_, SIGKILL);
        Wait(10s);
    }
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit = 180s) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (Out().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    std::string Out() const { return ReadAll(dir_ / "out.txt"); }
    std::string Err() const { return ReadAll(dir_ / "err.txt"); }
    // NAME=VALUE lines of the script's prints, the last one of each name.
    std::map<std::string, std::string> Printed() const {
        std::map<std::string, std::string> values;
        std::istringstream lines(Out());
        for (std::string line; std::getline(lines, line);)
            if (size_t eq = line.find('='); eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
        return values;
    }

private:
    fs::path dir_;
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
};

// The script of one racer: it looks for an opponent from the home page, runs with the autopilot for
// runSeconds of game time, then leaves the track (its run ends) and waits for the outcome.
std::string RacerScript(const std::string& name, int runSeconds, const std::string& outcome) {
    return "set namePlayOnline " + name +
           "\n"
           "press ButOnline\n"
           "until startViewOnline true 3000\n"
           "print startViewOnline\n"
           "until statusGame play 30\n"
           "autopilot on\n"
           "seconds " +
           std::to_string(runSeconds) +
           "\n"
           "print scorePlayer\n"
           "set hero.y -60\n"
           "until " +
           outcome +
           " 1 3000\n"
           "print race.codesRaced race.enemyName race.enemyScore race.enemyEnded race.viewsReceived winNow loseNow\n"
           "seconds 3\n"
           "press ButOkay\n"
           // The return home posts the tally, which an accepted post counts from 0 again.
           "until " +
           outcome + " 0 3000\n";
}

std::vector<std::string> Split(const std::string& codes) {
    std::vector<std::string> out;
    std::istringstream in(codes);
    for (std::string code; std::getline(in, code, ';');) out.push_back(code);
    return out;
}

// (wins, losses, fails) of every stored player, by most wins.
std::vector<std::tuple<int, int, int>> Tallies(const fs::path& db) {
    sqlite3* handle = nullptr;
    std::vector<std::tuple<int, int, int>> rows;
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return rows;
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(handle, "SELECT wins, losses, fails FROM players ORDER BY wins DESC, losses", -1, &query,
                       nullptr);
    while (query && sqlite3_step(query) == SQLITE_ROW)
        rows.emplace_back(sqlite3_column_int(query, 0), sqlite3_column_int(query, 1), sqlite3_column_int(query, 2));
    sqlite3_finalize(query);
    sqlite3_close(handle);
    return rows;
}

class RaceEndToEnd : public ::testing::Test {
protected:
    trombel::test::TempDir dir;
    fs::path db = dir.path() / "scored.db";
    scored::test::ScoredProcess service{{"--db", "sqlite:" + db.string()}};
};

TEST_F(RaceEndToEnd, TheRunnerWhoseRunEndsFirstWithTheLowerScoreLosesAndBothTalliesArePosted) {
    GameProcess anna(dir.path() / "anna", service.port(), RacerScript("Anna", 6, "loseNow"), 11);
    GameProcess bo(dir.path() / "bo", service.port(), RacerScript("Bo", 14, "winNow"), 12);
    ASSERT_EQ(anna.Wait(), 0) << anna.Err() << service.Log();
    ASSERT_EQ(bo.Wait(), 0) << bo.Err() << service.Log();
    auto a = anna.Printed(), b = bo.Printed();
    EXPECT_EQ(a["loseNow"], "1");
    EXPECT_EQ(b["winNow"], "1");
    EXPECT_EQ(a["race.enemyName"], "Bo");
    EXPECT_EQ(b["race.enemyName"], "Anna");
    // Each saw the other's final score and view.
    // The last score sent is the run's end, a frame or two after the print.
    EXPECT_NEAR(std::stoi(b["race.enemyScore"]), std::stod(a["scorePlayer"]), 2);
    EXPECT_GT(std::stoi(a["race.enemyScore"]), std::stoi(a["scorePlayer"]));
    EXPECT_EQ(a["race.enemyEnded"], "true");
    EXPECT_GT(std::stoi(a["race.viewsReceived"]), 0);
    EXPECT_GT(std::stoi(b["race.viewsReceived"]), 0);
    // The same pieces in the same order, as far as the shorter run went.
    auto codesA = Split(a["race.codesRaced"]), codesB = Split(b["race.codesRaced"]);
    ASSERT_GE(codesA.size(), 5u) << a["race.codesRaced"];
    ASSERT_GE(codesB.size(), codesA.size());
    EXPECT_EQ(codesA, std::vector<std::string>(codesB.begin(), codesB.begin() + static_cast<long>(codesA.size())));
    // Back home, the next post carried the race's tallies.
    EXPECT_EQ(Tallies(db), (std::vector<std::tuple<int, int, int>>{{1, 0, 0}, {0, 1, 0}})) << service.Log();
}

TEST_F(RaceEndToEnd, AGameKilledMidRaceLosesAndTheOtherWinsAtOnce) {
    const std::string stay =
        "set namePlayOnline Cy\npress ButOnline\nuntil startViewOnline true 3000\n"
        "print startViewOnline\nuntil statusGame play 30\nautopilot on\nseconds 80000\n";
    GameProcess cy(dir.path() / "cy", service.port(), stay, 21);
    GameProcess dee(dir.path() / "dee", service.port(),
                    "set namePlayOnline Dee\npress ButOnline\nuntil startViewOnline true 3000\n"
                    "until statusGame play 30\nautopilot on\nuntil winNow 1 80000\nprint winNow race.enemyName\n",
                    22);
    ASSERT_TRUE(cy.WaitForOutput("startViewOnline=true")) << cy.Err() << service.Log();
    std::this_thread::sleep_for(500ms);
    const auto killed = std::chrono::steady_clock::now();
    cy.Kill();
    ASSERT_EQ(dee.Wait(), 0) << dee.Err() << service.Log();
    EXPECT_LT(std::chrono::steady_clock::now() - killed, 10s);
    EXPECT_EQ(dee.Printed()["winNow"], "1");
    EXPECT_EQ(dee.Printed()["race.enemyName"], "Cy");
    EXPECT_TRUE(service.WaitForLog("left the race"));
}

}  // namespace
