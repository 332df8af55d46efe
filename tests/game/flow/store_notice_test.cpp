// The game over a store that cannot save: the player is told on screen in their language, and a store
// another program holds locked never holds up a frame.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>

#include "engine/device/device.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/flow/store_notice.h"
#include "game/localization/all_languages.h"
#include "game/persistence/save_load_data.h"
#include "game/settings/message_setting.h"
#include "support/full_disk.h"
#include "support/game_harness.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace trombel {
namespace {

using Clock = std::chrono::steady_clock;

// The real store, with the time spent inside it counted: the share of a frame the store takes.
class TimedStore : public engine::KeyValueStore {
public:
    // Opens its own SqliteKeyValueStore on the folder and forwards each call to it.
    explicit TimedStore(const std::filesystem::path& folder) : inner_(folder) {}
    // Grows with each timed call until the caller sets it back to zero, so one reading can cover
    // several writes. Reads are forwarded without being counted.
    double spentMs = 0;
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return inner_.GetString(key, fallback);
    }
    int GetInt(std::string_view key, int fallback) const override { return inner_.GetInt(key, fallback); }
    void SetString(std::string_view key, std::string_view value) override { Timed([&] { inner_.SetString(key, value); }); }
    void SetInt(std::string_view key, int value) override { Timed([&] { inner_.SetInt(key, value); }); }
    bool HasKey(std::string_view key) const override { return inner_.HasKey(key); }
    void DeleteKey(std::string_view key) override { Timed([&] { inner_.DeleteKey(key); }); }
    void DeleteAll() override { Timed([&] { inner_.DeleteAll(); }); }
    engine::StoreCondition Condition() const override { return inner_.Condition(); }
    void RetryPending() override { Timed([&] { inner_.RetryPending(); }); }
    // Timed returns nothing, so the result of the flush leaves the lambda through ok.
    bool Commit() override {
        bool ok = false;
        Timed([&] { ok = inner_.Flush(); });
        return ok;
    }

private:
    // Adds the wall time of work to spentMs. The clock is a steady one, so a change of the system
    // time cannot distort the sum.
    template <class F>
    void Timed(F work) {
        auto start = Clock::now();
        work();
        spentMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    engine::SqliteKeyValueStore inner_;
};

class StoreNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is static and outlives a scene. Left true by an earlier test, it would keep the
        // notice from showing in this one.
        StoreNotice::told = false;
        Modules::gameGuide = "NO";
        // The content first, so the profile load below meets the real language tables.
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        // Building a harness and dropping it at once is enough to bring in the content. The
        // default store is then dropped as well, so each test opens the profile under its own
        // conditions.
        game = std::make_unique<test::GameHarness>();
        game.reset();
        engine::KeyValueStore::UseDefault(nullptr);
    }
    // The game goes first, while the store and the device it runs on are still in place. The
    // effect players and the settings are statics and have to be put back by hand.
    void TearDown() override {
        game.reset();
        Modules::audioSource.clear();
        Modules::gameGuide = "YES";
        Modules::indexLanguage = 0;
        engine::KeyValueStore::UseDefault(nullptr);
        engine::Device::Use(nullptr);
    }
    engine::Object* Panel() { return game->Find("DialogCanvas/StoreNotice/PanelNotice"); }
    std::string Text() {
        return game->Find("DialogCanvas/StoreNotice/PanelNotice/TextNotice")->GetComponent<engine::UiText>()->text;
    }
    // Empty while the panel is hidden, whatever text it still holds. Text() reads the words in
    // either case.
    std::string Shown() { return Panel()->ActiveInHierarchy() ? Text() : ""; }
    PageMainGame& Page() { return *game->Find("CameraRig/Main Camera")->GetComponent<PageMainGame>(); }

    test::TempDir profile;
    // Declared after profile because its initialiser reads the folder's path. Members are
    // destroyed in reverse, so the variable's guard also goes before the folder.
    test::ScopedEnv data{"TROMBEL_DATA_DIR", profile.path().string()};
    std::unique_ptr<test::GameHarness> game;
};

