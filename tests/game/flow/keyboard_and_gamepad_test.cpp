// The whole game without a pointer: the keyboard's Enter, Space and arrows, and a gamepad's events as SDL
// reports them, on the real MainGame.
#include <gtest/gtest.h>

#include "engine/input/sdl_input_mapper.h"
#include "engine/ui/ui_system.h"
#include "game/core/modules.h"
#include "pause_fixture.h"

namespace trombel {
namespace {

// Feeds SDL events to a mapper of its own and reads the results from the running game; the game,
// the page and the time scale come from the RunFixture base.
class KeysAndPadTest : public test::RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        mapper.SetSizes(1080, 1920, 1080, 1920);
    }
    // Names the object with keyboard focus. A focused object called "Value" answers with its
    // parent's name, so a focused Value under RowMusic reads as "RowMusic". With no focus the
    // result is empty.
    std::string Focused() {
        engine::Object* o = game->world().GetSystem<engine::UiSystem>()->KeyboardFocus();
        return o ? (o->Parent() && o->name == "Value" ? o->Parent()->name : o->name) : "";
    }
    // A gamepad button pressed for one frame, through the same mapping as the window's.
    void Pad(SDL_GameControllerButton button) {
        // Send runs a frame for each event, so one call advances the game by two frames and leaves
        // the button released for the next press.
        for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.cbutton.button = static_cast<Uint8>(button);
            e.cbutton.state = type == SDL_CONTROLLERBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            Send(e);
        }
    }
    // Sends one axis position and nothing after it, so the stick stays pushed until a test sends 0
    // itself.
    void Stick(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        Send(e);
    }
    // The event arrives with the next frame's input.
    void Send(const SDL_Event& e) {
        // The lambda keeps a copy of the event, because the caller's event is a local. Frames(1)
        // then runs the frame that takes it.
        game->backend().Schedule(0, [this, e](engine::World& w) { mapper.Handle(e, w.input(), w.screen()); });
        game->Frames(1);
    }
    // Not a plain getter: half a second passes first, so that a lane change has ended and x can be
    // compared exactly.
    float HeroX() {
        game->Seconds(0.5f);
        return Modules::mainCharacter->transform().Position().x;
    }

    engine::SdlInputMapper mapper;
};

TEST_F(KeysAndPadTest, EnterOrSpaceOnTheHomePageStartsARun) {
    for (engine::Key key : {engine::Key::enter, engine::Key::space}) {
        game->Key(key);
        EXPECT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
        // Without the reset the status would still be play, and the wait for the second key would
        // succeed at once.
        Page().ResetGame();
        game->Frames(1);
    }
}

TEST_F(KeysAndPadTest, ArrowsWalkTheSettingsInTheirOrderAndEnterPressesTheFocusedOne) {
    Page().ButtonSettingClick();
    game->Seconds(1);
    std::vector<std::string> walk;
    // Nine downs lead from ButClose to KeyDown, left reaches KeyUp, down the quit button, right
    // stays there, and two ups go back over KeyDown to RowCurved.
    for (engine::Key k : {engine::Key::down, engine::Key::down, engine::Key::down, engine::Key::down,
                          engine::Key::down, engine::Key::down, engine::Key::down, engine::Key::down,
                          engine::Key::down, engine::Key::left, engine::Key::down, engine::Key::right,
                          engine::Key::up, engine::Key::up}) {
        game->Key(k);
        // Recorded after each key, so a key that moves nothing shows as a repeated name.
        walk.push_back(Focused());
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"ButClose", "RowLanguage", "RowMusic", "RowSound", "RowEffects",
                                              "Slider", "RowCompetitor", "RowCurved", "KeyDown", "KeyUp",
                                              "ButQuitGame", "ButQuitGame", "KeyDown", "RowCurved"}))
        << "the sky row cannot be changed and is passed over; nothing lies right of the quit button";
    // The walk ends on RowCurved, so Enter has to change this value. It is read first because the
    // test does not fix where it starts.
    int curved = Modules::curvedWorld;
    game->Key(engine::Key::enter);
    EXPECT_NE(Modules::curvedWorld, curved);
    EXPECT_TRUE(Page().mesSetting->ActiveInHierarchy());
    EXPECT_EQ(Modules::statusGame, StatusGame::menu) << "Enter on a focused button does not also start a run";
}

TEST_F(KeysAndPadTest, APadSteersTheRunnerAndPressesTheDialogsButtons) {
    Pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5)) << "A starts a run";
    game->Seconds(1);
    Pad(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_EQ(HeroX(), -5);
    // Both values lie on the same side. If each counted as a swipe, the runner would pass from -5
    // through 0 to the next lane.
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 20000);
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(HeroX(), 0) << "one push of the stick is one swipe";
    int skis = Modules::totalSkis;
    // The same button started the run above and presses the focused button below; in play it
    // spends one board.
    Pad(SDL_CONTROLLER_BUTTON_A);
    game->Frames(2);
    EXPECT_EQ(Modules::totalSkis, skis - 1) << "A is the double tap";
    Pad(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(Page().mesPauseGame->ActiveInHierarchy());
    EXPECT_EQ(TimeScale(), 0);
    // Frames still pass at time scale 0, which gives the dialog 30 of them before the first
    // direction press.
    game->Frames(30);
    Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_NE(Focused(), "");
    std::string focused = Focused();
    // Walk to the home button and press it.
    for (int i = 0; i < 4 && Focused() != "ButHome"; ++i) Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(Focused(), "ButHome") << "from " << focused;
    Pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_EQ(TimeScale(), 1);
}

TEST_F(KeysAndPadTest, EnterOrThePadsXUsesTheTopBoostInARun) {
    // One boost for each input: Enter takes the count from 2 to 1 and X from 1 to 0. The Enter
    // that starts the run must spend none, or the first check would fail.
    Modules::totalScoreBooster = 2;
    game->Key(engine::Key::enter);
    ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    game->Seconds(0.5f);
    game->Key(engine::Key::enter);
    EXPECT_EQ(Modules::totalScoreBooster, 1);
    Pad(SDL_CONTROLLER_BUTTON_X);
    EXPECT_EQ(Modules::totalScoreBooster, 0);
}

}  // namespace
}  // namespace trombel
