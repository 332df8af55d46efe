/*
 * Checks pausing a run, the countdown that resumes it and the way out to the home page. Each test
 * begins in play, opens the pause dialog through the page or the back key, then closes it or goes
 * home. A pause sets the time scale to 0 and leaves the status at play, while the harness keeps
 * running frames, so the dialog and the countdown still move. Results are read from the page's
 * dialog objects, the world's clock and the scores and coins held in Modules.
 */
#include <gtest/gtest.h>

#include "engine/render/particle_system.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/message_pause_game.h"
#include "game/localization/all_languages.h"
#include "game/runner/hero_controller.h"
#include "game/persistence/profile_codec.h"
#include "game/persistence/save_load_data.h"
#include "pause_fixture.h"

namespace trombel {
namespace {

// Play() follows the base set-up, so a test body starts inside a run and has to pause it itself.
class PauseTest : public test::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Play();
    }
    MessagePauseGame& Pause() { return *Page().mesPauseGame->GetComponent<MessagePauseGame>(); }
    engine::Object* CountTime() { return Page().mesCountTime.get(); }
    // The number on the countdown, or empty when none is shown.
    std::string Count() {
        // Visibility is asked first, so a count left under a hidden countdown reads as empty, as
        // does a shown countdown that has no count yet.
        if (!CountTime()->ActiveInHierarchy()) return "";
        engine::Object* effect = CountTime()->FindChild("CountEffect");
        return effect ? effect->GetComponent<engine::UiText>()->text : "";
    }
    std::string Caption(const char* path) {
        // The path starts below the panel: "ButHome/Text" finds the label of the home button.
        return game->Find(std::string("DialogCanvas/MesPauseGame/Panel/") + path)->GetComponent<engine::UiText>()->text;
    }
};

TEST_F(PauseTest, PausingStopsTheGameClockButTheRunStaysInPlay) {
    Page().ButtonPauseGameClick();
    // Both values are taken after the pause began, so movement during the following second would
    // show as a difference.
    double clock = game->world().time().time;
    engine::Vec3 runner = Modules::mainCharacter->transform().Position();
    game->Seconds(1);
    EXPECT_EQ(TimeScale(), 0);
    // Being paused is not a status of its own. Code that must tell a pause from a running game has
    // to look at the time scale or at the open dialogs.
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    EXPECT_EQ(game->world().time().time, clock);
    EXPECT_EQ(Modules::mainCharacter->transform().Position().y, runner.y);
    EXPECT_TRUE(Page().mesPauseGame->ActiveInHierarchy());
    EXPECT_FALSE(Page().CheckNoMessageShow());
    EXPECT_EQ(Caption("Title"), AllLanguages::playSetting[Modules::indexLanguage]);
    EXPECT_EQ(Caption("ButHome/Text"), AllLanguages::playGoHome[Modules::indexLanguage]);
    EXPECT_FALSE(game->Find("DialogCanvas/MesPauseGame/Panel/ButShareVideo")->GetComponent<engine::Button>()->interactable);
}

TEST_F(PauseTest, ResumingCountsThreeTwoOneOnUnscaledTimeBeforeTheClockRunsAgain) {
    Page().ButtonPauseGameClick();
    game->Frames(30);
    Pause().ButtonCloseClick();
    // The second press arrives while the dialog is still closing and must not start a second
    // countdown; the child count below would then exceed 2.
    Pause().ButtonCloseClick();
    game->Frames(1);
    EXPECT_EQ(Count(), "") << "no count over the closing dialog";
    ASSERT_TRUE(game->Until([this] { return Count() == "3"; }, 1));
    game->Frames(1);
    EXPECT_FALSE(Page().mesPauseGame->ActiveSelf()) << "the dialog closed before the count began";
    EXPECT_EQ(CountTime()->ChildCount(), 2u) << "the caption and one count, however often resume is hit";
    EXPECT_EQ(CountTime()->FindChild("TextStartIn")->GetComponent<engine::UiText>()->text,
              AllLanguages::playStartIn[Modules::indexLanguage]);
    // Taken while the count runs, as the reference for showing that the clock stood still until
    // the end.
    double clock = game->world().time().time;
    // The loop starts one frame after "3" appeared, so each reading falls early in its own second.
    // After the third second the time scale is back at 1.
    for (const char* shown : {"3", "2", "1"}) {
        EXPECT_EQ(Count(), shown);
        EXPECT_EQ(TimeScale(), 0) << shown;
        game->Seconds(1);
    }
    EXPECT_EQ(game->world().time().time, clock) << "no game time passed during the count";
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(CountTime()->ActiveSelf());
    // These frames let the count object go, which takes the children from 2 to 1, and let the
    // clock advance past the reference.
    game->Frames(2);
    EXPECT_EQ(CountTime()->ChildCount(), 1u) << "the count is gone";
    EXPECT_GT(game->world().time().time, clock);
    EXPECT_TRUE(Page().CheckNoMessageShow());
}