TEST_F(StoreNoticeTest, AFullDiskAtStartKeepsTheProfileAndTellsThePlayerOnceInTheirLanguage) {
    engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
    Modules::LoadDataSave();
    Modules::totalCoin = 420;
    Modules::SaveCoin();
    Modules::indexLanguage = 2;
    Modules::SaveSettingValue();
    engine::KeyValueStore::UseDefault(nullptr);
    // Clears the coins in memory, so the 420 expected below can only come from the load.
    Modules::totalCoin = 0;

    // Created only after the profile has been written, and in force until the test ends.
    test::FullDisk full;
    engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::totalCoin, 420) << "the profile is read";
    game = std::make_unique<test::GameHarness>();
    game->Frames(2);
    EXPECT_EQ(Shown(), "La progression ne peut pas être sauvegardée : le disque est plein.");
    game->Seconds(9);
    EXPECT_EQ(Shown(), "") << "the band goes after a while";
    // The new harness is built before the assignment destroys the old one. StoreNotice::told stays
    // set across the two, which is what keeps the second scene quiet.
    game = std::make_unique<test::GameHarness>();
    game->Frames(2);
    EXPECT_EQ(Shown(), "") << "a reloaded scene does not tell it again";
}

TEST_F(StoreNoticeTest, ALockedStoreNeverHoldsUpAFrameAndTheSettingIsSavedOnceTheLockGoes) {
    engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
    Modules::LoadDataSave();
    engine::KeyValueStore::UseDefault(nullptr);

    auto owned = std::make_unique<TimedStore>(profile.path());
    // Taken before the move, because owned is null afterwards. The reference holds as long as the
    // store stays the default one.
    TimedStore& store = *owned;
    engine::KeyValueStore::UseDefault(std::move(owned));
    game = std::make_unique<test::GameHarness>();
    Page().ButtonSettingClick();
    game->Frames(1);
    auto& settings = *Page().mesSetting->GetComponent<MessageSetting>();

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((profile.path() / engine::SqliteKeyValueStore::kFileName).c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock straight away, without any write. From here the
    // game's own connection cannot write until the COMMIT below.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Each tap saves the eight settings; the frames after it retry them while the lock stays.
    const auto locked = Clock::now();
    double worstStoreMs = 0, worstFrameMs = 0;
    // Eleven taps of twenty frames make 220 measured frames. Each tap flips the setting, so an odd
    // number of them ends on the opposite of the starting value: from 1 to 0.
    for (int tap = 0; tap < 11; ++tap) {
        for (int frame = 0; frame < 20; ++frame) {
            // Reset before the tap, so the writes the tap makes and the retries of the same frame
            // count together.
            store.spentMs = 0;
            auto start = Clock::now();
            if (frame == 0) settings.ButtonVolumeBGClick();
            game->Frames(1);
            worstFrameMs = std::max(worstFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            worstStoreMs = std::max(worstStoreMs, store.spentMs);
        }
    }
    RecordProperty("worst_store_ms", std::to_string(worstStoreMs));
    RecordProperty("worst_frame_ms", std::to_string(worstFrameMs));
    std::printf("locked store: worst store share of a frame %.2f ms, worst frame %.2f ms\n", worstStoreMs, worstFrameMs);
    // Only the store's share has a limit. The whole frame depends on the machine's speed as well,
    // so it is reported but not checked.
    EXPECT_LT(worstStoreMs, 50) << "a write waited for the lock";
    EXPECT_EQ(Modules::volumeBackground, 0) << "eleven taps from on: off";

    // A lock that stays past a moment is told (the store counts that moment on the clock).
    while (Clock::now() - locked < std::chrono::milliseconds(2500)) game->Frames(1);
    game->Frames(1);
    EXPECT_TRUE(StoreNotice::told);
    EXPECT_EQ(Text(), "Progress cannot be saved: another program is using the save file.");

    // Nothing was written in this transaction, so the COMMIT only gives up the lock.
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const auto released = Clock::now();
    while (Clock::now() - released < std::chrono::milliseconds(400)) game->Frames(1);
    EXPECT_EQ(store.Condition(), engine::StoreCondition::saving);
    // Reads through a second store opened on the same folder. A value still waiting in the game's
    // store would not be seen here, so "0" shows that it reached the file.
    EXPECT_EQ(engine::SqliteKeyValueStore(profile.path()).GetString("SaveSetVolumeBG"), "0")
        << "the main loop's retry saved it once the lock was gone";
}

}  // namespace
}  // namespace trombel
