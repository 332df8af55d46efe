/*
 * Plays the main scene with simulated touches and keys and checks what the input does to the
 * runner, the hoverboard, the HUD corners and the tutorial. The fixture taps from the home page
 * into a run, and each test then moves one finger and reads the result from dumped fields, sounds
 * or screen rectangles. Much of the tested state lives in the Modules globals, so a test that
 * changes one has to see it put back, in TearDown or in its own last lines. A derived fixture runs
 * the same start with the guide switched on.
 */
#include <gtest/gtest.h>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/ui/rect_transform.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"
#include "game/runner/hero_controller.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"
#include "support/text_fit.h"
#include "touch_finger.h"

namespace trombel {
namespace {

// A run on the real scene, in play, with a finger on the play area.
class PageMainTouchTest : public ::testing::Test {
protected:
    // The harness is a member, so the scene is already built when this runs. The store, the guide
    // flag and the board stock are set after that but before the tap that starts the run.
    void SetUp() override {
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        Modules::gameGuide = guide;
        Modules::totalSkis = 5;
        game.Tap(540, 960);
        ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 5));
        // The pixel thresholds in the tests hold for this width only: 1080 / 480 gives 2.25 screen
        // pixels for one reference pixel.
        ASSERT_EQ(game.world().screen().width, 1080);
    }
    // Runs before the members are destroyed, so the default store is changed while the profile
    // directory it was opened in still exists.
    void TearDown() override {
        Modules::gameGuide = "YES";
        Modules::valueSensitivity = 60;
        // Each write to valueSensitivity in these tests is followed by this call, before any
        // threshold is used or read.
        Modules::UpdateValueSensitivity();
        engine::KeyValueStore::UseDefault(nullptr);
    }
    PageMainGame& Page() { return *game.Find("CameraRig/Main Camera")->GetComponent<PageMainGame>(); }
    HeroController& Hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }
    // The lane the runner is heading for. Hero().NumberLane() is the lane already reached, so the
    // two differ while a move is under way.
    int LaneHeading() { return test::Dump(Hero())["numberLaneNew"].get<int>(); }
    std::string OldSwipe() { return test::Dump(Page())["oldSwipe"].get<std::string>(); }
    // Judged by the sound effect, not by Modules::useSkis, so a test that asks twice must stop the
    // audio sources in between.
    bool RidesBoard() { return test::EffectPlaying(Modules::audioUpSkis); }

    // A member and not a constant, so that a derived constructor can change it before SetUp copies
    // it into Modules.
    std::string guide = "NO";
    // The order of declaration matters: finger is built from game and must follow it, and profile
    // comes first so that it is destroyed after both.
    test::TempDir profile;
    test::GameHarness game;
    test::TouchFinger finger{game};
    const engine::Vec2 centre{540, 960};
};

// The first move lands exactly on the threshold and must do nothing, which makes the comparison a
// strict one. The second is given one pixel more and must fire.
TEST_F(PageMainTouchTest, AHorizontalSwipeFiresJustPastTheThresholdOfItsSensitivity) {
    struct Case {
        int sensitivity;
        float thresholdPixels;  // reference pixels × 1080 / 480
    };
    // The base is 50 reference pixels, 112.5 on screen at sensitivity 50. Sensitivity 60 takes off
    // 2, so 48 x 2.25 = 108; 0 adds 10, so 60 x 2.25 = 135; 100 takes off 10, so 40 x 2.25 = 90.
    const Case cases[] = {{60, 108}, {0, 135}, {50, 112.5f}, {100, 90}};
    for (const Case& c : cases) {
        Modules::valueSensitivity = c.sensitivity;
        Modules::UpdateValueSensitivity();
        finger.Down(centre);
        finger.Move(-c.thresholdPixels, 0);
        EXPECT_EQ(LaneHeading(), Hero().NumberLane()) << c.sensitivity << ": not yet";
        finger.Move(-c.thresholdPixels - 1, 0);
        EXPECT_EQ(OldSwipe(), "left") << c.sensitivity;
        // Read straight after the swipe, while the runner is still in the old lane, so the heading
        // is one less than the lane reached.
        EXPECT_EQ(LaneHeading(), Hero().NumberLane() - 1) << c.sensitivity << ": moves left";
        finger.Up();
        // Drops the lane change just begun, because the next case first expects heading and lane
        // to be equal.
        Hero().ReStart();
    }
}

