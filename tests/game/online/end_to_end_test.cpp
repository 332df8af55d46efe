// The game against the real trombel-scored on loopback: two players of one country post their runs, the
// second sees both on the leaderboard page and races the first in the run's panel.
#include <httplib.h>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/flow/page_main_game.h"
#include "game/online/online_fixture.h"
#include "game/online/page_achievement.h"
#include "game/persistence/save_load_data.h"
#include "game/pursuit/load_list_enemy.h"
#include "scored/support/scored_process.h"

namespace trombel {
namespace {

using namespace std::chrono_literals;

// One service process is shared by two players, each with a profile directory of its own. A single
// game exists at a time and StartAs swaps the player, so the service is what carries the first
// one's score to the second.
class EndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        scored = std::make_unique<scored::test::ScoredProcess>(
            std::vector<std::string>{"--db", "sqlite:" + (serviceDir.path() / "scored.db").string()});
        // Set after the process has started, because the port comes from it, and before the first
        // game reads it.
        host = std::make_unique<test::ScopedEnv>("TROMBEL_SCORE_SERVICE_HOST",
                                                 "http://127.0.0.1:" + std::to_string(scored->port()));
        Modules::gameGuide = "NO";
    }
    void TearDown() override {
        // The game goes before the store and the device it runs on. Name, score and guide flag are
        // statics, so they are put back for the tests that follow in the same process.
        game.reset();
        Modules::gameGuide = "YES";
        Modules::fbName = "Null";
        Modules::totalScore = 100;
        engine::KeyValueStore::UseDefault(nullptr);
        engine::Device::Use(nullptr);
    }
    // A start of the game by the player whose profile and installation live in dir.
    void StartAs(const test::TempDir& dir, const std::string& name, float best) {
        // The old game must be gone before its store and device are replaced. Name and best score
        // are set before the harness is made, as the start already posts them.
        game.reset();
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(dir.path()));
        engine::Device::Use(std::make_unique<engine::DesktopDevice>(dir.path()));
        Modules::fbName = name;
        Modules::fbLinkAvatar = "Null";
        Modules::totalScore = best;
        game = std::make_unique<test::GameHarness>();
    }
    template <class P>
    bool RunUntil(P pred, std::chrono::milliseconds limit = 5000ms) {
        return game->UntilReal(pred, limit);
    }
    LoadListEnemy& Loader() { return *game->world().FindComponent<LoadListEnemy>(); }
    PageAchievement& Page() { return *game->Find("ContainAchievement/MainCamera")->GetComponent<PageAchievement>(); }
    static std::string Text(engine::Object* o, const char* child) { return o->GetComponentInChild<engine::UiText>(child)->text; }

    // Set for the whole life of the fixture, because a new profile takes its country from it:
    // de_DE gives DE.
    test::ScopedEnv language{"LC_ALL", "de_DE.UTF-8"};
    test::TempDir serviceDir, anna, bo;
    std::unique_ptr<scored::test::ScoredProcess> scored;
    std::unique_ptr<test::ScopedEnv> host;
    std::unique_ptr<test::GameHarness> game;
};

TEST_F(EndToEndTest, TwoPlayersOfACountrySeeEachOtherOnTheBoardAndRaceInTheRunsPanel) {
    StartAs(anna, "Anna", 900);
    // The first player's post has to be through before the next StartAs ends this game, or the
    // board would lack that row.
    ASSERT_TRUE(RunUntil([&] { return Loader().StatusPost(); })) << scored->Log();

    StartAs(bo, "Bo", 300);
    EXPECT_EQ(SaveLoadData::LoadData("CodeCountry", true), "DE");
    game->world().FindComponent<PageMainGame>()->ButtonRankingClick();
    // The list may not exist yet while the answer is on its way, hence the null check. Waiting for
    // two rows makes sure that the second player's own post is in as well.
    ASSERT_TRUE(RunUntil([&] {
        engine::Object* list = Page().PanelTopCountry();
        return list && list->FindChild("Content")->ChildCount() == 2;
    })) << scored->Log();
    engine::Object* rows = Page().PanelTopCountry()->FindChild("Content");
    // The rows are sorted by score with the highest first, so 900 stands above 300, and the index
    // shown counts from 1.
    EXPECT_EQ(Text(rows->Child(0), "Name"), "Anna");
    EXPECT_EQ(Text(rows->Child(0), "Score"), "900");
    EXPECT_EQ(Text(rows->Child(0), "Index"), "1");
    EXPECT_EQ(Text(rows->Child(1), "Name"), "Bo");
    EXPECT_EQ(Text(rows->Child(1), "Index"), "2");
    // Both were posted as German players: another country's board has neither.
    httplib::Client service("127.0.0.1", scored->port());
    auto other = service.Post("/GetScoreCountryQX.php", "table=useTrombel&limit=30&country=FR",
                              "application/x-www-form-urlencoded");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->body, "null");

    // The ladder was loaded by this start's reset: Anna is the mark to beat, Bo's own row is none.
    EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"Anna"}));
    Page().ButtonPlayClick();
    ASSERT_TRUE(RunUntil([] { return Modules::statusGame == StatusGame::play; }));
    engine::Object* panel = game->Find("ContainMainGame/Canvas/UIPlay/PanelHighScoreNow");
    // The panel does not open at once when play begins, so it gets a longer limit than the other
    // waits.
    ASSERT_TRUE(RunUntil([&] { return panel->ActiveInHierarchy(); }, 8000ms));
    // The panel writes the name in capitals, while the board above keeps it as posted.
    EXPECT_EQ(Text(panel, "TextHighScore"), "ANNA");
    EXPECT_EQ(Modules::totalScoreNow, 900);
    // One point above the mark of 900, so the rival counts as passed and a single effect with that
    // name appears.
    Modules::scorePlayer = 901;
    game->Frames(2);
    engine::Object* passes = game->Find("ContainMainGame/Canvas/UIPlay/ContainEffectAvatar");
    ASSERT_EQ(passes->ChildCount(), 1u);
    EXPECT_EQ(Text(passes->Child(0), "TextHighScore"), "ANNA");
}

}  // namespace
}  // namespace trombel
