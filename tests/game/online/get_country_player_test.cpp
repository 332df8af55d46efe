/*
 * Checks how the device's locale turns into a stored country code. A fixture test simulates starts
 * of the game by building a world with one GetCountryPlayer under a chosen LC_ALL and reading the
 * saved code back. The store is set up once per test, so a second start sees what the first one
 * saved. The last test leaves the store out and compares the static mapping with a table.
 */
#include "game/online/get_country_player.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/device/desktop_device.h"
#include "engine/device/locale_language.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/persistence/save_load_data.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using trombel::GetCountryPlayer;
using trombel::SaveLoadData;
using trombel::test::ScopedEnv;

// One start of the game on a device whose locale is given; the store and identifier live in a
// temporary folder and outlive the starts.
class GetCountryPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(dir.path()));
        engine::Device::Use(std::make_unique<engine::DesktopDevice>(dir.path()));
        // Set by hand because these tests do not run Modules::LoadDataSave, which fills the key
        // from the device identifier.
        SaveLoadData::khoaBiMat = "ab3de";
    }
    void TearDown() override {
        // Let go here, while dir still exists; members are destroyed after TearDown.
        engine::KeyValueStore::UseDefault(nullptr);
        engine::Device::Use(nullptr);
        SaveLoadData::khoaBiMat.clear();
    }
    std::string StartWithLocale(const std::string& locale) {
        // Must come before the component is added. No frame is run, so the code has to be worked
        // out and saved within AddComponent.
        ScopedEnv all("LC_ALL", locale);
        engine::World world;
        world.CreateObject("GetCountryPlayer")->AddComponent<GetCountryPlayer>();
        return SaveLoadData::LoadData("CodeCountry", true);
    }
    trombel::test::TempDir dir;
};

TEST_F(GetCountryPlayerTest, FirstCodeIsKeptWhenTheLanguageChanges) {
    EXPECT_EQ(StartWithLocale("en_US.UTF-8"), "US");
    EXPECT_EQ(StartWithLocale("fr_FR.UTF-8"), "US");
}

TEST_F(GetCountryPlayerTest, NullIsWorkedOutAgainAtTheNextStart) {
    EXPECT_EQ(StartWithLocale("tlh_QO.UTF-8"), "Null") << "an unknown language is saved as Null";
    EXPECT_EQ(StartWithLocale("de_DE.UTF-8"), "DE");

    // Replaces the saved DE, so JP below proves that a stored Null triggers the work, whatever was
    // saved earlier.
    SaveLoadData::SaveData("CodeCountry", "Null", true);
    EXPECT_EQ(StartWithLocale("ja_JP.UTF-8"), "JP");
}

TEST_F(GetCountryPlayerTest, AHandEditedCodeReadsEmptyAndIsWorkedOutAgain) {
    StartWithLocale("en_US.UTF-8");
    // Goes past SaveData, so FR is not accepted as a saved code and the start derives IT.
    engine::KeyValueStore::Default().SetString("CodeCountry", "FR");
    EXPECT_EQ(StartWithLocale("it_IT.UTF-8"), "IT");
}

TEST_F(GetCountryPlayerTest, DataFilesCarryTheComponentWithItsKey) {
    engine::Assets::AddRoot(dir.path());
    dir.Write("scenes/country-detection-test.json", R"({ "objects": [ { "name": "Country", "components": [
        { "type": "GetCountryPlayer", "nameVarCodeCountry": "OtherCountryKey" } ] } ] })");
    ScopedEnv all("LC_ALL", "ko_KR.UTF-8");
    engine::World world;
    world.LoadScene("country-detection-test");
    EXPECT_EQ(SaveLoadData::LoadData("OtherCountryKey", true), "KR");
    // Empty because the scene's key replaces the default one instead of adding to it.
    EXPECT_EQ(SaveLoadData::LoadData("CodeCountry", true), "");
}

TEST(CountryCodeTest, LocalesGiveTheCodesTheScoreServiceExpects) {
    // The region is dropped on the way through the language: en_GB gives US, and zh_TW, zh_CN and
    // zh_SG all give CN.
    const std::pair<const char*, const char*> cases[] = {
        {"en_GB.UTF-8", "US"}, {"eu_ES.UTF-8", "US"}, {"bg_BG.UTF-8", "BJ"}, {"cs_CZ.UTF-8", "HK"},
        {"fo_FO.UTF-8", "FU"}, {"el_GR.UTF-8", "JR"}, {"sr_RS.UTF-8", "SP"}, {"hr_HR.UTF-8", "SP"},
        {"nl_NL.UTF-8", "BE"}, {"ca_ES.UTF-8", "ES"}, {"zh_TW.UTF-8", "CN"}, {"zh_CN.UTF-8", "CN"},
        {"zh_SG.UTF-8", "CN"}, {"ar_EG.UTF-8", "SA"}, {"vi_VN.UTF-8", "VN"}, {"he_IL.UTF-8", "IL"},
        {"C.UTF-8", "Null"},   {"tlh_QO", "Null"},
    };
    for (auto [locale, code] : cases)
        EXPECT_EQ(GetCountryPlayer::ToCountryCode(engine::LanguageFromLocale(locale)), code) << locale;
    EXPECT_EQ(GetCountryPlayer::ToCountryCode("Klingon"), "Null");
    EXPECT_EQ(GetCountryPlayer::ToCountryCode(""), "Null");
    EXPECT_EQ(GetCountryPlayer::COUTRY_CODES.size(), 43u);
}

}  // namespace
