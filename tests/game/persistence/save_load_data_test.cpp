/*
 * Checks how saved values are enciphered, stored and read back. The cipher tests call the two
 * Vigenere functions and the key fitting directly, with no store. The fixture tests save through
 * SaveData into a SQLite store in a temporary folder: a protected save leaves the plain value
 * under its name and an enciphered copy under the name plus "mh", and a protected load answers
 * only when the two agree. The default store and khoaBiMat are static, so the fixture sets them
 * before a test and clears them afterwards.
 */
#include "game/persistence/save_load_data.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/assets.h"
#include "engine/core/settings.h"
#include "engine/store/sqlite_key_value_store.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using trombel::SaveLoadData;

// Gives the index of a character in the alphabet, or -1 when it is not there. The tests use the
// result as a shift or an index, so they pass characters of the alphabet. The entries are strings,
// hence the one-character string in the comparison.
int Pos(char c) {
    for (int i = 0; i < SaveLoadData::kAlphabetLength; ++i)
        if (SaveLoadData::banKyTu[i] == std::string(1, c)) return i;
    return -1;
}

std::vector<int> Shifts(const std::string& keyChars) {
    std::vector<int> out;
    for (char c : keyChars) out.push_back(Pos(c));
    return out;
}

// Every test works on a real store in its own folder, with a device-like five-character key.
class SaveLoadDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(dir.path()));
        SaveLoadData::khoaBiMat = "ab3de";
    }
    void TearDown() override {
        // The store is let go while its folder still exists, since dir is a member and is
        // destroyed after TearDown. The key is static and would otherwise carry over into later
        // tests.
        engine::KeyValueStore::UseDefault(nullptr);
        SaveLoadData::khoaBiMat.clear();
    }
    engine::KeyValueStore& store() { return engine::KeyValueStore::Default(); }
    trombel::test::TempDir dir;
};

TEST(SaveCipherTest, AlphabetIsDigitsLettersAndFivePunctuationMarksEachOnce) {
    std::set<std::string> expected;
    for (char c : std::string("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ,-./;"))
        expected.insert(std::string(1, c));
    // A set merges duplicates and ignores order, so the size proves 67 different entries (10
    // digits, 52 letters, 5 marks) and the order is left to the next test.
    std::set<std::string> actual(SaveLoadData::banKyTu.begin(), SaveLoadData::banKyTu.end());
    EXPECT_EQ(actual.size(), 67u);
    EXPECT_EQ(actual, expected);
}

TEST(SaveCipherTest, AlphabetOrderIsPinnedSoOldStoresStayReadable) {
    // Fixed outputs: moving an entry within the alphabet changes the shifts, and a copy stored
    // under the old order would no longer decipher to its plain value.
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("SaveCoin1234", "k3y9z"), "7d/n6IlVaBn7");
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("Play42;001,-./", "k3y9z"), "4oIHDm2y9Af;v7");
}

TEST(SaveCipherTest, KeyIsFittedToTheTextLength) {
    struct Case {
        std::string text, key;
        std::vector<int> shifts;
    };
    // The key is repeated or cut to the text's length before its characters are looked up. For "a
    // b" and four characters that gives "a ba"; the three positions found are packed to the front,
    // hence a, b, a and a final 0.
    const Case cases[] = {
        {"0123456789", "ab3de", Shifts("ab3deab3de")},
        {"0123456", "ab3de", Shifts("ab3deab")},
        {"012", "ab3de", Shifts("ab3")},
        {"01234", "ab3de", Shifts("ab3de")},
        {"0123", "a b", {Pos('a'), Pos('b'), Pos('a'), 0}},  // the space is skipped, the last slot stays 0
        {"012", "", {0, 0, 0}},
        {"", "ab3de", {}},
        {"éa", "bc", Shifts("bc")},  // counted in characters, not bytes
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaveLoadData::ViTriPhanTuKhoa(c.text, c.key), c.shifts) << c.text << " / " << c.key;
}

TEST(SaveCipherTest, EveryCharacterAndShiftRoundTripsAndStaysInTheAlphabet) {
    for (int c = 0; c < SaveLoadData::kAlphabetLength; ++c) {
        for (int k = 0; k < SaveLoadData::kAlphabetLength; ++k) {
            const std::string& ch = SaveLoadData::banKyTu[c];
            const std::string& key = SaveLoadData::banKyTu[k];
            std::string enciphered = SaveLoadData::MaHoaVigenere(ch, key);
            std::string deciphered = SaveLoadData::GiaiMaVigenere(ch, key);
            EXPECT_EQ(enciphered, SaveLoadData::banKyTu[(c + k) % 67]);
            // Adding 67 before the remainder keeps the index from going negative, as C++ gives -7
            // % 67 as -7.
            EXPECT_EQ(deciphered, SaveLoadData::banKyTu[(c - k + 67) % 67]);
            EXPECT_EQ(SaveLoadData::GiaiMaVigenere(enciphered, key), ch);
        }
    }
    // One wrap written out: 3 - 10 is -7, and -7 + 67 is 60.
    EXPECT_EQ(SaveLoadData::GiaiMaVigenere(SaveLoadData::banKyTu[3], SaveLoadData::banKyTu[10]),
              SaveLoadData::banKyTu[60]);
}

TEST(SaveCipherTest, CharactersOutsideTheAlphabetAreDroppedOnePerCharacter) {
    // The character 0 shifts by nothing, so the result shows the dropping alone.
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("a b", "000"), "ab");
    // The é uses up the first key character although nothing is written for it, so a is shifted by
    // c and not by b.
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("éa", "bc"), SaveLoadData::banKyTu[Pos('a') + Pos('c')]);
    // The colon is not among the five marks and the lone byte 0xff is not valid UTF-8; both are
    // dropped like the Chinese characters.
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("中文:\xff", "k3y9z"), "");
    EXPECT_EQ(SaveLoadData::MaHoaVigenere("abc", ""), "abc") << "an empty key shifts nothing";
}