TEST_F(PageMainTouchTest, SensitivityShiftsBothThresholdsByUpToTenReferencePixels) {
    // The shift is (50 - sensitivity) / 5: 60 gives -2, 35 gives 3, and the ends of the scale give
    // 10 and -10.
    const std::pair<int, float> cases[] = {{0, 10}, {50, 0}, {100, -10}, {60, -2}, {35, 3}};
    PageMainGame& page = Page();
    for (auto [sensitivity, shift] : cases) {
        Modules::valueSensitivity = sensitivity;
        Modules::UpdateValueSensitivity();
        EXPECT_FLOAT_EQ(page.minSwipeDistX, page.originSwipeDistX + shift) << sensitivity;
        EXPECT_FLOAT_EQ(page.minSwipeDistY, page.originSwipeDistY + shift) << sensitivity;
    }
}

// With equal travel on both axes the vertical one wins, and a positive y is up. The 200 pixels
// also exceed the horizontal threshold, so a tie decided the other way would show up as a lane
// change.
TEST_F(PageMainTouchTest, EqualTravelBothWaysIsVertical) {
    const std::pair<float, const char*> cases[] = {{200, "up"}, {-200, "down"}};
    for (auto [travel, direction] : cases) {
        finger.Down(centre);
        finger.Move(travel, travel);
        EXPECT_EQ(OldSwipe(), direction);
        EXPECT_EQ(LaneHeading(), 0) << "no lane change";
        finger.Up();
        EXPECT_EQ(OldSwipe(), "");
    }
}

TEST_F(PageMainTouchTest, OneTouchYieldsOneGesture) {
    finger.Down(centre);
    // 150 pixels is past the 108 that the default sensitivity of 60 asks for, so this move uses up
    // the touch. The longer moves that follow, one of them in the opposite direction and one
    // upward, must change nothing until the finger is lifted.
    finger.Move(-150, 0);
    game.Seconds(1);
    finger.Move(-400, 0);
    finger.Move(400, 0);
    finger.Move(0, 400);
    EXPECT_FALSE(test::Dump(Page())["firstSwipe"].get<bool>());
    EXPECT_EQ(OldSwipe(), "left");
    finger.Up();
    // Gives the lane move time to finish, so that the lane reached and the heading can both be
    // compared with -1.
    game.Seconds(1);
    EXPECT_EQ(Hero().NumberLane(), -1);
    EXPECT_EQ(LaneHeading(), -1);

    finger.Down(centre);
    finger.Move(150, 0);
    EXPECT_EQ(LaneHeading(), 0) << "a new press swipes again";
}

TEST_F(PageMainTouchTest, TwoCloseTapsWithinAQuarterSecondRideTheBoard) {
    struct Case {
        int framesApart;  // press to press
        float offsetPixels;
        bool rides;
    };
    // 10 reference pixels are 22.5 screen pixels here.
    const Case cases[] = {{12, 0, true}, {12, 20, true}, {18, 0, false}, {12, 30, false}};
    for (const Case& c : cases) {
        finger.Tap(centre);
        // A tap itself takes two frames, press and release, so waiting 12 - 2 = 10 more puts the
        // two presses 12 frames apart.
        game.Frames(c.framesApart - 2);
        finger.Tap({centre.x + c.offsetPixels, centre.y});
        EXPECT_EQ(RidesBoard(), c.rides) << c.framesApart << " frames, " << c.offsetPixels << " px";
        // RidesBoard listens for a sound, so one left playing here would make the next case look
        // like a ride.
        for (auto& player : Modules::audioSource) player->Stop();
        // A board in use refuses the next one; each case starts on foot.
        if (Modules::useSkis) Hero().RemoveSkisItem(false);
        // Longer than the quarter second, so the last tap of this case cannot pair with the first
        // tap of the next.
        game.Seconds(0.5f);
    }
}

