/*
 * Checks where a setting's value comes from when several sources could give it, and what is logged
 * when none does. The fixture puts a settings file into a temporary content root and swaps the log
 * sink for one that collects lines, so a test can look up a key and then count the complaints. The
 * last test covers the mapping from a key to its environment variable.
 */
#include "engine/core/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using trombel::test::ScopedEnv;

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Assets::AddRoot(dir.path());
        dir.Write(kFile, R"({"cipherKey": "abc123", "scoreServiceHost": "http://scores.example", "count": 4})");
        old = engine::log::SetSink([this](engine::log::Level, std::string_view t) { log.emplace_back(t); });
    }
    // The sink installed in SetUp writes into this fixture's log, so the old one must be back
    // before the fixture is destroyed.
    void TearDown() override { engine::log::SetSink(std::move(old)); }
    // A name no other test's content folder has, since content roots stay for the whole run.
    static constexpr const char* kFile = "settings-test-only.json";
    trombel::test::TempDir dir;
    std::vector<std::string> log;
    engine::log::Sink old;
};

TEST_F(SettingsTest, EnvironmentOverridesTheFileWhichOverridesTheFallback) {
    EXPECT_EQ(engine::Settings::GetString("cipherKey", "zzz", kFile), "abc123");
    {
        ScopedEnv env("TROMBEL_SCORE_SERVICE_HOST", "http://127.0.0.1:9000");
        EXPECT_EQ(engine::Settings::GetString("scoreServiceHost", "", kFile), "http://127.0.0.1:9000");
    }
    {
        ScopedEnv env("TROMBEL_PRIVACY_POLICY_URL", "");
        EXPECT_EQ(engine::Settings::GetString("privacyPolicyUrl", "fallback", kFile), "")
            << "an empty variable still overrides";
    }
    // Values found in the file or the environment log nothing, even for a key that the file lacks.
    EXPECT_TRUE(log.empty());
}

TEST_F(SettingsTest, MissingFileMissingKeyOrWrongKindFallBackWithALogLine) {
    EXPECT_EQ(engine::Settings::GetString("privacyPolicyUrl", "none", kFile), "none");
    EXPECT_EQ(engine::Settings::GetString("count", "0", kFile), "0") << "only text values are settings";
    EXPECT_EQ(engine::Settings::GetString("cipherKey", "def", "no-such-settings.json"), "def");
    dir.Write("broken-settings.json", "{ not json");
    EXPECT_EQ(engine::Settings::GetString("cipherKey", "def", "broken-settings.json"), "def");
    // One line for each failed lookup: a missing key, a number in place of text, a missing file
    // and a file that does not parse.
    EXPECT_EQ(log.size(), 4u);
}

TEST(SettingsNameTest, CamelCaseKeysBecomeUpperSnakeCaseVariables) {
    EXPECT_EQ(engine::Settings::EnvironmentName("cipherKey"), "TROMBEL_CIPHER_KEY");
    EXPECT_EQ(engine::Settings::EnvironmentName("scoreServiceHost"), "TROMBEL_SCORE_SERVICE_HOST");
    EXPECT_EQ(engine::Settings::EnvironmentName("privacyPolicyUrl"), "TROMBEL_PRIVACY_POLICY_URL");
}

}  // namespace