TEST_F(SaveLoadDataTest, ProtectedValueRoundTripsAndIsFlushedAtOnce) {
    SaveLoadData::SaveData("SaveCoin", "1234", true);
    EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "1234");
    EXPECT_EQ(store().GetString("SaveCoinmh"), SaveLoadData::MaHoaVigenere("1234", "ab3de"));

    // A second store opened on the same folder sees what was committed to disk, not what the first
    // one may still hold in memory.
    engine::SqliteKeyValueStore other(dir.path());
    EXPECT_EQ(other.GetString("SaveCoin"), "1234") << "a save is committed, not left pending";
    EXPECT_TRUE(other.HasKey("SaveCoinmh"));
}

TEST_F(SaveLoadDataTest, TamperedOrForeignValuesReadEmpty) {
    struct Case {
        const char* what;
        void (*tamper)(engine::KeyValueStore&);
    };
    const Case cases[] = {
        {"plain edited", [](engine::KeyValueStore& s) { s.SetString("SaveCoin", "99999"); }},
        {"copy edited", [](engine::KeyValueStore& s) { s.SetString("SaveCoinmh", s.GetString("SaveCoinmh") + "0"); }},
        {"copy removed", [](engine::KeyValueStore& s) { s.DeleteKey("SaveCoinmh"); }},
        {"plain removed", [](engine::KeyValueStore& s) { s.DeleteKey("SaveCoin"); }},
        {"copy of another device", [](engine::KeyValueStore& s) {
             s.SetString("SaveCoinmh", SaveLoadData::MaHoaVigenere("1234", "zz9y8"));
         }},
    };
    for (const auto& c : cases) {
        // Saving again puts both entries back, so a case starts from a matching pair and not from
        // the damage done by the case before.
        SaveLoadData::SaveData("SaveCoin", "1234", true);
        c.tamper(store());
        EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), "") << c.what;
    }
}

TEST_F(SaveLoadDataTest, EmptyAndSpacedValuesReadEmptyAndUnprotectedReadsIgnoreTheCopy) {
    SaveLoadData::SaveData("SaveBodyHero", "", true);
    EXPECT_EQ(SaveLoadData::LoadData("SaveBodyHero", true), "");

    // The cipher drops the space, so the copy has seven characters and cannot decipher to the
    // eight of the plain value.
    SaveLoadData::SaveData("NetworkNamePlay", "Anna Lee", true);
    EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", true), "") << "the space is outside the alphabet";
    EXPECT_EQ(SaveLoadData::LoadData("NetworkNamePlay", false), "Anna Lee");

    SaveLoadData::SaveData("lang", "en", false);
    EXPECT_FALSE(store().HasKey("langmh"));
    // An unprotected save makes no copy, so one is planted here to show that the read does not
    // look at it.
    store().SetString("langmh", "garbage");
    EXPECT_EQ(SaveLoadData::LoadData("lang", false), "en");
    EXPECT_EQ(SaveLoadData::LoadData("missing", false), "");
}

TEST_F(SaveLoadDataTest, DeleteVarRemovesBothEntriesAndDeleteAllVarEverything) {
    SaveLoadData::SaveData("SaveKey", "7", true);
    SaveLoadData::SaveData("SaveSkis", "5", true);
    // Written straight to the store and not through SaveData, to show that DeleteAllVar empties
    // the whole store and not just the saved pairs.
    store().SetInt("SaveTotalUseGame", 3);
    SaveLoadData::DeleteVar("SaveKey");
    EXPECT_FALSE(store().HasKey("SaveKey"));
    EXPECT_FALSE(store().HasKey("SaveKeymh"));
    EXPECT_EQ(SaveLoadData::LoadData("SaveKey", true), "");
    EXPECT_EQ(SaveLoadData::LoadData("SaveSkis", true), "5");

    SaveLoadData::DeleteAllVar("ignored");
    EXPECT_FALSE(store().HasKey("SaveSkis"));
    EXPECT_FALSE(store().HasKey("SaveTotalUseGame"));
    EXPECT_FALSE(engine::SqliteKeyValueStore(dir.path()).HasKey("SaveSkismh")) << "the delete is flushed";
}

TEST_F(SaveLoadDataTest, WithoutADeviceKeyTheSettingsKeyIsUsed) {
    // With khoaBiMat empty, the save takes the key from the settings and leaves it in khoaBiMat,
    // where TearDown clears it again.
    SaveLoadData::khoaBiMat.clear();
    trombel::test::ScopedEnv env("TROMBEL_CIPHER_KEY", "q9w8e");
    SaveLoadData::SaveData("SaveCoin", "10", true);
    EXPECT_EQ(SaveLoadData::khoaBiMat, "q9w8e");
    EXPECT_EQ(store().GetString("SaveCoinmh"), SaveLoadData::MaHoaVigenere("10", "q9w8e"));
}

TEST(GameSettingsTest, BuiltInCipherKeyIsSixLowerCaseLettersOrDigits) {
    // The root has to be added before the settings are read, and the variable is left without a
    // value so that the key checked is the one in the assets.
    engine::Assets::AddRoot(TROMBEL_SOURCE_ASSETS);
    trombel::test::ScopedEnv env("TROMBEL_CIPHER_KEY", std::nullopt);
    std::string key = engine::Settings::GetString("cipherKey", "");
    ASSERT_EQ(key.size(), 6u) << key;
    EXPECT_EQ(key.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos) << key;
}

}  // namespace
