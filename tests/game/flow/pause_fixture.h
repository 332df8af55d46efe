/*
 * Gives tests a fresh main scene over a temporary profile, with the guide off and no boosts owned.
 * Play then has to be called to go from the home page into a run.
 */
#pragma once
// A run in play on the real MainGame, with the profile in a temporary store.
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"

namespace trombel::test {

class RunFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the harness is made, so the scene is built against the temporary profile and
        // the values below.
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        Modules::gameGuide = "NO";
        Modules::totalHeadStart = 0;
        Modules::totalScoreBooster = 0;
        game = std::make_unique<GameHarness>();
    }
    void TearDown() override {
        // The scene goes first, while the temporary store is still the default one.
        game.reset();
        Modules::gameGuide = "YES";
        Modules::totalHeadStart = 0;
        Modules::totalScoreBooster = 0;
        Modules::useRocket = Modules::useCable = Modules::useJumper = false;
        engine::KeyValueStore::UseDefault(nullptr);
    }
    void Play() {
        game->Tap(540, 960);
        // A failed assertion here leaves only this helper; the calling test runs on.
        ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    }
    PageMainGame& Page() { return *game->Find("CameraRig/Main Camera")->GetComponent<PageMainGame>(); }
    float TimeScale() { return game->world().time().timeScale; }

    TempDir profile;
    std::unique_ptr<GameHarness> game;
};

}  // namespace trombel::test
