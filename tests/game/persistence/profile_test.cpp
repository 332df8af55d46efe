/*
 * Checks that the player's profile survives being saved, reloaded, upgraded and cut off halfway.
 * Most tests load it through Modules over a device with a fixed clock and identifier, change
 * static fields, save them, and call Reopen to act out the next start; a recording store shows the
 * text written under each key. The key that saved values depend on comes from the device
 * identifier, so a load must come before the saves or the key be set by hand. The last test kills
 * a child process at each commit in turn and checks what the next start finds.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <regex>

#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/core/modules.h"
#include "game/persistence/profile_codec.h"
#include "game/persistence/save_load_data.h"
#include "support/temp_dir.h"
#include "support/watched_store.h"

namespace trombel {
namespace {

// A device with a fixed identity, language and clock.
class FakeDevice : public engine::Device {
public:
    std::string language = "English";
    engine::LocalDateTime now{2024, 3, 5, 10, 20, 30};
    std::string identifier = "9f3a7c01d2e4";
    std::string UniqueIdentifier() const override { return identifier; }
    std::string SystemLanguage() const override { return language; }
    engine::PlatformKind Platform() const override { return engine::PlatformKind::linuxDesktop; }
    engine::LocalDateTime Now() const override { return now; }
};

// Forwards to a real store and remembers every key written.
class RecordingStore : public engine::KeyValueStore {
public:
    explicit RecordingStore(const std::filesystem::path& folder) : inner_(folder) {}
    // Holds the last value per key, with integers as text. Deleting a key does not remove it here,
    // so this tells what was written, not what is stored now.
    std::map<std::string, std::string> written;
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner_.GetString(key, fallback);
    }
    int GetInt(std::string_view key, int fallback) const override { return inner_.GetInt(key, fallback); }
    void SetString(std::string_view key, std::string_view value) override {
        written[std::string(key)] = value;
        inner_.SetString(key, value);
    }
    void SetInt(std::string_view key, int value) override {
        written[std::string(key)] = std::to_string(value);
        inner_.SetInt(key, value);
    }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    void DeleteKey(std::string_view key) override { inner_.DeleteKey(key); }
    void DeleteAll() override { inner_.DeleteAll(); }
    engine::StoreCondition Condition() const override { return inner_.Condition(); }
    void StopSaving(engine::StoreCondition why) override { inner_.StopSaving(why); }
    // The pending writes sit in inner_, so committing this store means flushing that one.
    bool Commit() override { return inner_.Flush(); }

private:
    engine::SqliteKeyValueStore inner_;
};

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto owned = std::make_unique<FakeDevice>();
        // Ownership passes to the engine on the next line. The raw pointer stays valid until
        // TearDown, and lets a test change the language, clock or identifier between starts.
        device = owned.get();
        engine::Device::Use(std::move(owned));
        Reopen();
    }
    void TearDown() override {
        engine::KeyValueStore::UseDefault(nullptr);
        engine::Device::Use(nullptr);
    }
    // A new store object on the same folder, as at the next start of the game.
    void Reopen() {
        // The new store starts with an empty record of writes, while the folder keeps what was
        // saved. The static fields of Modules are not cleared, so a load after this has to
        // overwrite them.
        auto owned = std::make_unique<RecordingStore>(dir.path());
        store = owned.get();
        engine::KeyValueStore::UseDefault(std::move(owned));
    }
    trombel::test::TempDir dir;
    FakeDevice* device = nullptr;
    RecordingStore* store = nullptr;
};

TEST_F(ProfileTest, FreshLoadGivesTheStartingProfileAndWritesOnlyItsBookkeeping) {
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::totalScore, 100);
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::totalKey, 0);
    EXPECT_EQ(Modules::totalSkis, 5);
    EXPECT_EQ(Modules::totalHeadStart, 3);
    EXPECT_EQ(Modules::totalScoreBooster, 0);
    EXPECT_EQ(Modules::listHeroUnlock, std::vector<std::string>{"001"});
    EXPECT_EQ(Modules::codeSkisUse, "001");
    EXPECT_EQ(Modules::gameGuide, "YES");
    EXPECT_EQ(Modules::valueSensitivity, 60);
    EXPECT_EQ(Modules::coinMaxInvite, 5000);
    EXPECT_TRUE(Modules::newMissions);
    EXPECT_EQ(Modules::indexLanguage, 0) << "English maps to US, which is no language code: the stored EN wins";
    EXPECT_TRUE(std::regex_match(Modules::namePlayOnline, std::regex("Play[0-9]{1,3}"))) << Modules::namePlayOnline;
    EXPECT_TRUE(std::regex_match(Modules::nameRoomOnline, std::regex("Room[0-9]{1,3}")));
    // The first five characters of the identifier 9f3a7c01d2e4.
    EXPECT_EQ(SaveLoadData::khoaBiMat, "9f3a7");

    std::map<std::string, std::string> expected = {{"SaveVersionCode", "2"},
                                                   {"SaveOldDay", "5;3;2024"},
                                                   {"SaveCheckInviteFB", "5000"}};
    for (auto& [key, value] : expected) EXPECT_EQ(store->written[key], value) << key;
    for (auto& [key, value] : store->written)
        EXPECT_TRUE(expected.count(key) || expected.count(key.substr(0, key.size() - 2))) << "wrote " << key;
}

TEST_F(ProfileTest, ASupportedDeviceLanguageIsAdoptedOnceWithTheStoredSettings) {
    // Set by hand because these values are saved before the first load. It must equal what the
    // load will take from the identifier, or the values would not be read back.
    SaveLoadData::khoaBiMat = "9f3a7";
    SaveLoadData::SaveData("SaveSetVolumeBG", "0", true);
    SaveLoadData::SaveData("SaveSensitivity", "80", true);
    device->language = "French";
    // Forgets the preparation above, so that the checks below see what the load itself wrote.
    store->written.clear();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::indexLanguage, 2);
    EXPECT_EQ(Modules::autoCheckLang, 0);
    EXPECT_EQ(Modules::volumeBackground, 0);
    EXPECT_EQ(Modules::valueSensitivity, 80);
    // Saved as 0 along with the language, so that a later start does not ask the device again.
    EXPECT_EQ(store->written["SaveCheckLanguage"], "0");
    EXPECT_EQ(store->written["SaveSetLanguage"], "FR");
    // The load writes the stored volume back, though the test changed nothing but the language.
    EXPECT_EQ(store->written["SaveSetVolumeBG"], "0");

    // Later starts keep the adopted language whatever the device says.
    device->language = "Japanese";
    Reopen();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::indexLanguage, 2);
}

TEST_F(ProfileTest, ASecondStartOnTheSameDayKeepsTheInviteRewardTheNextDayResetsIt) {
    Modules::LoadDataSave();
    // Differs from the daily 5000, so that a reset on the same day would show.
    Modules::coinMaxInvite = 1234;
    Modules::SaveCheckInviteFB();
    Reopen();
    Modules::LoadDataSave();
    EXPECT_FALSE(Modules::newMissions || Modules::newChallenge);
    EXPECT_EQ(Modules::coinMaxInvite, 1234);

    // The day alone moves on, from 5 to 6, which is enough for the stored date to differ from
    // today's.
    device->now.day = 6;
    Reopen();
    Modules::LoadDataSave();
    EXPECT_TRUE(Modules::newMissions && Modules::newChallenge);
    EXPECT_EQ(Modules::coinMaxInvite, 5000);
    EXPECT_EQ(store->written["SaveOldDay"], "6;3;2024");
}

TEST_F(ProfileTest, PositionsAreKeptAsSignedThousandths) {
    struct Case {
        float value;
        const char* stored;
        float loaded;
    };
    // Values are multiplied by 1000 and rounded: -12.3456 becomes -12345.6 and then -12346, which
    // loads as -12.346. 0.0004 becomes 0.4 and is stored as 0, so anything below half a thousandth
    // is lost.
    for (Case c : {Case{-12.3456f, "-12346", -12.346f}, {0.0004f, "0", 0}, {257.5f, "257500", 257.5f}}) {
        Modules::LoadDataSave();
        Modules::pointRunTerrain = c.value;
        Modules::SavePointRunTerrain();
        EXPECT_EQ(store->written["SavePointRunTerrain"], c.stored);
        Reopen();
        Modules::LoadDataSave();
        EXPECT_FLOAT_EQ(Modules::pointRunTerrain, c.loaded);
    }
}

TEST_F(ProfileTest, ANewSaveFormatRestartsTheTrackButKeepsTheRunnersHeight) {
    Modules::LoadDataSave();
    Modules::indexTypeTerrain = 2;
    Modules::indexRunTerrain = 7;
    Modules::pointRunTerrain = 55;
    Modules::pointHeroTerrain = 3.5f;
    Modules::listCodeTerrain = "T01;T02";
    // The save functions are called through pointers, since each one writes a single field and
    // none of them saves the whole track.
    for (auto save : {&Modules::SaveIndexTypeTerrain, &Modules::SaveIndexRunTerrain, &Modules::SavePointRunTerrain,
                      &Modules::SavePointHeroTerrain, &Modules::SaveCodeRunTerrain})
        save();
    // Puts the version back below the current 2, which makes the next load take the profile for an
    // old one. The flush is needed so that Reopen finds it on disk.
    store->SetInt("SaveVersionCode", 1);
    store->Flush();

    Reopen();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::indexTypeTerrain, 0);
    EXPECT_EQ(Modules::indexRunTerrain, 0);
    EXPECT_EQ(Modules::pointRunTerrain, 0);
    EXPECT_EQ(Modules::listCodeTerrain, "");
    // Saved together with the track fields, yet outside what the upgrade clears.
    EXPECT_FLOAT_EQ(Modules::pointHeroTerrain, 3.5f);
    EXPECT_EQ(store->GetInt("SaveVersionCode", 0), 2);
    // The value and its companion entry must both be gone; either one left alone would be half a
    // record.
    EXPECT_FALSE(store->HasKey("SaveIndexRunTerrain") || store->HasKey("SaveIndexRunTerrainmh"));
}

TEST_F(ProfileTest, UnlockListsKeepTheirOrderAndAnEmptyListReadsAsTheFirstCharacter) {
    Modules::LoadDataSave();
    Modules::listHeroUnlock = {"001", "004"};
    Modules::SaveListHeroUnlock();
    // An emptied list does not come back empty: it is stored as empty text, and the load turns
    // that into the first character's code, 001.
    Modules::listSkisUnlock = {};
    Modules::SaveListSkisUnlock();
    EXPECT_EQ(store->written["SaveHeroUnlock"], "001;004");
    EXPECT_EQ(store->written["SaveSkisUnlock"], "");
    Reopen();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::listHeroUnlock, (std::vector<std::string>{"001", "004"}));
    EXPECT_EQ(Modules::listSkisUnlock, std::vector<std::string>{"001"});
}

TEST_F(ProfileTest, CountsAreRoundedThroughFloatsAndTriplesWithTooFewPartsReadAsTheirDefault) {
    Modules::LoadDataSave();
    // 16777217 is 2 to the power of 24 plus 1, halfway between the floats 16777216 and 16777218.
    // The tie goes to the even one, so one coin is lost; smaller counts are exact.
    Modules::totalCoin = 16777217;  // not a float: stored as its nearest float
    Modules::SaveCoin();
    EXPECT_EQ(store->written["SaveCoin"], "16777216");
    // Two parts where three are expected. The whole entry is dropped, so bonusFirst reads 0 and
    // not the 1 that stands first.
    SaveLoadData::SaveData("SaveBonusWinFirst", "1;4", true);
    Reopen();
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::bonusFirst, 0);
    EXPECT_EQ(Modules::totalWin, 0);
}

TEST_F(ProfileTest, ClaimTimesReadBackAsStoredOrAsNowWhenMissing) {
    // Nothing is stored yet, so the current time is returned.
    EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), device->now);
    Modules::SaveNewDateTime("GetKey");
    engine::LocalDateTime saved = device->now;
    // The clock moves on after saving, so a load that fell back to the present would not match.
    device->now = {2025, 1, 2, 3, 4, 5};
    EXPECT_EQ(Modules::LoadOldDateTime("GetKey"), saved);
    EXPECT_EQ(store->written["GetKeyMonth"], "3");
    EXPECT_EQ(profile::EncodeDate({2024, 3, 5}), "5;3;2024");
}

TEST_F(ProfileTest, AnIdentifierThatCannotBeReadLeavesTheProfileAsItWasForALaterRun) {
    Modules::LoadDataSave();
    Modules::totalCoin = 420;
    Modules::SaveCoin();

    // Without an identifier no key can be made. Saving is stopped for this run, because values
    // written under another key could not be read once the identifier is back.
    device->identifier = "";
    Reopen();
    Modules::LoadDataSave();
    EXPECT_EQ(store->Condition(), engine::StoreCondition::noIdentifier);
    // The save of 5 coins must leave no trace: the later run has to find 420.
    Modules::totalCoin = 5;
    Modules::SaveCoin();

    device->identifier = "9f3a7c01d2e4";
    Reopen();
    Modules::LoadDataSave();
    EXPECT_EQ(store->Condition(), engine::StoreCondition::saving);
    EXPECT_EQ(Modules::totalCoin, 420) << "nothing was written under another key";
}

// Runs work in a child over a store that dies at its commit number `commits`; true when it was killed.
bool KilledAt(const std::filesystem::path& folder, int commits, const std::function<void()>& work) {
    // The caller has closed its store by now. An SQLite connection must not be carried across a
    // fork, so the child opens its own.
    pid_t child = fork();
    if (child == 0) {
        // Killed as a power cut would kill it, when a commit is asked for after the allowed number.
        engine::KeyValueStore::UseDefault(std::make_unique<test::WatchedStore>(folder, [left = commits]() mutable {
            // With commits at 0 the first commit is fatal; with 2, two go through and the third
            // kills. SIGKILL cannot be caught, so no destructor gets to finish the save.
            if (left-- == 0) raise(SIGKILL);
        }));
        work();
        // Leaves without returning into the test runner or running exit handlers, which belong to
        // the parent.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An ordinary exit means the work needed no more commits than it was allowed, which is how the
    // caller knows it has tried them all.
    return WIFSIGNALED(status);
}

TEST_F(ProfileTest, SavesThatBelongTogetherSurviveAKillAtAnyOfTheirCommits) {
    struct Case {
        const char* name;
        // The first prepares the folder in the parent; the second runs in the child and may be
        // killed.
        std::function<void()> before, work;
        // Whether what the next start finds is whole.
        std::function<bool(engine::KeyValueStore&)> whole;
    };
    const Case cases[] = {
        {"the welcome gift and its flag", [] { Modules::LoadDataSave(); },
         [] {
             Modules::LoadDataSave();
             Modules::ShowBonusFirst();
         },
         [](engine::KeyValueStore&) {
             Modules::LoadDataSave();
             bool paid = Modules::totalCoin > 0;
             bool board = std::count(Modules::listSkisUnlock.begin(), Modules::listSkisUnlock.end(),
                                     Modules::codeSkisReward) == 1;
             // The coins, the flag and one copy of the reward board must all be there or all be
             // missing. Coins without the flag would be paid again at the next start, and the flag
             // without coins would lose the gift.
             return paid == (Modules::bonusFirst == 1) && board == paid;
         }},
        {"the save-format upgrade and its version",
         [] {
             Modules::LoadDataSave();
             Modules::indexRunTerrain = 7;
             Modules::SaveIndexRunTerrain();
             Modules::listCodeTerrain = "T01;T02";
             Modules::SaveCodeRunTerrain();
             engine::KeyValueStore::Default().SetInt("SaveVersionCode", 1);
             // Commits the old version number here, so that the child's commits belong to the
             // upgrade alone.
             engine::KeyValueStore::Default().Flush();
         },
         [] { Modules::LoadDataSave(); },
         [](engine::KeyValueStore& store) {
             bool upgraded = store.GetInt("SaveVersionCode", 0) == 2;
             // Whole means version 2 with neither key left, or the old version with track data
             // still present. The new version beside old keys would leave them there for good, as
             // later loads would skip the upgrade.
             return upgraded != (store.HasKey("SaveIndexRunTerrain") || store.HasKey("SaveCodeRunTerrain"));
         }},
    };
    for (const Case& c : cases) {
        // Has no upper bound, because the number of commits is not known beforehand. If the work
        // makes three, rounds 0, 1 and 2 are killed and round 3 runs through and ends the loop.
        for (int commits = 0;; ++commits) {
            SCOPED_TRACE(engine::Cat(c.name, ", killed after ", commits, " commits"));
            // A new folder for each round, so that a half-finished save does not leak into the
            // next.
            trombel::test::TempDir folder;
            engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(folder.path()));
            // Static fields live on from the round before, and the child inherits them through the
            // fork.
            Modules::totalCoin = 0;
            Modules::bonusFirst = 0;
            c.before();
            // Closes the store before the fork and puts the prepared profile on disk for the child
            // to open.
            engine::KeyValueStore::UseDefault(nullptr);
            bool killed = KilledAt(folder.path(), commits, c.work);
            engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(folder.path()));
            // Checked in the last round too, where the work ran to its end, so the finished state
            // is tested as well as the interrupted ones.
            EXPECT_TRUE(c.whole(engine::KeyValueStore::Default()));
            engine::KeyValueStore::UseDefault(nullptr);
            if (!killed) break;
        }
    }
}

}  // namespace
}  // namespace trombel
