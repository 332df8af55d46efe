/*
 * Checks that a run pauses itself when the window loses focus or is minimised, and stays paused
 * until the player resumes. Away changes the screen's flags and runs a frame, and the tests then
 * read the dialog, the resume count and the time scale.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/message_pause_game.h"
#include "pause_fixture.h"

namespace trombel {
namespace {

class FocusLossTest : public test::RunFixture {
protected:
    // The flags alone do nothing until a frame has run, so one follows at once.
    void Away(bool focus, bool visible) {
        game->world().screen().hasFocus = focus;
        game->world().screen().visible = visible;
        game->Frames(1);
    }
    bool PauseOpen() { return Page().mesPauseGame->ActiveInHierarchy(); }
    engine::Object* CountTime() { return Page().mesCountTime.get(); }
};

TEST_F(FocusLossTest, LosingFocusOrMinimisingInARunOpensThePauseDialogAndStopsTheClock) {
    struct Case {
        const char* what;
        bool focus, visible;
    };
    for (Case c : {Case{"focus lost", false, true}, Case{"minimised", false, false}}) {
        SCOPED_TRACE(c.what);
        Play();
        Away(c.focus, c.visible);
        ASSERT_TRUE(PauseOpen());
        EXPECT_EQ(TimeScale(), 0);
        // This clock follows the time scale, so it must read exactly the same after two more
        // seconds of frames.
        double clock = game->world().time().time;
        game->Seconds(1);
        Away(true, true);
        game->Seconds(1);
        EXPECT_TRUE(PauseOpen()) << "the player comes back to the dialog";
        EXPECT_EQ(game->world().time().time, clock);
        EXPECT_EQ(Modules::statusGame, StatusGame::play);
        // Back to the home page, from where Play can start the second case in the same scene.
        Page().mesPauseGame->GetComponent<MessagePauseGame>()->ButtonHomeClick();
        game->Frames(1);
    }
}

TEST_F(FocusLossTest, OnTheHomePageNothingChanges) {
    Away(false, false);
    game->Seconds(1);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_TRUE(Page().CheckNoMessageShow());
    // Focus is back before the run begins, so a loss remembered from the home page is all that
    // could open the dialog.
    Away(true, true);
    Play();
    EXPECT_FALSE(PauseOpen()) << "an old focus loss does not pause a later run";
}

TEST_F(FocusLossTest, LeavingDuringTheResumeCountPausesAgain) {
    Play();
    Page().ButtonPauseGameClick();
    game->Frames(30);
    Page().mesPauseGame->GetComponent<MessagePauseGame>()->ButtonCloseClick();
    // Stops partway through the resume count, with the clock not yet running again.
    game->Seconds(1);
    ASSERT_TRUE(CountTime()->ActiveSelf());
    Away(false, true);
    game->Frames(30);
    EXPECT_TRUE(PauseOpen());
    EXPECT_FALSE(CountTime()->ActiveSelf());
    EXPECT_EQ(TimeScale(), 0);
    // Long enough for the abandoned count to have run out, had it still been going.
    game->Seconds(3);
    EXPECT_EQ(TimeScale(), 0) << "the abandoned count does not restart the clock";
    Away(true, true);
    Page().mesPauseGame->GetComponent<MessagePauseGame>()->ButtonCloseClick();
    // The new count starts from its beginning and is over within 3.5 s.
    game->Seconds(3.5f);
    EXPECT_EQ(TimeScale(), 1);
    EXPECT_FALSE(PauseOpen());
}

}  // namespace
}  // namespace trombel
