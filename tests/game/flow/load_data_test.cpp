// The loading scene: the start counter, the first start's reward waits, the profile, the country and
// the progress bar that follows the pool of track pieces into the game scene.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_image.h"
#include "game/core/modules.h"
#include "game/flow/load_controller.h"
#include "game/persistence/save_load_data.h"
#include "game/track/create_pool_terrains.h"
#include "support/game_harness.h"
#include "support/profile_folder.h"

namespace trombel {
namespace {

using test::GameHarness;

// The content first: the profile's load reads the language tables.
[[maybe_unused]] const bool kContent = (test::UseGameContent(), true);

// The shared default store, through which a test can both read what the game wrote and plant
// values before a start.
engine::KeyValueStore& Store() { return engine::KeyValueStore::Default(); }

// Two harness lifetimes over one profile act as two starts of the game. The first must write the
// time marks, the second must leave them as they are.
TEST(LoadDataGame, TheFirstStartAloneStartsBothRewardWaits) {
    test::ProfileFolder profile;
    ASSERT_FALSE(Store().HasKey("GetKeyYear"));
    { GameHarness first("LoadData"); }
    // Two prefixes with six parts make twelve keys, from GetKeyYear to GetSkisSecond.
    for (const char* prefix : {"GetKey", "GetSkis"})
        for (const char* part : {"Year", "Month", "Day", "Hour", "Minute", "Second"})
            EXPECT_TRUE(Store().HasKey(std::string(prefix) + part)) << prefix << part;
    EXPECT_EQ(Store().GetInt("SaveTotalUseGame"), 1);

    // A claim made since; the next start must not restart the waits.
    Store().SetInt("GetKeyYear", 2001);
    // The two planted years differ, so a rewrite of either mark, or a mix-up between them, shows
    // in the checks.
    Store().SetInt("GetSkisYear", 2002);
    // The stored values have to last through the restart, since the checks below read them after
    // the second start.
    profile.Restart();
    { GameHarness second("LoadData"); }
    EXPECT_EQ(Store().GetInt("GetKeyYear"), 2001);
    EXPECT_EQ(Store().GetInt("GetSkisYear"), 2002);
    // The start is still counted, from 1 to 2, although the waits are left alone.
    EXPECT_EQ(Store().GetInt("SaveTotalUseGame"), 2);
}

TEST(LoadDataGame, TheStartCounterStopsAtOneThousand) {
    test::ProfileFolder profile;
    // The first pass counts 999 up to 1000 and the second starts at 1000 and must stay there.
    // Building the harness inside the loop makes each pass a new start.
    Store().SetInt("SaveTotalUseGame", 999);
    for (int start = 0; start < 2; ++start) {
        GameHarness game("LoadData");
        EXPECT_EQ(Modules::totalUseGame, 1000);
        EXPECT_EQ(Store().GetInt("SaveTotalUseGame"), 1000);
    }
}

TEST(LoadDataGame, TheProfileAndTheCountryAreReadHere) {
    test::ProfileFolder profile;
    Modules::totalCoin = 55;
    Modules::SaveCoin();
    // Cleared in memory after saving, so the 55 seen below has to come from the profile read
    // during the loading scene.
    Modules::totalCoin = 0;
    GameHarness game("LoadData");
    EXPECT_EQ(Modules::totalCoin, 55);
    EXPECT_FALSE(SaveLoadData::LoadData("CodeCountry", true).empty()) << "the code and its copy agree";
    EXPECT_TRUE(Store().HasKey("CodeCountry"));
    EXPECT_NE(Modules::listResources.get(), nullptr);
}

TEST(LoadController, TheGameSceneLoadsOnceThePoolIsCompleteAndTheBarFollowsIt) {
    test::ProfileFolder profile;
    GameHarness game("LoadData");
    // The bar and the controller belong to the loading scene, so they are read before the switch
    // to MainGame and not after it.
    auto* fill = game.Find("Canvas/Bar/Fill")->GetComponent<engine::UiImage>();
    auto* controller = game.Find("Canvas")->GetComponent<LoadController>();
    // Long enough for some pieces to be built and too short for all of them. The asserts below
    // confirm that, since the colour and bar checks need a pool part of the way through.
    game.Seconds(1.5f);
    CreatePoolTerrains* pool = CreatePoolTerrains::Instance.get();
    ASSERT_NE(pool, nullptr);
    ASSERT_FALSE(pool->Complete());
    float half = pool->GetPercent();
    EXPECT_GT(half, 0);
    // The bar may differ from the pool's share by up to 0.05, so it need not match it to the
    // frame.
    EXPECT_NEAR(fill->fillAmount, half, 0.05f);
    EXPECT_NE(fill->color, controller->colorStart) << "the colour blends toward the end colour";
    EXPECT_NE(fill->color, controller->colorEnd);

    ASSERT_TRUE(game.Until([&] { return pool->Complete(); }, 3));
    game.Frames(3);
    EXPECT_EQ(game.world().SceneName(), "LoadData") << "the closing effect plays first";
    EXPECT_TRUE(game.Find("Canvas/EffectClose")->ActiveSelf());
    // The time limit covers the closing effect alone, as the pool is already complete here.
    ASSERT_TRUE(game.Until([&] { return game.world().SceneName() == "MainGame"; }, 1.5f));
    EXPECT_EQ(CreatePoolTerrains::Instance.get(), pool) << "the built pool survives into the game scene";
    game.Frames(2);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
}

TEST(LoadController, APoolThatNeverCompletesKeepsTheSceneChecking) {
    test::ProfileFolder profile;
    GameHarness game("LoadData");
    // Disabling the component stops the building, so the pool stays incomplete. Ten seconds is
    // well beyond the six that other tests allow for the whole load.
    CreatePoolTerrains::Instance->SetEnabled(false);
    game.Seconds(10);
    EXPECT_EQ(game.world().SceneName(), "LoadData");
    // The check must still be pending, otherwise a pool that completed later would never open the
    // game scene.
    EXPECT_TRUE(game.Find("Canvas")->GetComponent<LoadController>()->IsInvoking("CheckProgress"));
}

TEST(LoadController, TheMainMenuButtonReturnsThroughTheLoadingSceneWithAFreshPool) {
    test::ProfileFolder profile;
    GameHarness game("LoadData");
    ASSERT_TRUE(game.Until([&] { return game.world().SceneName() == "MainGame"; }, 6));
    game.Frames(2);
    // Held as a Ref and not as a raw pointer, because it turns false once the pool is destroyed,
    // which is what the check after the reload asks.
    engine::Ref<CreatePoolTerrains> old = CreatePoolTerrains::Instance;
    game.Find("CameraRig/Main Camera")->SendMessage("ButtonMainMenuClick");
    game.Frames(1);
    ASSERT_EQ(game.world().SceneName(), "LoadData");
    ASSERT_TRUE(game.Until([&] { return game.world().SceneName() == "MainGame"; }, 6));
    game.Frames(2);
    EXPECT_FALSE(old) << "the older pool goes with its copies";
    CreatePoolTerrains* pool = CreatePoolTerrains::Instance.get();
    ASSERT_TRUE(pool && pool->Complete());
    EXPECT_EQ(pool->listUseTerrain.size(), pool->listSceneTerrain.size());
    EXPECT_TRUE(pool->object().ActiveSelf()) << "shown with the game's main container";
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    // Passing through the loading scene again counts as a start too: one from the harness and one
    // from the button make 2.
    EXPECT_EQ(Modules::totalUseGame, 2);
}

}  // namespace
}  // namespace trombel
