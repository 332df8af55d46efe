// cmake --install into a fresh prefix, then the game as a player's desktop would start it from there.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Both output streams come back as one text. The appended redirect binds to the last command of an
// && chain, so in a "cd ... && env ..." line it covers the program and not the cd. A shell that
// did not exit normally gives -1, which can't match an expected 0.
std::pair<int, std::string> Shell(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    std::array<char, 256> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// A file that can't be opened gives an empty string, so the searches below report the absence as a
// failed match.
std::string ReadAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The install runs once for the suite and its folder is shared through the static prefix_, so
// tests must treat the installed tree as read-only.
class Installed : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Has to exist before the next line, because Prefix() dereferences it.
        prefix_ = new trombel::test::TempDir;
        auto [status, out] = Shell("cmake --install " + std::string(TROMBEL_BUILD_DIR) + " --prefix " + Prefix().string());
        ASSERT_EQ(status, 0) << out;
    }
    static void TearDownTestSuite() {
        delete prefix_;
        prefix_ = nullptr;
    }
    static fs::path Prefix() { return prefix_->path() / "usr"; }
    static fs::path Share() { return Prefix() / "share"; }
    static fs::path Entry() { return Share() / "applications" / (std::string(TROMBEL_APP_ID) + ".desktop"); }
    static fs::path Metainfo() { return Share() / "metainfo" / (std::string(TROMBEL_APP_ID) + ".metainfo.xml"); }
    static inline trombel::test::TempDir* prefix_ = nullptr;
};

TEST_F(Installed, TheEntrysCommandPlaysARunOnTheInstalledContentAlone) {
    std::smatch exec;
    // Kept in a named string because the match holds iterators into it, and exec[1] is read again
    // when the command is built.
    std::string entry = ReadAll(Entry());
    // The leading newline ties the match to a line that starts with Exec=, so a TryExec= line is
    // passed over.
    ASSERT_TRUE(std::regex_search(entry, exec, std::regex("\\nExec=([^\\n]+)")));
    // As a launcher would: the entry's command found on PATH, from an unrelated folder, no content variable.
    trombel::test::TempDir home;
    // The temporary stream closes at the end of this statement, which puts the script on disk
    // before the program starts.
    std::ofstream(home.path() / "run.txt") << "press ClickPlayGame\nuntil statusGame play 5\nkey left\n"
                                              "seconds 1\nprint statusGame hero.x\n";
    // The installed bin folder comes first on PATH, so a bare command name in the entry resolves
    // there before /usr/bin. The XDG variables are set empty, which counts as unset and leaves the
    // defaults under HOME that the last two checks look for.
    std::string command = "cd " + home.path().string() + " && env -u TROMBEL_ASSETS -u TROMBEL_DATA_DIR PATH=" + (Prefix() / "bin").string() +
                          ":/usr/bin:/bin HOME=" + home.path().string() + " XDG_DATA_HOME= XDG_STATE_HOME= " +
                          exec[1].str() + " --headless --script run.txt";
    auto [status, out] = Shell(command);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("statusGame=play\nhero.x=-5"), std::string::npos) << out;
    EXPECT_NE(out.find("content: " + (Share() / "trombel").string()), std::string::npos)
        << "the content beside the program, not the build tree's";
    EXPECT_TRUE(fs::exists(home.path() / ".local/share/trombel")) << "the profile in the player's data folder";
    EXPECT_TRUE(fs::exists(home.path() / ".local/state/trombel/trombel.log"));
}

TEST_F(Installed, TheEntryAndTheListingValidateAndNameTheIconsThatCameWithThem) {
    auto [entryStatus, entryOut] = Shell("desktop-file-validate " + Entry().string());
    EXPECT_EQ(entryStatus, 0) << entryOut;
    // The validator can print warnings and still exit with 0, so silence is required as well.
    EXPECT_EQ(entryOut, "");
    // Offline: the screenshots' addresses are not fetched.
    auto [infoStatus, infoOut] = Shell("appstreamcli validate --no-net " + Metainfo().string());
    EXPECT_EQ(infoStatus, 0) << infoOut;

    // Newlines on both sides make this the whole value: a longer name or an added .png would not
    // match.
    EXPECT_NE(ReadAll(Entry()).find(std::string("\nIcon=") + TROMBEL_APP_ID + "\n"), std::string::npos);
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        std::string dir = std::to_string(size) + "x" + std::to_string(size);
        fs::path png = Share() / "icons/hicolor" / dir / "apps" / (std::string(TROMBEL_APP_ID) + ".png");
        std::ifstream in(png, std::ios::binary);
        ASSERT_TRUE(in) << png;
        // The PNG header's width and height, big-endian at bytes 16 and 20.
        unsigned char header[24] = {};
        in.read(reinterpret_cast<char*>(header), sizeof header);
        // For 512 the four bytes are 0, 0, 2, 0, and 2 << 8 gives 512. A file too short to fill
        // the header leaves zeros there, which match no size in the list.
        auto at = [&](int i) { return header[i] << 24 | header[i + 1] << 16 | header[i + 2] << 8 | header[i + 3]; };
        EXPECT_EQ(at(16), size);
        EXPECT_EQ(at(20), size);
    }
    std::string svg = ReadAll(Share() / "icons/hicolor/scalable/apps" / (std::string(TROMBEL_APP_ID) + ".svg"));
    EXPECT_NE(svg.find("<svg "), std::string::npos);
}

// The listing is written by hand: its newest release must be the version the program reports, and its
// screenshots must be pictures the repository holds.
TEST_F(Installed, TheListingsReleaseIsTheProgramsVersionAndItsScreenshotsExist) {
    std::string info = ReadAll(Metainfo());
    std::smatch release;
    // The search takes the first release element in the file, so the newest release has to be
    // listed first.
    ASSERT_TRUE(std::regex_search(info, release, std::regex("<release version=\"([^\"]+)\"")));
    EXPECT_EQ(release[1].str(), TROMBEL_VERSION);
    auto [status, version] = Shell((Prefix() / "bin/trombel").string() + " --version");
    EXPECT_EQ(version, std::string("trombel ") + release[1].str() + "\n");
    // Captures the path after /main/: an address ending in /main/docs/a.png yields docs/a.png,
    // which is then looked up under the source folder. Excluding "<" keeps a match inside one
    // element.
    std::regex image("/main/([^<]+\\.png)</image>");
    int shots = 0;
    for (auto it = std::sregex_iterator(info.begin(), info.end(), image); it != std::sregex_iterator(); ++it, ++shots)
        EXPECT_TRUE(fs::exists(fs::path(TROMBEL_SOURCE_DIR) / (*it)[1].str())) << (*it)[1].str();
    // Without a minimum, a pattern that matched nothing would let the loop pass unnoticed.
    EXPECT_GE(shots, 3);
}

}  // namespace
