/*
 * Checks a key box that pays one key after a wait, the free hoverboard reward, a tip showing the
 * key total, and the date arithmetic in SecondsBetween. The fixture puts a settable clock and a
 * store in a temporary directory in place, then starts the game on top of them. Tests move the
 * clock by hand and let the box refresh itself or call UpdateTime, then compare the bar, the
 * status text and the static counters in Modules.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/device/device.h"
#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/economy/cooldown_box.h"
#include "game/publisher/constant.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"

namespace trombel::test {
namespace {

// A device whose clock the test sets.
class ClockDevice : public engine::Device {
public:
    // Keeps the pointer rather than a copy, so a change to the test's time shows at the next
    // Now(). The pointed-to time must outlive this device.
    explicit ClockDevice(engine::LocalDateTime* now) : now_(now) {}
    std::string UniqueIdentifier() const override { return "0c10c4de71ce"; }
    std::string SystemLanguage() const override { return "English"; }
    engine::PlatformKind Platform() const override { return engine::PlatformKind::linuxDesktop; }
    engine::LocalDateTime Now() const override { return *now_; }

private:
    engine::LocalDateTime* now_;
};

class CooldownTest : public ::testing::Test {
protected:
    // The clock and the store go in before the harness is built, so the game starts on both. The
    // counters are set after it, so these values stand whatever the start did to them.
    void SetUp() override {
        engine::Device::Use(std::make_unique<ClockDevice>(&now));
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        Modules::gameGuide = "NO";
        game = std::make_unique<GameHarness>();
        Modules::indexLanguage = 0;
        Modules::totalKey = 4;
        Modules::totalSkis = 5;
    }
    // The game is destroyed while its store and clock are still installed. The guide flag is
    // static and outlives the test, so it is put back by hand.
    void TearDown() override {
        game.reset();
        Modules::gameGuide = "YES";
        engine::KeyValueStore::UseDefault(nullptr);
        engine::Device::Use(nullptr);
    }
    CooldownKey& KeyBox() { return *game->Find("DialogCanvas/CooldownKey")->GetComponent<CooldownKey>(); }
    float Bar() { return game->Find("DialogCanvas/CooldownKey/Panel/Bar/Fill")->GetComponent<engine::UiImage>()->fillAmount; }
    std::string Status() { return game->Find("DialogCanvas/CooldownKey/Panel/ButView/Text")->GetComponent<engine::UiText>()->text; }
    // Carries seconds into minutes and minutes into hours, but not hours into days: from 10:00:00,
    // 150 seconds give 10:02:30. From that start a test must add less than 14 hours.
    void Later(int seconds) {
        now.second += seconds;
        while (now.second >= 60) now.second -= 60, now.minute += 1;
        while (now.minute >= 60) now.minute -= 60, now.hour += 1;
    }

    // Declared first and therefore destroyed last, after the game that reads it through the
    // device.
    engine::LocalDateTime now{2026, 12, 24, 10, 0, 0};
    TempDir profile;
    std::unique_ptr<GameHarness> game;
};

TEST_F(CooldownTest, AFreshKeyBoxFillsInItsWaitThenPaysOneKeyAndWaitsAgain) {
    // The home page's "+" beside the keys opens the box.
    game->Tap(725, 1920 - 95);
    game->Frames(1);
    const int wait = KeyBox().secondsCooldown;
    EXPECT_GE(wait, 60) << "a real game waits minutes";
    EXPECT_FLOAT_EQ(Bar(), 0);
    EXPECT_EQ(Status(), "Please wait...");
    KeyBox().ButtonViewAdsClick();
    EXPECT_EQ(Modules::totalKey, 4) << "refused while waiting";

    // Integer halves: this half plus the later wait / 2 + 1 always covers the whole wait. A wait
    // of 60 gives 30 + 31 = 61, one of 61 gives 30 + 31 = 61.
    Later(wait / 2);
    KeyBox().UpdateTime();
    EXPECT_NEAR(Bar(), 0.5f, 0.01f);
    Later(wait / 2 + 1);
    // UpdateTime is not called here, so the open box has to notice the end of the wait by itself
    // within about a second of play.
    game->Seconds(1.1f);
    EXPECT_FLOAT_EQ(Bar(), 1);
    EXPECT_EQ(Status(), "Tap to watch");

    KeyBox().ButtonViewAdsClick();
    EXPECT_EQ(Modules::totalKey, 5) << "the video counts as watched at once and pays exactly one key";
    EXPECT_FLOAT_EQ(Bar(), 0) << "the wait starts again";
    EXPECT_EQ(game->Find("ContainMainGame/Canvas/UIMenu/Keys/Text")->GetComponent<engine::UiText>()->text, "5");

    game.reset();  // a restart half way keeps the claim time
    game = std::make_unique<GameHarness>();
    Later(wait / 2);
    // The clock has moved only half a wait since the claim, and the store stayed installed through
    // the restart, so a half-full bar shows that the claim time was read back.
    KeyBox().ShowMessageBox();
    EXPECT_NEAR(Bar(), 0.5f, 0.01f);
    EXPECT_EQ(Status(), "Please wait...");
}

TEST_F(CooldownTest, TheClockSetBackRestartsTheWaitAndKeepsEveryKey) {
    KeyBox().ShowMessageBox();
    // From 10:00 to 9:00, which puts the start of the wait an hour in the future.
    now.hour -= 1;
    KeyBox().UpdateTime();
    EXPECT_EQ(Modules::totalKey, 4);
    EXPECT_FLOAT_EQ(Bar(), 0);
    // One full wait from 9:00 must be enough. Had the old start at 10:00 been kept, the bar would
    // still be empty here.
    Later(KeyBox().secondsCooldown);
    KeyBox().UpdateTime();
    EXPECT_FLOAT_EQ(Bar(), 1) << "counted from the time the clock was found back";
}

TEST_F(CooldownTest, FreeHoverboardsPayOneOrTwoAndNeverPassTheCap) {
    Modules::itemBonusViewAds = "Skis";
    // The amount is random, hence the many draws. Fifty payments of two would bring 5 boards to
    // 105, so the cap has to lie at or above that for each draw to show its full gain.
    for (int i = 0; i < 50; ++i) {
        int before = Modules::totalSkis;
        Modules::RewardKeysSkis();
        ASSERT_TRUE(Modules::totalSkis - before == 1 || Modules::totalSkis - before == 2);
    }
    // One below the cap, a draw of two would overshoot, and the draws after the first find the
    // stock already full.
    Modules::totalSkis = Modules::maxHoverboard - 1;
    for (int i = 0; i < 5; ++i) Modules::RewardKeysSkis();
    EXPECT_EQ(Modules::totalSkis, Modules::maxHoverboard);
    // The reward is chosen by this string, and another kind must leave the hoverboards alone.
    Modules::itemBonusViewAds = "DoubleCoins";
    Modules::RewardKeysSkis();
    EXPECT_EQ(Modules::totalSkis, Modules::maxHoverboard);
}

TEST_F(CooldownTest, WithoutRewardsTheHomeCountersShowTheTotalInThePlayersLanguage) {
    Modules::indexLanguage = 3;
    game->Find("CameraRig/Main Camera")->SendMessage("ButtonKeyMenuClick");
    engine::Object* tip = game->Find("DialogCanvas/PanelTip");
    ASSERT_TRUE(tip->ActiveInHierarchy());
    EXPECT_EQ(tip->GetComponentInChild<engine::UiText>("Text")->text, "Deine Schlüssel: 4");
    EXPECT_EQ(Modules::totalKey, 4);
    // The tip closes without a tap, within these three seconds.
    game->Seconds(3);
    EXPECT_FALSE(tip->ActiveInHierarchy());
    // The language is static and TearDown does not reset it.
    Modules::indexLanguage = 0;
}

TEST(CooldownClock, SecondsBetweenCountsAcrossDaysAndMonths) {
    // Ten seconds to midnight and ten after it. The result is the second time minus the first.
    EXPECT_EQ(SecondsBetween({2026, 12, 31, 23, 59, 50}, {2027, 1, 1, 0, 0, 10}), 20);
    EXPECT_EQ(SecondsBetween({2024, 2, 28, 12, 0, 0}, {2024, 3, 1, 12, 0, 0}), 2 * 86400) << "a leap day";
    // An earlier second time gives a negative number rather than zero, which is how a clock set
    // back can be told from one that stands still.
    EXPECT_EQ(SecondsBetween({2026, 5, 2, 10, 0, 0}, {2026, 5, 2, 9, 0, 0}), -3600);
}

}  // namespace
}  // namespace trombel::test