// Only touches that end without swiping are taps: quick swipes from one spot, or a tap and a swipe,
// must never spend a hoverboard.
TEST_F(PageMainTouchTest, SwipesFromOneSpotAreNoDoubleTap) {
    struct Case {
        const char* name;
        float firstDx, secondDx;  // 0: the touch is a tap
    };
    // Both presses fall on the same spot and close together in time, so the swipe is all that
    // tells these pairs from a double tap.
    const Case cases[] = {
        {"two swipes", -150, 150}, {"a swipe, then a tap", -150, 0}, {"a tap, then a swipe", 0, -150}};
    for (const Case& c : cases) {
        finger.Down(centre);  // 0.1 s from press to press: 6 frames
        if (c.firstDx != 0) finger.Move(c.firstDx, 0);
        finger.Up();
        // Press, move and release take a frame each. A swipe uses 3 and waits 3, a tap uses 2 and
        // waits 4, and both come to 6 frames.
        game.Frames(c.firstDx != 0 ? 3 : 4);
        finger.Down(centre);
        if (c.secondDx != 0) finger.Move(c.secondDx, 0);
        finger.Up();
        EXPECT_FALSE(Modules::useSkis) << c.name;
        EXPECT_EQ(Modules::totalSkis, 5) << c.name;
        game.Seconds(0.5f);
    }
}

// Three taps follow each other without a pause. If the second could also open a new pair, the
// third would complete it and sound the board again.
TEST_F(PageMainTouchTest, ATapAfterADoubleTapStartsAfresh) {
    finger.Tap(centre);
    finger.Tap(centre);
    ASSERT_TRUE(RidesBoard());
    // Silences the first ride, which would otherwise still be heard by the check after the third
    // tap.
    for (auto& player : Modules::audioSource) player->Stop();
    finger.Tap(centre);
    EXPECT_FALSE(RidesBoard()) << "the pair was used up";
}

TEST_F(PageMainTouchTest, PausingCancelsASwipeInProgress) {
    finger.Down(centre);
    // One frame with the clock stopped is enough to drop the touch. The finger stays down
    // throughout, so the 300 pixel move after the pause belongs to the old press and must not
    // count as a swipe.
    game.world().time().timeScale = 0;
    game.Frames(1);
    game.world().time().timeScale = 1;
    finger.Move(-300, 0);
    EXPECT_EQ(LaneHeading(), 0);
    EXPECT_EQ(OldSwipe(), "");
}

TEST_F(PageMainTouchTest, TheDesktopKeysTakeTheSwipesWay) {
    game.Key(engine::Key::left);
    EXPECT_EQ(LaneHeading(), -1);
    EXPECT_TRUE(test::EffectPlaying(Modules::audioSwipeMove));
    // Pressed while the move to the left is still under way. It has to wait its turn and then
    // bring the runner from lane -1 back to 0.
    game.Key(engine::Key::right);
    game.Seconds(1);
    EXPECT_EQ(Hero().NumberLane(), 0) << "the key during the move was queued, as a swipe is";
    game.Key(engine::Key::space);
    EXPECT_TRUE(RidesBoard());
    EXPECT_EQ(OldSwipe(), "");
}

// A landscape window (a monitor in fullscreen) shows the whole canvas in a column, but the run's HUD
// stands at the window's own corners, as the home page's corner buttons do, not in that column.
TEST_F(PageMainTouchTest, AWideWindowPutsTheHudAndTheHomeCornersAtTheWindowsCorners) {
    game.world().screen().width = 1920;
    game.world().screen().height = 1080;
    // The new window size takes effect on the layout only when a frame has run.
    game.Frames(1);
    auto bounds = [&](const char* path) {
        return game.Find(path)->GetComponent<engine::RectTransform>()->ScreenBounds();
    };
    const engine::UiRect pause = bounds("ContainMainGame/Canvas/UIPlay/ButPause");
    const engine::UiRect score = bounds("ContainMainGame/Canvas/UIPlay/ScorePlate");
    // Both sides allow a margin of 40 pixels: the left edge of the button below 40, the right edge
    // of the score above 1920 - 40 = 1880. The extra 0.01 in the upper limit is for float
    // rounding.
    EXPECT_LT(pause.x, 40) << "the pause button is at the window's left edge";
    EXPECT_GT(score.x + score.width, 1880) << "the score is at the window's right edge";
    EXPECT_LE(score.x + score.width, 1920.01f);
    // Leaves the run for the home page, whose settings button is measured next.
    Page().ResetGame();
    game.Frames(1);
    const engine::UiRect settings = bounds("ContainMainGame/Canvas/UIMenu/ButSetting");
    EXPECT_GT(settings.x + settings.width, 1880);
    EXPECT_LE(settings.x + settings.width, 1920.01f);
}

