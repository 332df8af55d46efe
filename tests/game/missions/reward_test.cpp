/*
 * Pays rewards directly through Modules::BonusMissionsChallenge during a run and checks both the
 * stock and the bonus panel. SetUp starts the run first and then sets the stocks to known values,
 * so that each difference is the reward's own. The panel has to show the amount really added,
 * which is less than the reward where a cap cuts it.
 */
#include <gtest/gtest.h>

#include "engine/store/key_value_store.h"
#include "mission_run.h"

namespace trombel {
namespace {

constexpr const char* kPanel = "ContainMainGame/Canvas/UIPlay/PanelBonus";

class RewardTest : public test::MissionRun {
protected:
    void SetUp() override {
        MissionRun::SetUp();
        StartGame();
        StartRun();
        Modules::totalCoin = Modules::totalKey = Modules::totalHeadStart = Modules::totalScoreBooster = 0;
        Modules::totalSkis = 5;
    }
    std::string Amount() { return Text(std::string(kPanel) + "/Content/Amount"); }
};

TEST_F(RewardTest, CoinsArePaidInHundredsOfAtLeastOneHundred) {
    // Rounded to the nearest hundred, with a half going to the even one: 250 is 2.5 hundreds and
    // pays 200, 350 is 3.5 and pays 400. Both 40 and 0 round to nothing and are lifted to 100.
    const std::pair<int, int> cases[] = {{40, 100}, {250, 200}, {350, 400}, {1049, 1000}, {0, 100}};
    for (auto [reward, paid] : cases) {
        // Starting from 7 shows that the reward is added to the stock and does not replace it.
        Modules::totalCoin = 7;
        Modules::BonusMissionsChallenge(0, "", reward);
        EXPECT_EQ(Modules::totalCoin, 7 + paid) << reward;
        EXPECT_EQ(Amount(), "x" + std::to_string(paid)) << reward;
    }
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("SaveCoin").empty(), false);
}

TEST_F(RewardTest, StoredItemsStopAtTheirCapsAndThePanelShowsWhatWasPaid) {
    // The total points at the static in Modules, so one loop can set the stock and read back what
    // the reward made of it.
    struct Case {
        int kind;
        int* total;
        int start, reward, expected;
    };
    // Keys have no cap in reach, so 3 + 15 gives 18. Skis start one below theirs, so a reward of
    // 15 adds 1 and the panel shows x1.
    const Case cases[] = {{1, &Modules::totalKey, 3, 15, 18},
                          {2, &Modules::totalSkis, Modules::maxHoverboard - 1, 15, Modules::maxHoverboard},
                          {3, &Modules::totalHeadStart, 9, 10, Modules::maxHeadstart},
                          {4, &Modules::totalScoreBooster, 6, 7, Modules::maxScorebooster},
                          // A stock already past its cap is never cut down by a reward.
                          {3, &Modules::totalHeadStart, 12, 1, 12}};
    for (const Case& c : cases) {
        *c.total = c.start;
        Modules::BonusMissionsChallenge(c.kind, "", c.reward);
        EXPECT_EQ(*c.total, c.expected) << "kind " << c.kind;
        EXPECT_EQ(Amount(), "x" + std::to_string(c.expected - c.start)) << "kind " << c.kind;
    }
}

TEST_F(RewardTest, AScoreBoosterRewardLeavesTheHeadStartsAloneAndRebuildsTheBoostButtons) {
    // Head starts are not zero here, so a reward booked to them by mistake would show as 5 instead
    // of 2.
    Modules::totalHeadStart = 2;
    Modules::totalScoreBooster = 0;
    engine::Object* buttons = Find("ContainMainGame/Canvas/UIPlay/ContainButtonBuy");
    const size_t before = buttons->ChildCount();
    Modules::BonusMissionsChallenge(4, "", 3);
    game->Frames(1);
    EXPECT_EQ(Modules::totalHeadStart, 2);
    EXPECT_EQ(Modules::totalScoreBooster, 3);
    EXPECT_EQ(buttons->ChildCount(), before + 1) << "a score-booster button joins the head-start one";
}

TEST_F(RewardTest, ThePanelShowsTheKindsIconAndHidesAnEmptyTitle) {
    EXPECT_FALSE(Shown(kPanel));
    Modules::BonusMissionsChallenge(1, "", 2);
    EXPECT_TRUE(Shown(kPanel));
    // The pointer is used again after the second reward, which changes the sprite of the same
    // icon.
    auto* icon = Find(std::string(kPanel) + "/Content/Icon")->GetComponent<engine::UiImage>();
    ASSERT_EQ(Modules::listIconBonus.size(), 5u);
    EXPECT_EQ(icon->sprite.path, "sprites/reward1.png");
    EXPECT_FALSE(Shown(std::string(kPanel) + "/Content/Title"));
    Modules::BonusMissionsChallenge(0, "Well run", 100);
    EXPECT_EQ(Text(std::string(kPanel) + "/Content/Title"), "Well run");
    EXPECT_EQ(icon->sprite.path, "sprites/reward0.png");

    BackHome();
    StartRun();
    EXPECT_FALSE(Shown(kPanel)) << "the next run starts without it";
}

TEST_F(RewardTest, AnUnknownKindPaysNothing) {
    // The kinds run from 0 to 4, so 5 is the first without a stock. The skis are left out of the
    // sum because SetUp gives them 5.
    Modules::BonusMissionsChallenge(5, "", 100);
    EXPECT_EQ(Modules::totalCoin + Modules::totalKey + Modules::totalHeadStart + Modules::totalScoreBooster, 0);
    EXPECT_FALSE(Shown(kPanel));
}

}  // namespace
}  // namespace trombel
