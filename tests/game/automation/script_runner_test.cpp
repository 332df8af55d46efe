/*
 * Drives the game from text scripts and checks what comes out, at two levels. The fixture tests
 * run ScriptRunner inside the process on a bare world: a probe component logs pointer and gestures
 * frame by frame, while printed values and error messages land in string streams. The program
 * tests start the built binary through a shell on a temporary profile and compare exit status and
 * output. Status 0 means the script ran through, 2 that a script or command line was refused or
 * failed, and 3 that the profile is already in use. In between, a recorded session is replayed and
 * must give the same events.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <sys/wait.h>

#include "engine/app/loop.h"
#include "engine/app/scripted_backend.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/store/profile_lock.h"
#include "game/automation/script_runner.h"
#include "game/automation/session_recorder.h"
#include "game/core/modules.h"
#include "support/temp_dir.h"

namespace trombel {
namespace {

// Records what the pointer did, frame by frame.
class PointerProbe : public engine::Component {
    ENGINE_COMPONENT(PointerProbe)
public:
    std::vector<std::string> events;
    // Adds at most one pointer entry a frame: press wins over release, and release over held, so a
    // press and its release need two frames to show up both. Gestures are logged afterwards, which
    // fixes the order "release, gesture" within a frame.
    void Update() override {
        const auto& p = world().input().pointer;
        // Cuts the position to whole pixels, so the expected strings need no decimals.
        auto at = [&] { return std::to_string(int(p.position.x)) + "," + std::to_string(int(p.position.y)); };
        if (p.pressed) events.push_back("press " + at());
        else if (p.released) events.push_back("release " + at());
        else if (p.down) events.push_back("held " + at());
        for (auto g : world().input().gestures) events.push_back("gesture " + std::to_string(int(g)));
    }
};
ENGINE_REGISTER_COMPONENT(PointerProbe)

class ScriptRunnerTest : public ::testing::Test {
protected:
    // Printed values go to out, given to the runner when it is built; errors go to err, passed
    // with each run. Both streams keep their text from one run to the next, so a test that runs
    // several scripts has to clear them itself.
    int Run(const std::string& script) {
        std::istringstream in(script);
        return runner.Run(in, err);
    }
    // Members are built from top to bottom: the probe needs the world, the scripted backend wraps
    // the headless one, and the runner's initializer uses world, backend and out. Keep the runner
    // last.
    engine::World world;
    PointerProbe* probe = world.CreateObject("probe")->AddComponent<PointerProbe>();
    engine::HeadlessBackend headless{60};
    engine::ScriptedBackend backend{headless};
    std::ostringstream out, err;
    ScriptRunner runner{world, backend, 60, out};
};

TEST_F(ScriptRunnerTest, SwipeAndTapArriveAsPointerPressHeldAndReleaseInScreenPixels) {
    world.screen().width = 540;
    world.screen().height = 960;
    // Script coordinates count in a space of 1080 by 1920 and are scaled to the screen, here by
    // one half, so "tap 1080 0" arrives at 540,0. The swipe starts at the centre, 270,480, and
    // covers 100 pixels in five moves of 20, the last of which comes with the release.
    ASSERT_EQ(Run("swipe left\ntap 1080 0\n"), 0) << err.str();
    std::vector<std::string> expected = {"press 270,480", "held 250,480", "held 230,480", "held 210,480",
                                         "held 190,480", "release 170,480", "press 540,0", "release 540,0"};
    EXPECT_EQ(probe->events, expected);
}

TEST_F(ScriptRunnerTest, ArrowKeysAlsoGiveTheirSwipeGesture) {
    // Left gives gesture 0, space gives gesture 4 and escape gives none. The list holds no pointer
    // entries, so the gestures must come without any pointer movement.
    ASSERT_EQ(Run("key left\nkey space\nkey escape\n"), 0) << err.str();
    std::vector<std::string> expected = {"gesture 0", "gesture 4"};
    EXPECT_EQ(probe->events, expected);
}

TEST_F(ScriptRunnerTest, SetAndPrintUseTheFieldsOwnKinds) {
    ASSERT_EQ(Run("set totalKey 42\nset statusGame over\nset listSkisUnlock 001;004\nset codeHeroUse 003\n"
                  "print totalKey statusGame listSkisUnlock codeHeroUse useMagnet speedGame\n"),
              0)
        << err.str();
    // The field's kind shows in the text: codes keep their leading zeros, the enum prints its name
    // and the list is joined with semicolons. useMagnet and speedGame were not set and show their
    // start values.
    EXPECT_EQ(out.str(),
              "totalKey=42\nstatusGame=over\nlistSkisUnlock=001;004\ncodeHeroUse=003\nuseMagnet=false\n"
              "speedGame=0.78\n");
    // Modules keeps its values in static fields that outlive the fixture, so what the script set
    // is put back by hand.
    Modules::totalKey = 10;
    Modules::statusGame = StatusGame::menu;
    Modules::listSkisUnlock = {"001"};
    Modules::codeHeroUse = "001";
}

TEST_F(ScriptRunnerTest, SetFillsAnEmptyListWithNumbersOrTexts) {
    // With the lists empty, no stored element can tell numbers from texts, so that has to come
    // from the field itself: 007 must stay text in one list, while 450.5 is accepted as a number
    // in another.
    Modules::fbHighScore.clear();
    Modules::fbNameEnemy.clear();
    Modules::fbAvatarEnemy.clear();
    ASSERT_EQ(Run("set fbHighScore 120;450.5\nset fbNameEnemy Ana;Bo\nset fbAvatarEnemy 007;12\n"
                  "print fbHighScore fbNameEnemy fbAvatarEnemy\n"),
              0)
        << err.str();
    EXPECT_EQ(out.str(), "fbHighScore=120;450.5\nfbNameEnemy=Ana;Bo\nfbAvatarEnemy=007;12\n");
    Modules::fbHighScore.clear();
    Modules::fbNameEnemy.clear();
    Modules::fbAvatarEnemy.clear();
}

TEST_F(ScriptRunnerTest, FailuresNameTheLineAndStopTheScript) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"frames 1\nprint nothingHere\nframes 1\n", "script line 2: unknown name nothingHere"},
        {"# a comment\n\njump\n", "script line 3: unknown command"},
        {"set totalKey many\n", "script line 1: \"many\" is not a value for totalKey"},
        {"until statusGame play 0.5\n", "script line 1: statusGame was menu, not play, after 0.5 s"},
        {"press ButtonPauseGameClick\n", "script line 1: no shown, interactable button ButtonPauseGameClick"},
        // Numbers no frame count or screen can hold: once a script that never ended, or undefined casts.
        {"seconds inf\n", "script line 1: seconds takes a number from 0 to 86400"},
        {"frames 1\nseconds nan\n", "script line 2: seconds takes a number from 0 to 86400"},
        {"seconds 1e30\n", "script line 1: seconds takes a number from 0 to 86400"},
        {"until statusGame play nan\n", "script line 1: until takes seconds from 0 to 86400"},
        {"until statusGame play 1e30\n", "script line 1: until takes seconds from 0 to 86400"},
        {"tap nan 100\n", "script line 1: tap takes two numbers"},
        {"pointer down 10 -1e30\n", "script line 1: pointer takes two numbers"},
        {"set indexLanguage 999\n", "script line 1: indexLanguage takes a whole number from 0 to 10"},
        {"set speedGame inf\n", "script line 1: \"inf\" is not a value for speedGame"},
        {"set totalKey 99999999999\n", "script line 1: set: the number 99999999999 is out of range"},
    };
    // One runner takes all the scripts in turn, so a failure must leave it able to run the next
    // one, and the line count must start again at 1. The expected message is searched for as a
    // part of the error text, not compared as a whole.
    for (const Case& c : cases) {
        // Without this the message of an earlier case could satisfy the search of a later one.
        err.str("");
        EXPECT_EQ(Run(c.script), 2) << c.script;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    }
}

// Gives one line, then fails as a disk read would.
class FailingBuffer : public std::streambuf {
protected:
    // Called when the read area is used up. The first call hands out the nine characters of the
    // line, the - 1 leaving off the closing zero; the second call throws. The standard input
    // functions turn such a throw into badbit on the stream, so to a reader the input simply
    // stops, much as at its end, unless it asks which of the two happened.
    int_type underflow() override {
        if (given_) throw std::ios_base::failure("read error");
        given_ = true;
        setg(line_, line_, line_ + sizeof line_ - 1);
        return traits_type::to_int_type(line_[0]);
    }

private:
    char line_[10] = "frames 1\n";
    bool given_ = false;
};

TEST_F(ScriptRunnerTest, AReadErrorFailsTheScriptInsteadOfEndingItWell) {
    FailingBuffer buffer;
    std::istream in(&buffer);
    EXPECT_EQ(runner.Run(in, err), 2);
    EXPECT_NE(err.str().find("script line 2: cannot read the script"), std::string::npos) << err.str();
}

TEST(SessionRecorder, ARecordedSessionReplaysTheSameInputFrameByFrame) {
    trombel::test::TempDir dir;
    auto file = (dir.path() / "session.txt").string();
    // Declared outside the block because the first world and its probe are gone when the lists are
    // compared. The end of the block also destroys the recorder before its file is opened for
    // reading.
    std::vector<std::string> live;
    {
        // The "live" session: input arrives from a scripted window stand-in, the recorder wraps it.
        engine::World world;
        world.screen().width = 540;
        world.screen().height = 960;
        auto* probe = world.CreateObject("probe")->AddComponent<PointerProbe>();
        engine::HeadlessBackend headless{60};
        engine::ScriptedBackend player{headless};
        SessionRecorder recorder{player, file};
        // Frames 2 to 5 give press, held, held and release. Nothing is scheduled for frame 4,
        // where the pointer stays down at 150,220 and is logged once more, so the replay has to
        // keep idle frames too.
        player.Schedule(2, [](engine::World& w) { w.input().PressPointer({100, 200}); });
        player.Schedule(3, [](engine::World& w) { w.input().MovePointer({150, 220}); });
        player.Schedule(5, [](engine::World& w) {
            w.input().ReleasePointer({160, 230});
            // Key and gesture are fed here as two separate inputs, while a script's "key left"
            // gives the gesture by itself. The replay must end up with one gesture; a second one
            // would make the lists differ.
            w.input().PressKey(engine::Key::left);
            w.input().gestures.push_back(engine::KeyGesture::swipeLeft);
        });
        player.Schedule(6, [](engine::World& w) { w.input().ReleaseKey(engine::Key::left); });
        engine::RunLoop(world, recorder, 10);
        live = probe->events;
    }
    std::ifstream in(file);
    engine::World world;
    // The same size as in the recording, because script coordinates are scaled to the screen.
    world.screen().width = 540;
    world.screen().height = 960;
    auto* probe = world.CreateObject("probe")->AddComponent<PointerProbe>();
    engine::HeadlessBackend headless{60};
    engine::ScriptedBackend backend{headless};
    std::ostringstream out, err;
    ScriptRunner replay{world, backend, 60, out};
    ASSERT_EQ(replay.Run(in, err), 0) << err.str();
    EXPECT_EQ(probe->events, live);
    // Keeps two empty lists from passing as equal.
    EXPECT_EQ(live.size(), 5u) << "press, held, held, release, gesture";
}

// Runs the real program on a script with a profile of its own; returns its exit status and standard output.
std::pair<int, std::string> RunProgram(const std::string& script, const std::string& args,
                                       const std::filesystem::path& profile) {
    // Holds the script file and lives until the function returns, so the file is there for as long
    // as the program runs.
    trombel::test::TempDir dir;
    auto path = dir.Write("script.txt", script);
    // The shell sets the variable for this one command. args is pasted in as it stands and split
    // at spaces, so it can carry several options or none. Standard error is dropped, which leaves
    // only the printed lines to compare.
    std::string command = "TROMBEL_DATA_DIR=" + profile.string() + " " + std::string(TROMBEL_BINARY) +
                          " --headless --script " + path.string() + " " + args + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string output;
    std::array<char, 256> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // The output has been read to its end before this wait, so a program with much to print cannot
    // block on a full pipe. An end by signal gives -1, which no exit status can equal.
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(AutomationProgram, AFreshProfilePrintsTheStartingValues) {
    trombel::test::TempDir profile;
    auto [status, output] = RunProgram("print totalKey totalSkis totalHeadStart totalScore totalCoin\n", "", profile.path());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "totalKey=0\ntotalSkis=5\ntotalHeadStart=3\ntotalScore=100\ntotalCoin=0\n");
}

TEST(AutomationProgram, ASecondCopyOnTheSameProfileIsRefusedWithAMessage) {
    trombel::test::TempDir profile, dir;
    // The test process itself holds the lock and so plays the first running copy. Declared after
    // profile, the lock is released before the directory object is destroyed.
    engine::ProfileLock running(profile.path());
    std::string command = "TROMBEL_DATA_DIR=" + profile.path().string() + " " + std::string(TROMBEL_BINARY) +
                          " --headless --frames 1 2>" + (dir.path() / "err").string();
    int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
    std::ifstream err(dir.path() / "err");
    std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("another copy of the game"), std::string::npos) << text;
    EXPECT_FALSE(std::filesystem::exists(profile.path() / "store.db")) << "the refused copy read nothing";
}

TEST(AutomationProgram, SameScriptAndSeedPrintTheSameLines) {
    // Both runs share this profile, so the second must also be unaffected by what the first left
    // there.
    trombel::test::TempDir profile;
    std::string script = "print statusGame speedGame namePlayOnline\nseconds 2\nprint statusGame\n";
    auto first = RunProgram(script, "--seed 7", profile.path());
    auto second = RunProgram(script, "--seed 7", profile.path());
    EXPECT_EQ(first.first, 0);
    // The 35 characters are the two fixed lines, 16 and 15 long with their line ends, plus the
    // word "name". The value of namePlayOnline is not pinned down; it only has to be the same in
    // both runs.
    EXPECT_EQ(first.second.substr(0, 35), "statusGame=menu\nspeedGame=0.78\nname");
    EXPECT_EQ(first, second);
}

TEST(AutomationProgram, PressClicksTheHomePageAndTheArrowKeysChangeLanes) {
    // The half second gives the lane change time to finish before the position is read: one lane
    // to the left means x -5 and lane -1. Pressing ButPause succeeds because the play screen is
    // shown by then, and statusGame is expected to stay at play.
    std::string script =
        "press ClickPlayGame\nuntil statusGame play 5\nkey left\nseconds 0.5\nprint hero.x hero.numberLaneOld\n"
        "press ButPause\nprint statusGame\n";
    trombel::test::TempDir profile;
    auto [status, output] = RunProgram(script, "--seed 3", profile.path());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "hero.x=-5\nhero.numberLaneOld=-1\nstatusGame=play\n");
}

TEST(AutomationProgram, ATapPlaysAndASwipeMovesTheRunnerALane) {
    trombel::test::TempDir profile;
    // The same way into a run by pointer alone: a tap in the middle of the 1080 by 1920 space
    // starts it, and the swipe must end at the same x -5 as the arrow key does.
    auto [status, output] = RunProgram(
        "tap 540 960\nuntil statusGame play 5\nprint statusGame\nswipe left\nseconds 0.5\nprint hero.x\n", "",
        profile.path());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(output, "statusGame=play\nhero.x=-5\n");
}

TEST(AutomationProgram, PressRefusesAButtonThatIsNotShown) {
    // The pause button belongs to the play screen, hidden on the home page.
    trombel::test::TempDir profile;
    // Two frames give the home page time to come up before the press is tried.
    EXPECT_EQ(RunProgram("frames 2\npress ButPause\n", "", profile.path()).first, 2);
}

// The program's exit status for a command line, with standard error kept in err.
int RunCommand(const std::string& command, std::string& err) {
    trombel::test::TempDir dir;
    auto errFile = dir.path() / "err.txt";
    int status = std::system((command + " >/dev/null 2>" + errFile.string()).c_str());
    std::ifstream in(errFile);
    err.assign(std::istreambuf_iterator<char>(in), {});
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(AutomationProgram, ACommandLineItCannotRunExitsWithStatusTwo) {
    trombel::test::TempDir profile;
    std::string program = "TROMBEL_DATA_DIR=" + profile.path().string() + " " + std::string(TROMBEL_BINARY);
    struct Case {
        std::string arguments;
        const char* message;
    };
    // The first case passes a directory, which exists but cannot be read as a script. nan compares
    // false with both bounds, so a check that only looks for values below 1 or above 1000 would
    // let it through; 0.5 lies just under the lower bound.
    const Case cases[] = {
        {"--headless --script " + profile.path().string(), "cannot read the script"},
        {"--headless --frames 1 --frames-per-second nan", "--frames-per-second takes a number from 1 to 1000"},
        {"--headless --frames 1 --frames-per-second inf", "--frames-per-second takes a number from 1 to 1000"},
        {"--headless --frames 1 --frames-per-second 0.5", "--frames-per-second takes a number from 1 to 1000"},
    };
    for (const Case& c : cases) {
        std::string err;
        EXPECT_EQ(RunCommand(program + " " + c.arguments, err), 2) << c.arguments;
        EXPECT_NE(err.find(c.message), std::string::npos) << err;
    }
}

// Without a display SDL would run the game on a driver that draws nowhere, never to end.
TEST(AutomationProgram, NoDisplayWithoutHeadlessExitsWithStatusTwo) {
    trombel::test::TempDir profile;
    std::string err;
    // env removes the variables that would lead SDL to a display or name a driver. If the program
    // ran on, timeout would end it after 60 seconds and return 124, so the check for 2 would fail
    // instead of the tests hanging.
    std::string command =
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER TROMBEL_DATA_DIR=" + profile.path().string() +
        " timeout 60 " + std::string(TROMBEL_BINARY) + " --frames 5";
    EXPECT_EQ(RunCommand(command, err), 2);
    EXPECT_NE(err.find("no display"), std::string::npos) << err;
}

TEST(AutomationProgram, AnUnknownNameExitsWithStatusTwo) {
    trombel::test::TempDir profile;
    EXPECT_EQ(RunProgram("frames 1\nprint noSuchField\n", "", profile.path()).first, 2);
}

TEST(AutomationProgram, TheAutopilotStartsARunItselfAndIsStillRunningThirtySecondsLater) {
    // A profile with keys: the bot pays a revive when it can.
    std::string script = "set totalKey 3\nautopilot on\nuntil statusGame play 10\nseconds 30\nprint statusGame\n";
    trombel::test::TempDir profile;
    auto [status, output] = RunProgram(script, "--seed 1", profile.path());
    EXPECT_EQ(status, 0);
    // A run that had ended in a crash without a revive would print over here.
    EXPECT_EQ(output, "statusGame=play\n") << "thirty seconds into its run";
}

// From a crash on a fresh profile the bot declines the revive, closes the welcome gift, taps through the
// new-high-score page and leaves the results page for the next run.
TEST(AutomationProgram, TheAutopilotGoesFromARunsEndThroughTheResultsToTheNextRun) {
    std::string script =
        "set gameGuide NO\nset totalKey 0\ntap 540 960\nuntil statusGame play 10\nuntil statusGame over 60\n"
        "autopilot on\nuntil statusGame menu 60\nuntil statusGame play 30\nprint statusGame\n";
    // In the script above, the tap starts the first run with the autopilot still off, so nobody
    // steers and a crash must come within 60 seconds. With totalKey at 0 the bot has nothing to
    // pay a revive with. From over it has to reach menu and then play again; an until that runs
    // out of time would give status 2.
    trombel::test::TempDir profile;
    auto [status, output] = RunProgram(script, "--seed 1", profile.path());
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output, "statusGame=play\n");
}

}  // namespace
}  // namespace trombel
