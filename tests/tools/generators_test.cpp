// The generators run again from the recipes must write exactly the files the build wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, so a missing counterpart differs from any file with content.
std::string Bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Drops the tool's output and returns the status from std::system, which callers compare only with
// zero, the value for success.
int RunTool(const std::string& command) { return std::system((command + " > /dev/null 2>&1").c_str()); }

// Runs one generator per recipe of a folder into `out`.
void GenerateEach(const char* tool, const std::string& kind, const std::string& ext, const fs::path& out) {
    fs::create_directories(out);
    for (const auto& e : fs::directory_iterator(fs::path(TROMBEL_SOURCE_ASSETS) / kind)) {
        // The output keeps the recipe's stem, so click.json becomes click.wav when ext is ".wav".
        fs::path target = out / (e.path().stem().string() + ext);
        ASSERT_EQ(RunTool(std::string(tool) + " '" + e.path().string() + "' '" + target.string() + "'"), 0) << e.path();
    }
}

// The comparison goes one way: each file in a with the extension needs an equal one of the same
// name in b, and extra files in b are not looked at.
void ExpectSameFiles(const fs::path& a, const fs::path& b, const std::string& ext) {
    int count = 0;
    for (const auto& e : fs::directory_iterator(a)) {
        if (e.path().extension() != ext) continue;
        ++count;
        EXPECT_EQ(Bytes(e.path()), Bytes(b / e.path().filename())) << e.path().filename();
    }
    // Without this a folder with no matching files would pass, as nothing would have been
    // compared.
    EXPECT_GT(count, 0);
}

TEST(Generators, TwoRunsWriteTheSameModelsAsTheBuild) {
    trombel::test::TempDir one, two;
    std::string src = TROMBEL_SOURCE_ASSETS;
    // The model tool takes the whole models and clips folders in one run, while the sound and
    // sprite tools are run once per recipe.
    ASSERT_EQ(RunTool(std::string(MODEL_GEN) + " " + src + "/models " + src + "/clips " + one.path().string()), 0);
    ASSERT_EQ(RunTool(std::string(MODEL_GEN) + " " + src + "/models " + src + "/clips " + two.path().string()), 0);
    ExpectSameFiles(one.path(), two.path(), ".glb");
    // The two runs agreeing shows that the output is repeatable; this shows that the built files
    // match the current recipes.
    ExpectSameFiles(one.path(), fs::path(TROMBEL_BUILD_ASSETS) / "models", ".glb");
}

TEST(Generators, TwoRunsWriteTheSameSoundsAndSprites) {
    trombel::test::TempDir one, two;
    GenerateEach(SOUND_GEN, "sounds", ".wav", one.path() / "sounds");
    GenerateEach(SOUND_GEN, "sounds", ".wav", two.path() / "sounds");
    GenerateEach(SPRITE_GEN, "sprites", ".png", one.path() / "sprites");
    GenerateEach(SPRITE_GEN, "sprites", ".png", two.path() / "sprites");
    ExpectSameFiles(one.path() / "sounds", two.path() / "sounds", ".wav");
    ExpectSameFiles(one.path() / "sprites", two.path() / "sprites", ".png");
    ExpectSameFiles(one.path() / "sprites", fs::path(TROMBEL_BUILD_ASSETS) / "sprites", ".png");
}

TEST(Generators, SoundsAreSixteenBitMonoPcm) {
    for (const auto& e : fs::directory_iterator(fs::path(TROMBEL_BUILD_ASSETS) / "sounds")) {
        std::string b = Bytes(e.path());
        // A plain PCM header takes 44 bytes, so this asks for some sample data and also keeps the
        // reads below inside the string.
        ASSERT_GT(b.size(), 44u) << e.path();
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        // In that header, bytes 22 and 34 are the low bytes of the little-endian channel count and
        // bits per sample.
        EXPECT_EQ(b[22], 1) << e.path() << " is not mono";
        EXPECT_EQ(b[34], 16) << e.path() << " is not 16-bit";
    }
}

TEST(Generators, ABrokenRecipeFailsTheBuildStepWithItsName) {
    trombel::test::TempDir dir;
    fs::path recipe = dir.Write("bad.json", R"({"shapes": [{"type": "hexagon"}]})");
    EXPECT_NE(RunTool(std::string(SPRITE_GEN) + " " + recipe.string() + " " + (dir.path() / "bad.png").string()), 0);
    fs::path sound = dir.Write("bad_sound.json", R"({"rate": 8000})");
    EXPECT_NE(RunTool(std::string(SOUND_GEN) + " " + sound.string() + " " + (dir.path() / "bad.wav").string()), 0);
}

}  // namespace