TEST_F(PauseTest, TheBackKeyPausesAndThenResumes) {
    game->Key(engine::Key::escape);
    game->Frames(1);
    ASSERT_TRUE(Page().mesPauseGame->ActiveInHierarchy()) << "the key that opened it does not close it";
    EXPECT_FALSE(CountTime()->ActiveSelf());
    game->Key(engine::Key::escape);
    // Long enough for the dialog to close and the count to begin, yet short of the change to "2".
    game->Seconds(0.3f);
    EXPECT_EQ(Count(), "3");
    // Together with the 0.3 seconds above this makes 3.4, enough for the closing and three counts
    // of a second.
    game->Seconds(3.1f);
    EXPECT_EQ(TimeScale(), 1);
}

// The run's score, the best score stored before it and the best expected once the run is left.
struct HomeCase {
    float score, best, bestAfter;
};

TEST_F(PauseTest, HomeKeepsTheBetterScoreAddsTheCoinsAndReturnsToTheHomePage) {
    // A run of 500 replaces a best of 100, while a run of 50 leaves the 100 in place.
    for (HomeCase c : {HomeCase{500, 100, 500}, HomeCase{50, 100, 100}}) {
        SCOPED_TRACE(c.score);
        Modules::totalScore = c.best;
        Modules::SaveScore();
        // Set again in both passes, so the total is 10 + 7 = 17 each time and does not build on
        // the pass before.
        Modules::totalCoin = 10;
        Modules::scorePlayer = c.score;
        Modules::coinPlayer = 7;
        Page().ButtonPauseGameClick();
        game->Frames(10);
        Pause().ButtonHomeClick();
        EXPECT_EQ(TimeScale(), 1);
        EXPECT_EQ(Modules::totalScore, c.bestAfter);
        // The stored text is compared as well as the value in memory, so a best that was updated
        // but not saved fails here.
        EXPECT_EQ(SaveLoadData::LoadData("SaveScore", true), profile::EncodeCount(c.bestAfter));
        EXPECT_EQ(Modules::totalCoin, 17);
        EXPECT_EQ(SaveLoadData::LoadData("SaveCoin", true), profile::EncodeCount(17));
        EXPECT_EQ(Modules::coinPlayer, 0) << "the run's coins count once";
        EXPECT_EQ(Modules::statusGame, StatusGame::menu);
        EXPECT_FALSE(Page().mesPauseGame->ActiveSelf());
        EXPECT_TRUE(Page().containUIMenu->ActiveInHierarchy());
        // Starts a new run, because the next pass needs one to pause.
        Play();
    }
}

TEST_F(PauseTest, HomeDuringAJetpackFlightLeavesNoSpeedLinesOnTheHomePage) {
    auto* lines = Modules::parSpeedFly->GetComponentInChildren<engine::ParticleSystem>(true);
    Modules::mainCharacter->GetComponent<HeroController>()->RunFunctionItem(TypeItems::jetpack, 0, false);
    game->Frames(10);
    // Without live particles at this point, the empty checks after going home would prove nothing.
    ASSERT_FALSE(lines->Particles().empty()) << "the flight streams its lines";
    Page().ButtonPauseGameClick();
    game->Frames(10);
    Pause().ButtonHomeClick();
    game->Frames(1);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_TRUE(lines->Particles().empty());
    // Clearing the particles once is not enough: an emitter still running would fill the list
    // again within this second.
    game->Seconds(1);
    EXPECT_TRUE(lines->Particles().empty()) << "and none come after";
}

}  // namespace
}  // namespace trombel
