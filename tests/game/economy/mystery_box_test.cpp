/*
 * Checks the mystery box from the draw to the page that opens it. Two plain tests cover the
 * weights of the prize kinds and the rounding of coin prizes, without a running game. The others
 * start the game on a temporary store, open the page after a run or from the shop, and alternate
 * taps with waiting: one tap opens a box, and the next moves on once the opening is over. The
 * number of boxes left and the prize totals are static counters in Modules, so the fixture sets
 * them before each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "engine/core/random.h"
#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/economy/page_open_mystery_box.h"
#include "game/flow/result_pages.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"

namespace trombel::test {
namespace {

TEST(MysteryBoxDraw, TenThousandOpeningsComeOutNearTheKindsWeights) {
    // The fixed seed makes the draws repeatable. The tolerance below is only about two standard
    // deviations for the 40 percent kind, so random seeds would fail now and then.
    engine::Random::Global().Seed(20261224);
    std::array<int, 5> counts{};
    constexpr int kOpenings = 10000;
    for (int i = 0; i < kOpenings; ++i) ++counts[PageOpenMysteryBox::KindOfRoll(engine::Random::Global().Range(0, 100))];
    // Percentages by kind index, adding up to 100: kind 0 should come out about 4000 times in
    // 10000.
    const double expected[] = {40, 20, 15, 15, 10};
    for (size_t kind = 0; kind < counts.size(); ++kind)
        EXPECT_NEAR(100.0 * counts[kind] / kOpenings, expected[kind], 1.0) << "kind " << kind;
}

TEST(MysteryBoxDraw, CoinPrizesComeInHundreds) {
    // A half goes to the even hundred: 150 is 1.5 hundreds and pays 200, 250 is 2.5 and also pays
    // 200, 350 is 3.5 and pays 400. A draw of 40 would round to nothing, but the least paid is
    // 100.
    const std::pair<int, int> cases[] = {{149, 100}, {150, 200}, {250, 200}, {350, 400}, {40, 100}, {1499, 1500}};
    for (auto [drawn, paid] : cases) EXPECT_EQ(PageOpenMysteryBox::RoundCoinPrize(drawn), paid) << drawn;
}

class MysteryBoxPage : public ::testing::Test {
protected:
    // All prize totals start at zero except the hoverboards at 5, so the five totals add up to 5
    // before a box is opened.
    void SetUp() override {
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        Modules::gameGuide = "NO";
        game = std::make_unique<GameHarness>();
        Modules::indexLanguage = 0;
        Modules::totalCoin = Modules::totalKey = 0;
        Modules::totalHeadStart = Modules::totalScoreBooster = 0;
        Modules::totalSkis = 5;
    }
    // The game closes before its store is taken away. The box count is cleared because it is
    // static and would carry over into later tests.
    void TearDown() override {
        game.reset();
        Modules::gameGuide = "YES";
        Modules::totalMysteryBox = 0;
        engine::KeyValueStore::UseDefault(nullptr);
    }
    // The page as the end of a run opens it.
    void OpenAfterRun(int boxes) {
        // The count has to be in place before the page is chosen; callers pass at least one box.
        Modules::totalMysteryBox = boxes;
        OpenPageAfterScore(Modules::containMainGame.get());
        game->Frames(1);
        // A failed ASSERT leaves only this helper, and the calling test still runs on.
        ASSERT_TRUE(Shown("ContainOpenBox"));
    }
    PageOpenMysteryBox& Page() { return *game->Find("ContainOpenBox/MainCamera")->GetComponent<PageOpenMysteryBox>(); }
    bool Shown(std::string_view path) { return game->Find(path)->ActiveInHierarchy(); }
    std::string Text(std::string_view path) { return game->Find(path)->GetComponent<engine::UiText>()->text; }
    // Every slot draws the same prize, so that a test knows what comes out.
    void OnlyPrize(const char* name) {
        // Relies on the page's list having the same order as the names in Index.
        engine::Ref<engine::Object> chosen = Page().listItemBonus.at(Index(name));
        for (auto& slot : Page().listItemBonus) slot = chosen;
    }
    // An unknown name gives 0, the slot for coins, so names must be spelled exactly as in the
    // table.
    static size_t Index(const char* name) {
        const char* names[] = {"coins", "keys", "hoverboards", "head_starts", "score_boosters"};
        for (size_t i = 0; i < std::size(names); ++i)
            if (std::string(names[i]) == name) return i;
        return 0;
    }

    TempDir profile;
    std::unique_ptr<GameHarness> game;
};

TEST_F(MysteryBoxPage, TwoQuickTapsOpenOneBoxAndThePrizeIsPaidAndShown) {
    OpenAfterRun(2);
    EXPECT_EQ(Text("ContainOpenBox/Canvas/Status"), "Tap to open!");
    EXPECT_FALSE(Shown("ContainOpenBox/Canvas/TitleItem"));
    Page().TapScene();
    // Three frames are far shorter than the opening, so the next tap lands in the middle of it and
    // must not use up the second box.
    game->Frames(3);
    Page().TapScene();
    game->Seconds(1.2f);
    EXPECT_EQ(Modules::totalMysteryBox, 1) << "the second tap fell in the opening";
    EXPECT_TRUE(Page().openDone);
    EXPECT_EQ(Page().itemBonus.size(), 1u);
    EXPECT_TRUE(Shown("ContainOpenBox/Canvas/TitleItem"));
    EXPECT_EQ(Text("ContainOpenBox/Canvas/Status"), "Tap to continue");
    // The prize is random, so all five kinds are added up. The sum starts at 5, and any prize
    // lifts it above that.
    const int owned = Modules::totalCoin + Modules::totalKey + Modules::totalSkis + Modules::totalHeadStart +
                      Modules::totalScoreBooster;
    EXPECT_GT(owned, 5) << "some prize was paid";
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("SaveMysteryBox").empty(), false);
}

TEST_F(MysteryBoxPage, AHeadStartPrizeStopsAtTheCapWhileTheTitleShowsTheDrawnAmount) {
    OpenAfterRun(1);
    OnlyPrize("head_starts");
    Modules::totalHeadStart = 9;
    // Called directly, which pays and shows a prize without a tap or the opening.
    Page().CreateItemBonus();
    // From 9, a draw of one or two both end at the cap of 10, while the title below may still say
    // 2x.
    EXPECT_EQ(Modules::totalHeadStart, 10);
    const std::string title = Text("ContainOpenBox/Canvas/TitleItem");
    EXPECT_TRUE(title == "1x Head Starts" || title == "2x Head Starts") << title;
    EXPECT_EQ(Text("ContainOpenBox/Canvas/NoteItem"), "Blast off at full speed at the start of a run.");
}

TEST_F(MysteryBoxPage, ThreeBoxesOpenOneAfterAnotherAndTheFourthTapGoesToTheResults) {
    OpenAfterRun(3);
    // Each box takes two taps, one to open it and one to move on. Moving on clears openDone for
    // the next box, and after the third it leads to the results.
    for (int box = 0; box < 3; ++box) {
        SCOPED_TRACE(box);
        EXPECT_FALSE(Page().openDone);
        Page().TapScene();
        game->Seconds(1.1f);
        EXPECT_TRUE(Page().openDone);
        // Counts down 2, 1, 0 as the boxes are opened.
        EXPECT_EQ(Modules::totalMysteryBox, 2 - box);
        Page().TapScene();
        game->Frames(1);
    }
    EXPECT_FALSE(Shown("ContainOpenBox"));
    EXPECT_TRUE(Shown("ContainAchievement"));
    EXPECT_EQ(Modules::totalMysteryBox, 0);
}

TEST_F(MysteryBoxPage, ABoxBoughtInTheShopIsTheOneOpenedAndThePageReturnsToTheShop) {
    Modules::totalMysteryBox = 1;  // collected in a run, still to open
    // Exactly the price of one box, so the purchase leaves nothing.
    Modules::totalCoin = 1500;
    game->Find("CameraRig/Main Camera")->SendMessage("ButtonShopClick");
    game->Frames(1);
    game->Find("ContainShopItem/Canvas/PanelBuyItem/ChestBox/ButBuy")->SendMessage("ButtonClick");
    game->Frames(1);
    EXPECT_EQ(Modules::totalCoin, 0);
    ASSERT_TRUE(Shown("ContainOpenBox"));
    Page().TapScene();
    game->Seconds(1.1f);
    // The bought box was opened without lowering the count, which still stands for the collected
    // one.
    EXPECT_EQ(Modules::totalMysteryBox, 1) << "the collected box still waits";
    Page().TapScene();  // on to the collected one
    game->Frames(1);
    Page().TapScene();
    game->Seconds(1.1f);
    Page().TapScene();
    game->Frames(1);
    // The page was entered from the shop, so it goes back there and not to the results of a run.
    EXPECT_TRUE(Shown("ContainShopItem"));
    EXPECT_EQ(Modules::totalMysteryBox, 0);
}

}  // namespace
}  // namespace trombel::test
