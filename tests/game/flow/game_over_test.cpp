#include <gtest/gtest.h>

#include "engine/store/sqlite_key_value_store.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"

namespace trombel {
namespace {

TEST(GameOver, TheRunsCoinsAndANewBestAreSavedAndTheHomePageComesBack) {
    test::TempDir dir;
    engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(dir.path()));
    test::GameHarness game;
    Modules::gameGuide = "NO";
    Modules::totalCoin = 10;
    Modules::totalScore = 100;
    game.Tap(540, 960);
    ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    Modules::coinPlayer = 7;
    Modules::scorePlayer = 250.4f;
    Modules::statusGame = StatusGame::over;
    Modules::HandleGameOver();
    EXPECT_EQ(Modules::totalCoin, 17);
    EXPECT_FLOAT_EQ(Modules::totalScore, 250.4f);
    EXPECT_TRUE(Modules::showScorePlay);
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("SaveCoin"), "17");
    EXPECT_EQ(engine::KeyValueStore::Default().GetString("SaveScore"), "250");
    ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::menu; }, 4));
    engine::KeyValueStore::UseDefault(nullptr);
}

}  // namespace
}  // namespace trombel
