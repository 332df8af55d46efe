/*
 * Checks that stock collected during a run is saved at pickup and survives a restart. Items are
 * laid on the runner and eaten by contact, then the game is destroyed and the profile loaded again
 * without a closing save. The counters are static and outlive the game object, so Restart
 * overwrites them first; otherwise old values in memory could pass for loaded ones.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/core/modules.h"
#include "game/flow/message_save_me.h"
#include "game/runner/hero_controller.h"
#include "game/track/item_information.h"
#include "support/game_harness.h"
#include "support/profile_folder.h"

namespace trombel {
namespace {

// A run on a fresh installation's profile: 0 keys, 5 boards, 3 head starts, 0 boosters, no boxes.
class HeroItemsSavedTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The flag is set before the game is built, so the harness starts with the guide already
        // off.
        Modules::gameGuide = "NO";
        game = std::make_unique<test::GameHarness>();
        game->Tap(540, 960);
        ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
        game->Seconds(0.5f);
    }
    void TearDown() override {
        game.reset();
        Modules::gameGuide = "YES";
    }
    // A real pickup of the template laid on the runner, eaten by its contact.
    void PickUp(const char* name) {
        engine::Object* o = game->world().Instantiate(*game->world().Template(name));
        // The item is started forty units ahead and gets two frames there, so the contact begins
        // only when it is moved onto the runner.
        o->transform().SetPosition({0, 0, 40});
        o->SetActive(true);
        o->GetComponent<ItemInformation>()->CallStart();
        game->Frames(2);
        o->transform().SetPosition(Modules::mainCharacter->transform().Position());
        game->Frames(3);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_FALSE(o->ActiveSelf()) << name << " was not eaten";
    }
    // The program ends without any further save, and starts again on the same folder.
    void Restart() {
        game.reset();
        // The tests expect no counter to be -1, so a value that is not loaded shows up. This has
        // to come before the profile restart, which fills the counters in.
        Modules::totalKey = Modules::totalSkis = Modules::totalHeadStart = Modules::totalScoreBooster = -1;
        Modules::totalMysteryBox = -1;
        profile.Restart();
    }

    test::ProfileFolder profile;
    std::unique_ptr<test::GameHarness> game;
};

TEST_F(HeroItemsSavedTest, StockPickedUpInARunIsThereAfterARestart) {
    for (const char* name : {"items/pickup_key", "items/pickup_key", "items/pickup_hoverboard",
                             "items/pickup_head_start", "items/pickup_score_booster", "items/pickup_mystery_box"})
        PickUp(name);
    Restart();
    // Two keys on top of 0 give 2, and one board on top of 5 gives 6.
    EXPECT_EQ(Modules::totalKey, 2);
    EXPECT_EQ(Modules::totalSkis, 6);
    EXPECT_EQ(Modules::totalHeadStart, 4);
    EXPECT_EQ(Modules::totalScoreBooster, 1);
    EXPECT_EQ(Modules::totalMysteryBox, 1);
}

TEST_F(HeroItemsSavedTest, BoxesCollectedInARunWaitThroughItsEndTheNextRunAndARestart) {
    Modules::bonusFirst = 1;  // no welcome gift in between
    PickUp("items/pickup_mystery_box");
    PickUp("items/pickup_mystery_box");
    // A frontal crash brings up the save-me offer, and a click outside its panel declines it,
    // which ends the run.
    Modules::mainCharacter->GetComponent<HeroController>()->ColliderWithBarrier(TypeFalling::front);
    auto* offer = Modules::mesSaveMeBox->GetComponent<MessageSaveMe>();
    ASSERT_TRUE(game->Until([offer] { return offer->mesShow; }, 3));
    offer->PanelOutsideClick();
    ASSERT_TRUE(game->Find("ContainOpenBox")->ActiveInHierarchy()) << "the run has ended on the box page";
    // The reset takes effect within the call, so the status can be checked with no frame in
    // between.
    game->Find("CameraRig/Main Camera")->SendMessage("ResetGame");
    ASSERT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_EQ(Modules::totalMysteryBox, 2) << "the next run's reset keeps them";
    Restart();
    EXPECT_EQ(Modules::totalMysteryBox, 2);
}

}  // namespace
}  // namespace trombel