class PageMainTouchGuideTest : public PageMainTouchTest {
protected:
    // The constructor runs before SetUp, so the inherited SetUp already sees the guide switched
    // on.
    PageMainTouchGuideTest() { guide = "YES"; }
    std::string GuideText() {
        return Modules::panelGameGuide->FindChild("TextGuide")->GetComponent<engine::UiText>()->text;
    }
};

// The first step waits for a left swipe. A right swipe is still obeyed by the runner, but step and
// text must stay as they are until a left arrives.
TEST_F(PageMainTouchGuideTest, ARightSwipeAtTheFirstStepMovesTheRunnerButNotTheGuide) {
    finger.Down(centre);
    finger.Move(200, 0);
    finger.Up();
    EXPECT_EQ(LaneHeading(), 1);
    EXPECT_EQ(Modules::stepGuide, 0);
    EXPECT_EQ(GuideText(), AllLanguages::playSwipeLeft[Modules::indexLanguage]);

    // Lets the move to the right finish before the key is pressed.
    game.Seconds(1);
    game.Key(engine::Key::left);
    EXPECT_EQ(Modules::stepGuide, 1) << "the key's left is the lesson's left";
    EXPECT_EQ(GuideText(), AllLanguages::playSwipeRight[Modules::indexLanguage]);
}

// Each of the tutorial's texts fits its panel at the panel's one size in every language, beside the
// head-start icon rather than under it.
TEST_F(PageMainTouchGuideTest, EveryGuideTextFitsItsPanelInEveryLanguage) {
    const AllLanguages::Texts* texts[] = {&AllLanguages::playSwipeLeft,     &AllLanguages::playSwipeRight,
                                          &AllLanguages::playSwipeUp,       &AllLanguages::playSwipeDown,
                                          &AllLanguages::playUseHoverboard, &AllLanguages::playUseHoverbike,
                                          &AllLanguages::playBeginMove};
    engine::Object* text = Modules::panelGameGuide->FindChild("TextGuide");
    engine::Object* icon = Modules::panelGameGuide->FindChild("IconItemBuy");
    ASSERT_TRUE(Modules::panelGameGuide->ActiveInHierarchy());
    for (int language = 0; language < AllLanguages::languageCount; ++language) {
        Modules::indexLanguage = language;
        Page().ChangeAllLanguage();
        for (const AllLanguages::Texts* shown : texts) {
            // The text is written straight into the label, so every one can be measured without
            // playing through the lesson. The frame after it lets the layout follow.
            text->GetComponent<engine::UiText>()->text = (*shown)[language];
            game.Frames(1);
            for (const std::string& bad : test::TextsThatDoNotFit(game.world(), *Modules::panelGameGuide))
                ADD_FAILURE() << AllLanguages::listLangShort[language] << ": " << bad;
            engine::UiRect words = text->GetComponent<engine::RectTransform>()->ScreenBounds();
            engine::UiRect picture = icon->GetComponent<engine::RectTransform>()->ScreenBounds();
            // The two rectangles are apart horizontally when one ends before the other begins,
            // whichever of them is on the left.
            EXPECT_TRUE(picture.x + picture.width <= words.x || words.x + words.width <= picture.x)
                << "the icon lies beside the text";
        }
    }
    // The language is a global that TearDown does not restore, so the test has to put it back
    // itself.
    Modules::indexLanguage = 0;
    Page().ChangeAllLanguage();
}

}  // namespace
}  // namespace trombel
