/*
 * Checks the shop: its sections and texts, the upgrades bought level by level, the single-use
 * items with their caps, and how purchases are stored. The fixture starts the game on a temporary
 * store and loads a profile, then sets the static totals and levels in Modules to known values.
 * Tests open the shop by tapping the home page, press the rows' buttons through their components,
 * and compare the counters, the row texts and the stored values. Some go further, into a run with
 * an upgraded item or through a restart on the same profile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/economy/button_buy_item.h"
#include "game/economy/button_upgrades_item.h"
#include "game/economy/page_shop_items.h"
#include "game/flow/page_main_game.h"
#include "game/flow/panel_show_use_item.h"
#include "game/runner/hero_controller.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"
#include "support/watched_store.h"

namespace trombel::test {
namespace {

constexpr const char* kShop = "ContainShopItem";
// This path and the next end in a slash, so that a row's name can be appended directly.
constexpr const char* kUpgrades = "ContainShopItem/Canvas/PanelUpgrades/";
constexpr const char* kItems = "ContainShopItem/Canvas/PanelBuyItem/";

class ShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        Modules::gameGuide = "NO";
        game = std::make_unique<GameHarness>();
        // A stored profile, as the loading scene leaves it, so that the restart below reads it back.
        Modules::LoadDataSave();
        // These values come after LoadDataSave, which writes the same static members and would
        // overwrite them.
        Modules::indexLanguage = 0;
        Modules::gameGuide = "NO";
        Modules::totalCoin = 0;
        Modules::totalSkis = 5;
        Modules::totalHeadStart = Modules::totalScoreBooster = 0;
        for (int* level : Levels()) *level = 0;
    }
    // The game goes first, while its store is still there. Coins and levels are static and would
    // otherwise leak into later tests.
    void TearDown() override {
        game.reset();
        Modules::gameGuide = "YES";
        Modules::totalCoin = 0;
        for (int* level : Levels()) *level = 0;
        engine::KeyValueStore::UseDefault(nullptr);
    }
    // Gives the addresses of the static levels, so that SetUp and TearDown clear the same list. A
    // new upgrade level has to be added here to be reset.
    static std::array<int*, 6> Levels() {
        return {&Modules::levelUpgradeRocket, &Modules::levelUpgradePower, &Modules::levelUpgradeMagnet,
                &Modules::levelUpgradeXPoint, &Modules::levelUpgradeCable, &Modules::levelUpgradeSkis};
    }
    // Through the home page's own button, as a player reaches the shop.
    void OpenShop() {
        game->Tap(200, 125);
        game->Frames(1);
        // On failure this leaves only the helper, not the test that called it.
        ASSERT_TRUE(Shown(kShop));
    }
    PageShopItems& Shop() { return *game->Find("ContainShopItem/MainCamera")->GetComponent<PageShopItems>(); }
    PageMainGame& Page() { return *game->Find("CameraRig/Main Camera")->GetComponent<PageMainGame>(); }
    engine::UiText& TextAt(const std::string& path) { return *game->Find(path)->GetComponent<engine::UiText>(); }
    std::string Text(const std::string& path) { return TextAt(path).text; }
    bool Shown(std::string_view path) { return game->Find(path)->ActiveInHierarchy(); }
    std::string Stored(const char* key) { return engine::KeyValueStore::Default().GetString(key); }
    // Takes the row's object name, such as "Magnet". The result is dereferenced unchecked, so the
    // row and its button must exist.
    ButtonUpgradesItem& UpgradeButton(const std::string& row) {
        return *game->Find(kUpgrades + row + "/Controls/ButBuy")->GetComponent<ButtonUpgradesItem>();
    }
    ButtonBuyItem& BuyButton(const std::string& row) {
        return *game->Find(kItems + row + "/ButBuy")->GetComponent<ButtonBuyItem>();
    }

    TempDir profile;
    std::unique_ptr<GameHarness> game;
};

TEST_F(ShopTest, TheHomeButtonOpensTheShopWithTheTotalsAndOneSectionAtATime) {
    Modules::totalCoin = 1234;
    Modules::totalKey = 3;
    OpenShop();
    EXPECT_FALSE(Shown("ContainMainGame"));
    EXPECT_EQ(Text("ContainShopItem/Canvas/Header/Counters/Coins/Value"), "1234");
    EXPECT_EQ(Text("ContainShopItem/Canvas/Header/Counters/Keys/Value"), "3");
    EXPECT_EQ(Text(std::string(kItems) + "Hoverboard/Total"), "Total: 5");
    EXPECT_EQ(Text(std::string(kItems) + "Hoverboard/Name"), "Hoverboard");
    EXPECT_TRUE(Shown(std::string(kItems) + "Hoverboard"));
    EXPECT_FALSE(Shown("ContainShopItem/Canvas/PanelUpgrades"));

    // The sections share the page, so opening one has to hide the other, in both directions.
    Shop().ButtonUpgradesClick();
    EXPECT_TRUE(Shown("ContainShopItem/Canvas/PanelUpgrades"));
    EXPECT_FALSE(Shown("ContainShopItem/Canvas/PanelBuyItem"));
    EXPECT_EQ(Text(std::string(kUpgrades) + "Magnet/Note"), "Increase time to use Coin Magnet");
    Shop().ButtonBuyItemClick();
    EXPECT_TRUE(Shown("ContainShopItem/Canvas/PanelBuyItem"));
    EXPECT_FALSE(Shown("ContainShopItem/Canvas/PanelUpgrades"));
}

// One press of the Magnet row's button, with the state before and after it. The name becomes part
// of the test's name, so it may hold only letters, digits and underscores.
struct UpgradeCase {
    const char* name;
    int coins, level;
    int coinsAfter, levelAfter;
    const char* note;  // shown in place of the bar, or nothing
    const char* price;  // the row's price afterwards
};

// Joins the shop fixture with the case parameter, so each case gets a freshly started game and its
// own profile.
class UpgradePurchase : public ShopTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradePurchase, TakesTheRowsPriceOrShowsWhyNotForASecond) {
    const UpgradeCase c = GetParam();
    // Set before the shop opens, so the page is built from these values.
    Modules::totalCoin = c.coins;
    Modules::levelUpgradeMagnet = c.level;
    OpenShop();
    Shop().ButtonUpgradesClick();
    UpgradeButton("Magnet").ButtonClick();
    EXPECT_EQ(Modules::totalCoin, c.coinsAfter);
    EXPECT_EQ(Modules::levelUpgradeMagnet, c.levelAfter);
    EXPECT_EQ(Text(std::string(kUpgrades) + "Magnet/Controls/ButBuy/Cost"), c.price);
    EXPECT_EQ(Text("ContainShopItem/Canvas/Header/Counters/Coins/Value"), std::to_string(Modules::totalCoin));
    const std::string message = std::string(kUpgrades) + "Magnet/Message";
    // An empty note marks a purchase that should go through; a text marks a refusal.
    if (*c.note) {
        EXPECT_TRUE(Shown(message));
        EXPECT_EQ(Text(message), c.note);
        // The message takes the place of the level bar, so the two are never expected together.
        EXPECT_FALSE(Shown(std::string(kUpgrades) + "Magnet/Bar"));
        EXPECT_EQ(Stored("SaveLevelMagnet"), "") << "a refusal stores nothing";
        // Slightly more than the second for which the message stays up.
        game->Seconds(1.1f);
        EXPECT_FALSE(Shown(message));
        EXPECT_TRUE(Shown(std::string(kUpgrades) + "Magnet/Bar"));
    } else {
        EXPECT_FALSE(Shown(message));
        EXPECT_EQ(Stored("SaveLevelMagnet"), std::to_string(c.levelAfter));
    }
}

// The price starts at 500 and doubles with each level: 1000 at level 1 and 500 * 2^9 = 256000 at
// level 9. At the top level 10 the row keeps showing 256000. TopLevel has more coins than that, so
// only the level can be the reason for its refusal.
INSTANTIATE_TEST_SUITE_P(Shop, UpgradePurchase,
                         ::testing::Values(UpgradeCase{"ExactPrice", 500, 0, 0, 1, "", "1000"},
                                           UpgradeCase{"OneCoinShort", 499, 0, 499, 0, "Not enough coin", "500"},
                                           UpgradeCase{"TopLevel", 300000, 10, 300000, 10, "Maximum level", "256000"},
                                           UpgradeCase{"LastLevel", 256000, 9, 0, 10, "", "256000"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopTest, ARowsBarAndPriceFollowItsLevel) {
    Modules::levelUpgradeRocket = 3;
    OpenShop();
    Shop().ButtonUpgradesClick();
    auto* fill = game->Find(std::string(kUpgrades) + "Jetpack/Bar/Fill")->GetComponent<engine::UiImage>();
    // Level 3 of 10 fills three tenths of the bar, and the next level costs 500 * 2^3 = 4000.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.3f);
    EXPECT_EQ(Text(std::string(kUpgrades) + "Jetpack/Controls/ButBuy/Cost"), "4000");
}

TEST_F(ShopTest, AnUpgradedMagnetLastsLongerInTheRun) {
    // Set before the run starts, so that the magnet picked up in it already has the longer time.
    Modules::levelUpgradeMagnet = 4;
    game->Tap(540, 960);
    ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    // Hands the hero the magnet directly, so the test does not depend on one appearing on the
    // track.
    Modules::mainCharacter->GetComponent<HeroController>()->RunFunctionItem(TypeItems::magnet, 0, false);
    game->Frames(1);
    PanelShowUseItem* panel = nullptr;
    // The container may hold other children, so the panel is found by its component and its item
    // code.
    for (engine::Object* child : Modules::containMesItems->Children())
        if (auto* p = child->GetComponent<PanelShowUseItem>(); p && p->codeItemNow == TypeItems::magnet) panel = p;
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->timeUseItem, (engine::Vec2{17, 22}));
    // The panel draws a time from its range and counts it in steps, 50 to the second: 17 * 50 =
    // 850 and 22 * 50 = 1100. The exact number is random, so only the limits are checked.
    int steps = Dump(*panel)["totalTime"];
    EXPECT_GE(steps, 850);
    EXPECT_LE(steps, 1100);
}

// One press of a single-use item's button. The stock points at the static counter itself, so the
// loop can set and read it for any row, and line is the text expected under the item afterwards.
struct StockCase {
    const char* row;
    int* stock;
    int before, coins;
    int after;
    const char* line;
};

TEST_F(ShopTest, SingleUseItemsStopAtTheirCapsAndKeepTheCoins) {
    // The bought cases hold exactly the price, 3000 for a booster and 300 for a hoverboard, and
    // end with no coins. The caps are 7 boosters and 10 head starts; at the cap the coins would
    // suffice, so the full stock alone causes the refusal. With 1999 coins a head start is one
    // short.
    const StockCase cases[] = {
        {"ScoreBooster", &Modules::totalScoreBooster, 6, 3000, 7, "Total: 7"},
        {"ScoreBooster", &Modules::totalScoreBooster, 7, 3000, 7, "Maximum number"},
        {"HeadStart", &Modules::totalHeadStart, 10, 2000, 10, "Maximum number"},
        {"HeadStart", &Modules::totalHeadStart, 2, 1999, 2, "Not enough coin"},
        {"Hoverboard", &Modules::totalSkis, 5, 300, 6, "Total: 6"},
    };
    // The shop stays open for all cases, so each one sets its own stock and coins before the
    // press.
    OpenShop();
    for (const StockCase& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " from " + std::to_string(c.before));
        *c.stock = c.before;
        Modules::totalCoin = c.coins;
        ButtonBuyItem& button = BuyButton(c.row);
        button.ButtonClick();
        EXPECT_EQ(*c.stock, c.after);
        // An unchanged stock means a refusal, which must leave the coins as they were.
        const bool bought = c.after != c.before;
        EXPECT_EQ(Modules::totalCoin, bought ? 0 : c.coins);
        engine::UiText& line = TextAt(std::string(kItems) + c.row + "/Total");
        EXPECT_EQ(line.text, c.line);
        if (!bought) {
            EXPECT_EQ(line.color, button.colorNotCoin);
            // A refusal borrows the total line for its message. Waiting here also lets that
            // message end before the next case uses the same row.
            game->Seconds(1.1f);
            EXPECT_EQ(line.text, "Total: " + std::to_string(c.before)) << "the total line comes back";
            EXPECT_NE(line.color, button.colorNotCoin);
        }
    }
}

TEST_F(ShopTest, PurchasesAreStoredAtOnceAndReadBackAtTheNextStart) {
    // The prices of the Sneaker upgrade, the hoverboard and the head start, so all three purchases
    // together use up every coin.
    Modules::totalCoin = 500 + 300 + 2000;
    OpenShop();
    BuyButton("Hoverboard").ButtonClick();
    BuyButton("HeadStart").ButtonClick();
    Shop().ButtonUpgradesClick();
    // The Sneaker row raises levelUpgradePower, which is the level read back at the end.
    UpgradeButton("Sneaker").ButtonClick();
    ASSERT_EQ(Modules::totalCoin, 0);

    // Wrong values on purpose: if the load below did not read the store, they would still be there
    // and the checks would fail.
    Modules::totalCoin = 99;
    Modules::totalSkis = Modules::totalHeadStart = Modules::levelUpgradePower = 0;
    game.reset();
    // A new store object on the same path sees only what reached the file, as after a real
    // restart.
    engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
    Modules::LoadDataSave();
    EXPECT_EQ(Modules::totalCoin, 0);
    EXPECT_EQ(Modules::totalSkis, 6);
    EXPECT_EQ(Modules::totalHeadStart, 1);
    EXPECT_EQ(Modules::levelUpgradePower, 1);
}

TEST_F(ShopTest, APurchaseTakesItsCoinsAndGivesItsGoodsInOneCommit) {
    Modules::totalCoin = 300 + 2000 + 500;
    OpenShop();
    // Releases the old store first. The new one is constructed before UseDefault is entered, so
    // without this line both would have the profile open at once.
    engine::KeyValueStore::UseDefault(nullptr);
    int commits = 0;
    // Opens the same profile again, with a callback that counts the commits.
    engine::KeyValueStore::UseDefault(std::make_unique<test::WatchedStore>(profile.path(), [&] { ++commits; }));
    const std::pair<const char*, std::function<void()>> purchases[] = {
        {"a hoverboard", [&] { BuyButton("Hoverboard").ButtonClick(); }},
        {"a head start", [&] { BuyButton("HeadStart").ButtonClick(); }},
        {"an upgrade",
         [&] {
             // Changing the section is part of this step, so it must not cause a commit of its own
             // either.
             Shop().ButtonUpgradesClick();
             UpgradeButton("Sneaker").ButtonClick();
         }},
    };
    for (const auto& [what, buy] : purchases) {
        int coins = Modules::totalCoin;
        // Cleared just before each purchase, so commits from opening the shop or from the purchase
        // before do not count.
        commits = 0;
        buy();
        EXPECT_LT(Modules::totalCoin, coins) << what << " was bought";
        // With a single commit the coins and the goods are stored together. Two commits would
        // allow a stop in between that keeps one without the other.
        EXPECT_EQ(commits, 1) << what;
    }
}

TEST_F(ShopTest, ABoxOneCoinShortIsRefusedAndTheShopStays) {
    // One coin below the 1500 a box costs.
    Modules::totalCoin = 1499;
    OpenShop();
    ASSERT_TRUE(Shown(std::string(kItems) + "ChestBox"));
    BuyButton("ChestBox").ButtonClick();
    EXPECT_EQ(Modules::totalCoin, 1499);
    EXPECT_EQ(Modules::totalMysteryBox, 0);
    EXPECT_EQ(Text(std::string(kItems) + "ChestBox/Total"), "Not enough coin");
    // A bought box would lead away to the opening page; a refused one must not.
    EXPECT_TRUE(Shown(kShop));
}

TEST_F(ShopTest, PlayStartsARunHomeAndTheBackKeyReturnHome) {
    OpenShop();
    // The home page handles the back key too, so one press must not both close the shop and open a
    // dialog there.
    game->Key(engine::Key::escape);
    game->Frames(1);
    EXPECT_FALSE(Shown(kShop));
    EXPECT_TRUE(Shown("ContainMainGame"));
    EXPECT_TRUE(Page().CheckNoMessageShow()) << "the back key that went home opens nothing else";

    // Opened a second time, because the back key has just closed it and Play is the other way out.
    OpenShop();
    Shop().ButtonPlayClick();
    EXPECT_FALSE(Shown(kShop));
    // The run does not begin in the same frame, so the state is polled up to a limit.
    EXPECT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
}

TEST_F(ShopTest, TheTextsFollowTheLanguage) {
    // Chosen before the shop opens, so its texts are filled in this language.
    Modules::indexLanguage = 3;  // German
    OpenShop();
    EXPECT_EQ(Text(std::string(kItems) + "HeadStart/Name"), "Blitzstart");
    EXPECT_EQ(Text(std::string(kItems) + "HeadStart/Total"), "Gesamt: 0");
    // The upgrades section has not been opened here, so its texts must be translated even while it
    // is hidden.
    EXPECT_EQ(Text(std::string(kUpgrades) + "Jetpack/Note"), "Längere Dauer: Jetpack");
    EXPECT_EQ(Text(std::string(kItems) + "Hoverboard/ButBuy/Caption"), "KAUFEN");
    // Static and not reset by TearDown, so it is put back for whatever test runs next.
    Modules::indexLanguage = 0;
}

}  // namespace
}  // namespace trombel::test
