/*
 * Checks the revive offer after a crash: its price, its countdown, its pay button, and what a paid
 * revive does to the track, the power-ups and the pursuer. Most tests play, crash into the offer,
 * set up globals or objects while it is open, and then press pay. Paying returns the status to
 * play, while a refused or expired offer leads to the achievement page. A derived fixture adds
 * obstacles and pickups for the clearing test.
 */
#include <cmath>

#include "engine/physics/box_collider.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/localization/all_languages.h"
#include "game/track/barrier_controller.h"
#include "game/track/barrier_information.h"
#include "game/track/item_information.h"
#include "revive_fixture.h"

namespace trombel::test {
namespace {

constexpr const char* kPrice = "DialogCanvas/MesSaveMeBox/Panel/ButSaveMe/Price";
constexpr const char* kOwned = "DialogCanvas/MesSaveMeBox/Panel/Owned/Text";

using Revive = ReviveFixture;

TEST_F(Revive, TheFirstReviveCostsOneKeyTheNextTwoAndWithoutThemTheRunEnds) {
    // Enough for the first revive only: 2 - 1 leaves 1, and the second one asks for 2.
    Modules::totalKey = 2;
    Play();
    CrashIntoOffer();
    EXPECT_EQ(Text(kPrice), "1");
    EXPECT_EQ(Text(kOwned), "2");
    Offer().ButtonSaveMeClick();
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(Modules::totalKey, 1);
    // The new count is already in the store, without waiting for the run to end.
    EXPECT_EQ(Stored("SaveKey"), "1");
    EXPECT_EQ(Modules::timeSaveMe, 1);
    game->Seconds(1);
    EXPECT_EQ(Modules::statusGame, StatusGame::play) << "the runner runs on";

    CrashIntoOffer();
    EXPECT_EQ(Text(kPrice), "2");
    // Pressing pay with too few keys acts as declining: the offer closes and the run ends.
    Offer().ButtonSaveMeClick();
    EXPECT_EQ(Modules::totalKey, 1) << "a refused revive takes nothing";
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_FALSE(Offer().mesShow);
    EXPECT_TRUE(Shown("ContainAchievement"));
}

// Short of keys, the offer says so in the player's language and its pay button looks and acts disabled;
// the offer still runs, so a revive the keys cover shows neither.
TEST_F(Revive, WithTooFewKeysThePayButtonIsDisabledAndTheNoteSaysWhy) {
    constexpr const char* kNote = "DialogCanvas/MesSaveMeBox/Panel/NotEnough";
    constexpr const char* kPay = "DialogCanvas/MesSaveMeBox/Panel/ButSaveMe";
    struct Case {
        int keys, language;
        bool enough;
    };
    // The two cases without keys use languages other than 0, so the note can be told from the text
    // of language 0. The third has just enough for the first price.
    for (const Case& c : {Case{0, 7, false}, Case{0, 6, false}, Case{1, 0, true}}) {
        Modules::totalKey = c.keys;
        Modules::indexLanguage = c.language;
        // The old scene is destroyed before the new one is made. With the assignment alone both
        // would exist for a moment, since the new one is built first.
        game.reset();
        game = std::make_unique<GameHarness>();
        Play();
        CrashIntoOffer();
        game->Frames(1);
        EXPECT_EQ(Shown(kNote), !c.enough) << c.keys << " keys";
        EXPECT_EQ(game->Find(kPay)->GetComponent<engine::Button>()->interactable, c.enough) << c.keys << " keys";
        if (!c.enough) {
            EXPECT_EQ(Text(kNote), AllLanguages::playNotEnoughKeys[c.language]);
            EXPECT_NE(Text(kNote), AllLanguages::playNotEnoughKeys[0]) << "in the player's language";
            game->Seconds(1);
            EXPECT_TRUE(Offer().mesShow) << "the offer runs on until declined or out of time";
        }
    }
    // The fixture's TearDown leaves the language alone, so it is put back here.
    Modules::indexLanguage = 0;
}

TEST_F(Revive, TheCountdownEmptiesTheRingAndAfterItsLastStepThePayButtonDoesNothing) {
    Play();
    CrashIntoOffer();
    auto* ring = game->Find("DialogCanvas/MesSaveMeBox/Panel/Cooldown/Fill")->GetComponent<engine::UiImage>();
    EXPECT_EQ(Offer().totalTime, 150) << "3 s of 0.02 s steps";
    ASSERT_TRUE(game->Until([this] { return Offer().tunTime == 75; }, 3));
    // Halfway through, 1 - 75 / 150 = 0.5 of the ring is left.
    EXPECT_NEAR(ring->fillAmount, 0.5f, 1e-5f);
    // Stops on the very step that empties the ring, before the dialog has gone. Pay pressed at
    // this point must neither take a key nor restart the run.
    ASSERT_TRUE(game->Until([this] { return Offer().tunTime == Offer().totalTime; }, 3));
    EXPECT_FLOAT_EQ(ring->fillAmount, 0);
    Offer().ButtonSaveMeClick();
    EXPECT_EQ(Modules::totalKey, 10);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    game->Frames(2);
    EXPECT_FALSE(Shown("DialogCanvas/MesSaveMeBox"));
    EXPECT_TRUE(Shown("ContainAchievement")) << "the time ran out: the run ended";
    EXPECT_EQ(Modules::totalKey, 10);
}

TEST_F(Revive, ThePayButtonWhileTheDialogClosesDoesNotPayTwice) {
    Play();
    CrashIntoOffer();
    // Only this press counts: 10 - 1 = 9. While the dialog closes, a second press must not take
    // the next price, and a click outside must not end the run just resumed.
    Offer().ButtonSaveMeClick();
    Offer().ButtonSaveMeClick();
    Offer().PanelOutsideClick();
    EXPECT_EQ(Modules::totalKey, 9);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    game->Seconds(0.5f);
    EXPECT_FALSE(Shown("DialogCanvas/MesSaveMeBox")) << "closed by its animation";
}

// Obstacles and pickups made beside the lanes, where the runner never meets them.
class ReviveClearing : public ReviveFixture {
protected:
    // Builds an obstacle as a group with the controller and a child with the collider.
    // parentBarrier leads from the part back to its group, and the tests look at the group to see
    // whether the obstacle was cleared.
    engine::Object* Barrier(const char* name, float z, bool neverDestroy) {
        engine::Object* group = game->world().CreateObject(name);
        auto* controller = group->AddComponent<BarrierController>();
        // Switched on so that clearing can be seen to switch it off.
        controller->startNow = true;
        engine::Object* part = game->world().CreateObject(std::string(name) + "Part", group);
        part->transform().SetPosition({12, 1, z});
        part->AddComponent<engine::BoxCollider>()->size = {2, 2, 2};
        auto* info = part->AddComponent<BarrierInformation>();
        info->parentBarrier = group;
        info->neverDestroy = neverDestroy;
        return group;
    }
    // A pickup is a single object, with collider and item type together.
    engine::Object* Item(const char* name, float z, TypeItems type) {
        engine::Object* o = game->world().CreateObject(name);
        o->transform().SetPosition({12, 1, z});
        o->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        o->AddComponent<ItemInformation>()->typeItem = type;
        return o;
    }
};

TEST_F(ReviveClearing, ARevivesClearsTheTrackWithin78UnitsButKeepsGatesAndTunnelMarkersAndSendsThePursuerFar) {
    Play();
    CrashIntoOffer();
    // The reach is 100 x speedGame, here 78, so the test depends on this speed. The obstacle at 70
    // lies inside it and the one at 85 outside.
    ASSERT_FLOAT_EQ(Modules::speedGame, 0.78f);
    engine::Object* near = Barrier("Near", 70, false);
    // Well within reach at 20, so only neverDestroy can save it.
    engine::Object* kept = Barrier("Kept", 20, true);
    engine::Object* far = Barrier("Far", 85, false);
    engine::Object* coin = Item("Coin", 30, TypeItems::coin);
    // Gate and tunnel markers stand at the same distance as the coin, so it is their type that
    // keeps them.
    engine::Object* gate = Item("Gate", 30, TypeItems::nextGate);
    engine::Object* start = Item("TunnelStart", 30, TypeItems::startTunner);
    engine::Object* end = Item("TunnelEnd", 30, TypeItems::endTunner);
    Offer().ButtonSaveMeClick();
    EXPECT_FALSE(near->ActiveSelf());
    EXPECT_FALSE(near->GetComponent<BarrierController>()->startNow);
    EXPECT_TRUE(kept->ActiveSelf());
    EXPECT_TRUE(far->ActiveSelf()) << "beyond 100 x 0.78";
    EXPECT_FALSE(coin->ActiveSelf());
    for (engine::Object* o : {gate, start, end}) EXPECT_TRUE(o->ActiveSelf()) << o->name;
    EXPECT_EQ(Modules::distanceEnemy, 2);
    EXPECT_EQ(Hero().Status(), StatusHero::run);
}

TEST_F(Revive, ARevivesEndsThePowerUpsAndTheMultipliersPowerUpPart) {
    Play();
    // The multiplier starts at 6 with numberXpoint at 3, and must come out of the revive as 3.
    Modules::xPointPlayer = 6;
    Modules::numberXpoint = 3;
    Modules::useXPoint = Modules::useMagnet = Modules::usePower = true;
    CrashIntoOffer();
    // Set after the crash and just before paying, so the 1 expected below has to come from the
    // revive.
    Modules::speedAddMoreUse = 0;
    Offer().ButtonSaveMeClick();
    EXPECT_EQ(Modules::xPointPlayer, 3);
    EXPECT_FALSE(Modules::useXPoint || Modules::useMagnet || Modules::usePower);
    EXPECT_FLOAT_EQ(Modules::speedAddMoreUse, 1);
}

}  // namespace
}  // namespace trombel::test
