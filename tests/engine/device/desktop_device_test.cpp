/*
 * Checks what the desktop device reports about its surroundings: the language taken from the
 * locale variables, an identifier stored in the profile folder, and the local date. The identifier
 * tests work on real files in a temporary folder and load repeatedly, since what matters is that a
 * later start gets the same value. They tell apart a file with damaged content, which is replaced,
 * from one that cannot be read, which must be left alone.
 */
#include "engine/device/desktop_device.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "engine/device/installation_id.h"
#include "engine/device/locale_language.h"
#include "support/other_user.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using trombel::test::ScopedEnv;

TEST(LocaleLanguageTest, LocaleNamesGiveTheTableLanguage) {
    // The encoding after the dot and the modifier after the @ do not affect the result. The region
    // decides between the two Chinese scripts, and a bare "zh" stays plain Chinese. Names that are
    // too short or have no entry give "Unknown" rather than a guess.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "English"},
        {"fr_FR.UTF-8", "French"},
        {"de", "German"},
        {"pt_BR.utf8", "Portuguese"},
        {"zh_TW.UTF-8", "Chinese (traditional)"},
        {"zh_HK", "Chinese (traditional)"},
        {"zh_CN.GB18030", "Chinese (simplified)"},
        {"zh", "Chinese"},
        {"sr_RS@latin", "Serbo-Croatian"},
        {"hr_HR.UTF-8", "Serbo-Croatian"},
        {"nb_NO.UTF-8", "Norwegian"},
        {"eu_ES", "Basque"},
        {"el_GR", "Greek"},
        {"iw_IL", "Hebrew"},
        {"vi_VN", "Vietnamese"},
        {"C", "Unknown"},
        {"C.UTF-8", "Unknown"},
        {"POSIX", "Unknown"},
        {"", "Unknown"},
        {"tlh_QO", "Unknown"},
        {"e", "Unknown"},
    };
    for (auto [locale, language] : cases) EXPECT_EQ(engine::LanguageFromLocale(locale), language) << locale;
}

TEST(LocaleLanguageTest, LcAllThenLcMessagesThenLangAndEmptyOnesAreSkipped) {
    struct Case {
        std::optional<std::string> all, messages, lang;
        const char* language;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8", "German"},
        {std::nullopt, "fr_FR.UTF-8", "en_US.UTF-8", "French"},
        {"", "", "ja_JP.UTF-8", "Japanese"},
        {std::nullopt, std::nullopt, std::nullopt, "Unknown"},
    };
    // One device serves all the cases, so the variables have to be read on each call and not kept
    // from construction.
    engine::DesktopDevice device("/nonexistent");
    for (const auto& c : cases) {
        ScopedEnv a("LC_ALL", c.all), m("LC_MESSAGES", c.messages), l("LANG", c.lang);
        EXPECT_EQ(device.SystemLanguage(), c.language);
    }
}

class InstallationIdTest : public ::testing::Test {
protected:
    trombel::test::TempDir dir;
};

TEST_F(InstallationIdTest, IdentifierIsDrawnOnceAndKeptAcrossStarts) {
    // The profile folder does not exist yet, so the first request has to create it as well as the
    // file. The device is a temporary, which leaves the file as the only way for the next one to
    // learn the value.
    std::string first = engine::DesktopDevice(dir.path() / "profile").UniqueIdentifier();
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;

    engine::DesktopDevice again(dir.path() / "profile");
    EXPECT_EQ(again.UniqueIdentifier(), first);
    EXPECT_EQ(again.UniqueIdentifier(), first);
    EXPECT_NE(engine::DesktopDevice(dir.path() / "other").UniqueIdentifier(), first)
        << "another installation draws its own";
}

TEST_F(InstallationIdTest, DamagedIdentifierFileIsKeptAsideAndReplaced) {
    dir.Write(engine::kInstallationIdFile, "half-writ");
    std::vector<std::string> log;
    auto old = engine::log::SetSink([&](engine::log::Level, std::string_view t) { log.emplace_back(t); });
    std::string id = engine::LoadOrCreateInstallationId(dir.path());
    // The sink captures locals by reference, so it is taken out before the checks. The second load
    // below therefore logs elsewhere, and the single line counted comes from the repair.
    engine::log::SetSink(std::move(old));

    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(engine::LoadOrCreateInstallationId(dir.path()), id);
    int aside = 0;
    for (auto& entry : std::filesystem::directory_iterator(dir.path()))
        aside += entry.path().filename().string().starts_with("installation-id.damaged-");
    EXPECT_EQ(aside, 1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(InstallationIdTest, AnIdentifierThatCannotBeReadIsNeverReplaced) {
    // As a run under sudo leaves it: the file another user's and unreadable, the folder still the player's.
    const std::string id = engine::LoadOrCreateInstallationId(dir.path());
    const auto file = dir.path() / engine::kInstallationIdFile;
    chmod(file.c_str(), 0);
    // The folder is opened to everyone so that the other user could create or rename files in it.
    // Only the loader's own restraint then keeps the identifier in place.
    chmod(dir.path().c_str(), 0777);
    std::filesystem::path folder = dir.path();
    auto seen = trombel::test::AsOtherUser([&] {
        return "[" + engine::LoadOrCreateInstallationId(folder) + "][" + engine::LoadOrCreateInstallationId(folder) + "]";
    });
    // The modes are restored before the ASSERT, which would leave the test at once on failure. The
    // owner also needs them for the load further down.
    chmod(file.c_str(), 0600);
    chmod(dir.path().c_str(), 0700);
    ASSERT_TRUE(seen);
    // Two empty results: the second call must not draw an identifier after the first one failed
    // either.
    EXPECT_EQ(*seen, "[][]") << "no new identifier, so no new cipher key";
    EXPECT_EQ(engine::LoadOrCreateInstallationId(dir.path()), id);
    int files = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir.path())) ++files;
    EXPECT_EQ(files, 1) << "nothing was drawn, kept aside or left behind";
}

TEST(DesktopDeviceTest, LocalTimeHasCalendarMonthsAndYears) {
    ScopedEnv tz("TZ", "UTC0");
    // The C library may keep the zone it read earlier, so the changed TZ is applied explicitly.
    // With UTC0, local time and gmtime_r agree.
    tzset();
    std::time_t before = std::time(nullptr);
    engine::LocalDateTime now = engine::DesktopDevice("/nonexistent").Now();
    std::tm utc{};
    gmtime_r(&before, &utc);
    // The C structure counts years from 1900 and months from 0, so March 2024 is held as 124 and
    // 2, while the device must give 2024 and 3.
    EXPECT_EQ(now.year, utc.tm_year + 1900);
    EXPECT_EQ(now.month, utc.tm_mon + 1);
    EXPECT_EQ(now.day, utc.tm_mday);
    EXPECT_EQ(engine::DesktopDevice("/nonexistent").Platform(), engine::PlatformKind::linuxDesktop);
}

}  // namespace
