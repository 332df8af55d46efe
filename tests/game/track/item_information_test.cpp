/*
 * Starts single pickups in the real game scene and checks when they run, when their visible parts
 * appear and when they hide again. Two kinds of visibility matter here: Shown asks whether the
 * pickup object itself is active, PartsShown whether its first child is, and a waiting coin has
 * the first without the second. Start calls CallStart at once, so game state and flags must be set
 * before it; later changes need frames to take effect.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "game/track/terrain_information.h"
#include "pickup_scene.h"

namespace trombel {
namespace {

using ItemInformationTest = test::PickupScene;

// No piece carries this coin, so its z changes just when the test sets it. The limit itself counts
// as reached: 50.05 still waits, 50 reveals.
TEST_F(ItemInformationTest, ACoinEightyAheadStaysHiddenUntilItsZReachesFifty) {
    engine::Object* coin = Start("items/pickup_coin", {0, 0, 80});
    game.Frames(5);
    EXPECT_TRUE(Shown(coin));
    EXPECT_FALSE(PartsShown(coin));
    coin->transform().SetPosition({0, 0, 50.05f});
    game.Frames(3);
    EXPECT_FALSE(PartsShown(coin));
    coin->transform().SetPosition({0, 0, 50});
    game.Frames(2);
    EXPECT_TRUE(PartsShown(coin));
    bool sparkled = false;
    // The effects come from a shared pool, so the one in use is recognised by having the coin as
    // its parent.
    for (auto& effect : Trail().listParCoins)
        sparkled |= effect->Parent() == coin && effect->GetComponent<engine::ParticleSystem>()->IsPlaying();
    EXPECT_TRUE(sparkled) << "the appear effect plays on the coin";
}

// Being nearer than 50 is not enough: at z 0 the coin has nothing left ahead of the runner and
// stays waiting.
TEST_F(ItemInformationTest, ACoinLevelWithTheRunnerIsNeverRevealed) {
    engine::Object* coin = Start("items/pickup_coin", {5, 0, 0});
    game.Frames(5);
    EXPECT_FALSE(PartsShown(coin));
}

// The limit is inclusive here too: -9.9 keeps the key and -10 hides it.
TEST_F(ItemInformationTest, APickupFarBehindTheRunnerHidesItself) {
    engine::Object* key = Start("items/pickup_key", {5, 0, -9.9f});
    game.Frames(2);
    EXPECT_TRUE(Shown(key));
    key->transform().SetPosition({5, 0, -10});
    game.Frames(2);
    EXPECT_FALSE(Shown(key));
}

TEST_F(ItemInformationTest, TheGameStateDecidesWhetherAPickupStarts) {
    struct Case {
        StatusGame state;
        float z;
        const char* guide;
        bool shown;
    };
    // In the menu the distance decides, with 30 refused and 31 accepted. A guide of "YES" refuses
    // a pickup even in play at z 80, where distance is no obstacle.
    const Case cases[] = {{StatusGame::play, 5, "NO", true},       {StatusGame::menu, 30, "NO", false},
                          {StatusGame::menu, 31, "NO", true},      {StatusGame::start, 20, "NO", false},
                          {StatusGame::bonusEffect, 20, "NO", false}, {StatusGame::over, 80, "NO", false},
                          {StatusGame::play, 80, "YES", false}};
    // No frame runs inside the loop, so each result comes from CallStart alone.
    for (const Case& c : cases) {
        Modules::statusGame = c.state;
        Modules::gameGuide = c.guide;
        engine::Object* key = Start("items/pickup_key", {0, 0, c.z});
        EXPECT_EQ(Shown(key), c.shown) << static_cast<int>(c.state) << " at " << c.z << " guide " << c.guide;
        game.world().Destroy(key);
    }
    Modules::gameGuide = "NO";
    // The same state and z were refused in the table above; useBonus is the one difference.
    Modules::useBonus = true;
    Modules::statusGame = StatusGame::bonusEffect;
    EXPECT_TRUE(Shown(Start("items/pickup_key", {0, 0, 20}))) << "the bonus road's own pickups start";
    // Modules is static and the fixture's TearDown resets neither of these two, so the test puts
    // them back itself.
    Modules::useBonus = false;
    Modules::statusGame = StatusGame::play;
}

TEST_F(ItemInformationTest, DuringAJetpackFlightOnlyAirPickupsStartAndReveal) {
    Modules::useRocket = true;
    engine::Object* ground = Start("items/pickup_coin", {0, 0, 40});
    engine::Object* air = Start("items/pickup_coin_air", {0, 27, 40});
    game.Frames(2);
    EXPECT_FALSE(Shown(ground));
    EXPECT_TRUE(PartsShown(air));
    Modules::useRocket = false;
    // At z 40 this coin is already within the reveal distance, so the missing flight is what holds
    // it back.
    engine::Object* waiting = Start("items/pickup_coin_air", {0, 27, 40});
    game.Frames(2);
    EXPECT_FALSE(PartsShown(waiting)) << "an air coin waits for a flight";
}

TEST_F(ItemInformationTest, AFailedChanceShowsAndStartsTheAlternativeInstead) {
    // Built by hand because Start would call CallStart before percentShow and objectOther were
    // set.
    engine::Object* coin = game.world().Instantiate(*game.world().Template("items/pickup_coin"));
    engine::Object* other = game.world().Instantiate(*game.world().Template("items/pickup_key"));
    other->SetActive(false);
    // A chance of 0 makes the roll fail every time, so the test does not depend on the random
    // seed.
    coin->GetComponent<ItemInformation>()->percentShow = 0;
    coin->GetComponent<ItemInformation>()->objectOther = other;
    coin->SetActive(true);
    coin->GetComponent<ItemInformation>()->CallStart();
    EXPECT_FALSE(Shown(coin));
    EXPECT_TRUE(Shown(other));
    // Being active is not enough: StartNow shows that the alternative was started as well as
    // shown.
    EXPECT_TRUE(other->GetComponent<ItemInformation>()->StartNow());
}

TEST_F(ItemInformationTest, AChallengePickupStandsForTheNextMissingLetter) {
    engine::Object* modelA = game.world().CreateObject("LetterA");
    engine::Object* modelB = game.world().CreateObject("LetterB");
    Modules::dataChallengeUse = "challenge";
    Modules::listTextRequire = {"A", "B", "C"};
    // One letter is collected, so the next one needed is at index 1 of the required list, which is
    // "B".
    Modules::listTextColect = {"A"};
    Modules::listChallenge = {{"A", modelA}, {"B", modelB}};
    engine::Object* token = Start("items/pickup_key", {0, 0, 20});
    auto* info = token->GetComponent<ItemInformation>();
    // Start has already run CallStart on this token as an ordinary key; the second call below
    // picks the letter for the new type.
    info->typeItem = TypeItems::challenge;
    info->CallStart();
    EXPECT_TRUE(Shown(token));
    EXPECT_EQ(info->valueText, "B");
    EXPECT_EQ(info->indexText, 1);
    ASSERT_TRUE(info->meshShow);
    EXPECT_EQ(info->meshShow->name, "LetterB");
    EXPECT_EQ(info->meshShow->Parent(), token);

    // Now "C" is next, and listChallenge has no entry for it.
    Modules::listTextColect = {"A", "B"};
    info->CallStart();
    EXPECT_FALSE(Shown(token)) << "no model for C";
    // These lists are static and listChallenge refers to models in this test's world, so they are
    // emptied before that world goes away.
    Modules::dataChallengeUse.clear();
    Modules::listTextRequire.clear();
    Modules::listTextColect.clear();
    Modules::listChallenge.clear();
}

TEST_F(ItemInformationTest, ThePiecesLayTheirCoinRowsAndPickupsWithTheCoinsWaitingToBeRevealed) {
    // The normal pieces also carry a mission token and a letter in a coin row (HB04 a balloon too); a bonus
    // road piece before the last holds only coins.
    const std::pair<const char*, size_t> pieces[] = {
        {"track/terrain_dt01", 3}, {"track/terrain_hb04", 4}, {"track/terrain_ry07", 3}, {"track/terrain_bs02", 0}};
    // The second value of each pair is the number of pickups that are not coins.
    for (auto [code, others] : pieces) {
        engine::Object* piece = game.world().Instantiate(*game.world().Template(code));
        // At z 200 the piece is far beyond the reveal distance of 50, so every coin must still be
        // waiting.
        piece->transform().SetPosition({0, 0, 200});
        piece->SetActive(true);
        auto* info = piece->GetComponent<TerrainInformation>();
        info->GetStart();
        info->Restart(false);
        game.Frames(3);  // the staged reset shows ten displays a frame, and obstacles share them
        int coins = 0, live = 0;
        std::vector<ItemInformation*> items;
        // Inactive ones too: a pickup's chance roll may hide it.
        piece->GetComponentsInChildren(items, true);
        for (ItemInformation* item : items) {
            live += item->StartNow();
            if (item->typeItem != TypeItems::coin) continue;
            ++coins;
            EXPECT_TRUE(item->WaitsForReveal());
            EXPECT_FALSE(PartsShown(&item->object()));
        }
        EXPECT_GE(coins, 5) << code;
        EXPECT_EQ(items.size(), coins + others) << code << ": the rows and the other pickups";
        // A lower bound, because each coin must have started while the other pickups may have lost
        // their chance roll.
        EXPECT_GE(live, coins) << code;
        game.world().Destroy(piece);
    }
}

}  // namespace
}  // namespace trombel
