/*
 * Prepares a run that can be crashed on demand into the offer to buy a revive with keys. SetUp
 * fixes the keys, coins and score before building the scene, Play starts the run, and
 * CrashIntoOffer must follow Play. The remaining helpers read the dialog, the page and the stored
 * profile.
 */
#pragma once
// A run on the real MainGame with the profile in a temporary store, crashed on demand into the revive offer.
#include <gtest/gtest.h>

#include <memory>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/core/modules.h"
#include "game/flow/message_save_me.h"
#include "game/flow/page_main_game.h"
#include "game/runner/hero_controller.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"

namespace trombel::test {

class ReviveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        Modules::gameGuide = "NO";
        Modules::totalHeadStart = Modules::totalScoreBooster = 0;
        Modules::bonusFirst = 1;
        Modules::totalKey = 10;
        Modules::totalCoin = 0;
        Modules::totalScore = 100;
        Modules::listSkisUnlock = {"001"};
        // Made last, so the scene starts with the values above.
        game = std::make_unique<GameHarness>();
    }
    void TearDown() override {
        game.reset();
        Modules::gameGuide = "YES";
        Modules::bonusFirst = 0;
        Modules::totalKey = 10;
        Modules::totalScore = 100;
        engine::KeyValueStore::UseDefault(nullptr);
    }
    void Play() {
        game->Tap(540, 960);
        ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    }
    // A frontal crash, then the frames until the offer's countdown runs.
    void CrashIntoOffer() {
        // Reports the collision directly, without a real obstacle. The run is over at once, but
        // the offer opens some frames later, so the wait is for its mesShow flag.
        Hero().ColliderWithBarrier(TypeFalling::front);
        ASSERT_EQ(Modules::statusGame, StatusGame::over);
        ASSERT_TRUE(game->Until([this] { return Offer().mesShow; }, 3));
    }
    // Crashes and lets the offer run out.
    void CrashAndDecline() {
        CrashIntoOffer();
        // Ends the offer by a click outside its panel, without waiting for the countdown.
        Offer().PanelOutsideClick();
    }
    // Looked up anew on each call, because a test may replace the harness and a kept reference
    // would then dangle.
    HeroController& Hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }
    PageMainGame& Page() { return *game->Find("CameraRig/Main Camera")->GetComponent<PageMainGame>(); }
    MessageSaveMe& Offer() { return *Modules::mesSaveMeBox->GetComponent<MessageSaveMe>(); }
    std::string Text(std::string_view path) { return game->Find(path)->GetComponent<engine::UiText>()->text; }
    // Reads the store itself, so it shows what was saved and not merely what Modules holds.
    std::string Stored(const char* key) { return engine::KeyValueStore::Default().GetString(key); }
    // True only if the object and all its parents are active.
    bool Shown(std::string_view path) { return game->Find(path)->ActiveInHierarchy(); }

    TempDir profile;
    std::unique_ptr<GameHarness> game;
};

}  // namespace trombel::test
