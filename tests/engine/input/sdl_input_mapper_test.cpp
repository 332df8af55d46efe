/*
 * Feeds hand-built SDL events to the input mapper and checks what they leave in the InputState and
 * Screen, and which WindowRequest comes back. The helpers fill in one SDL_Event and pass it
 * through Send, so the events of a test act on the same mapper, input and screen, and held state
 * carries over from one to the next. BeginFrame stands for the start of a frame: it drops edges
 * and gestures but keeps what is held. gtest builds a new fixture for each test, so nothing
 * carries over between tests.
 */
#include <gtest/gtest.h>

#include "engine/input/sdl_input_mapper.h"

namespace {

using engine::InputState;
using engine::Key;
using engine::KeyGesture;
using engine::Vec2;
using engine::WindowRequest;

// A 540 x 960 window on a screen of twice the pixel density: 1080 x 1920 drawable pixels.
class SdlInputMapperTest : public ::testing::Test {
protected:
    void SetUp() override { mapper.SetSizes(540, 960, 1080, 1920); }

    WindowRequest Send(const SDL_Event& e) { return mapper.Handle(e, input, screen); }
    // SDL_Event is a union, so the coordinates must go into the member that fits the type: motion
    // for moves, button for presses and releases. The button argument has no effect on a move.
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        Send(e);
    }
    // Hands back the mapper's answer, because window shortcuts are reported by the return value
    // and not through the input.
    WindowRequest KeyEvent(Uint32 type, SDL_Scancode code, Uint16 mod = 0, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.type = type;
        e.key.keysym.scancode = code;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat ? 1 : 0;
        return Send(e);
    }
    // SDL gives finger positions as fractions of the window with y growing downward, unlike the
    // mouse's window units.
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Send(e);
    }

    engine::SdlInputMapper mapper;
    InputState input;
    engine::Screen screen;
};

TEST_F(SdlInputMapperTest, PressDragReleaseGiveEdgesAndHeldInPixelsFromTheBottomLeft) {
    // The mouse speaks in window units from the top: x = 100 * 2 = 200, y = (960 - 900) * 2 = 120.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 900);
    EXPECT_TRUE(input.pointer.pressed);
    EXPECT_TRUE(input.pointer.down);
    EXPECT_EQ(input.pointer.position, Vec2(200, 120));

    input.BeginFrame();
    Mouse(SDL_MOUSEMOTION, 300, 500);
    EXPECT_FALSE(input.pointer.pressed);
    EXPECT_TRUE(input.pointer.down);  // held: every frame until the release
    EXPECT_EQ(input.pointer.position, Vec2(600, 920));

    input.BeginFrame();
    EXPECT_TRUE(input.pointer.down);
    // The release carries its own position, so the pointer ends at 310 * 2 = 620 and (960 - 480) *
    // 2 = 960, not where the last move left it.
    Mouse(SDL_MOUSEBUTTONUP, 310, 480);
    EXPECT_TRUE(input.pointer.released);
    EXPECT_FALSE(input.pointer.down);
    EXPECT_EQ(input.pointer.position, Vec2(620, 960));
}

TEST_F(SdlInputMapperTest, OtherMouseButtonsAndTouchEchoesDoNotPress) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT);
    SDL_Event echo{};
    echo.type = SDL_MOUSEBUTTONDOWN;
    echo.button.button = SDL_BUTTON_LEFT;
    // SDL also reports a touch as a left click; this id is all that tells the echo from a real
    // mouse.
    echo.button.which = SDL_TOUCH_MOUSEID;
    Send(echo);
    EXPECT_FALSE(input.pointer.down);
}

TEST_F(SdlInputMapperTest, TheFirstFingerDrivesThePointerAndOthersAreIgnored) {
    // Fractions of the drawable size, y flipped: 0.25 * 1080 = 270 and (1 - 0.75) * 1920 = 480.
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    EXPECT_TRUE(input.pointer.pressed);
    EXPECT_EQ(input.pointer.position, Vec2(270, 480));
    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
    Finger(SDL_FINGERMOTION, 8, 0.9f, 0.1f);
    EXPECT_EQ(input.pointer.position, Vec2(270, 480));
    // Lifting the second finger must not release the pointer that finger 7 still holds.
    Finger(SDL_FINGERUP, 8, 0.9f, 0.1f);
    EXPECT_TRUE(input.pointer.down);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    Finger(SDL_FINGERUP, 7, 0.5f, 0.5f);
    EXPECT_TRUE(input.pointer.released);
    EXPECT_EQ(input.pointer.position, Vec2(540, 960));
}

TEST_F(SdlInputMapperTest, ArrowsAndWasdByPositionSwipeAndSpaceDoubleTaps) {
    struct Case {
        SDL_Scancode code;
        KeyGesture gesture;
    } cases[] = {
        {SDL_SCANCODE_LEFT, KeyGesture::swipeLeft}, {SDL_SCANCODE_RIGHT, KeyGesture::swipeRight},
        {SDL_SCANCODE_UP, KeyGesture::swipeUp},     {SDL_SCANCODE_DOWN, KeyGesture::swipeDown},
        {SDL_SCANCODE_A, KeyGesture::swipeLeft},    {SDL_SCANCODE_D, KeyGesture::swipeRight},
        {SDL_SCANCODE_W, KeyGesture::swipeUp},      {SDL_SCANCODE_S, KeyGesture::swipeDown},
        {SDL_SCANCODE_SPACE, KeyGesture::doubleTap},
    };
    for (auto& c : cases) {
        // Clears the gesture of the previous case, so the count of exactly one below belongs to
        // this key.
        input.BeginFrame();
        KeyEvent(SDL_KEYDOWN, c.code);
        ASSERT_EQ(input.gestures.size(), 1u) << SDL_GetScancodeName(c.code);
        EXPECT_EQ(input.gestures[0], c.gesture) << SDL_GetScancodeName(c.code);
        // Holding the key repeats no gesture.
        input.BeginFrame();
        KeyEvent(SDL_KEYDOWN, c.code, 0, true);
        EXPECT_TRUE(input.gestures.empty()) << SDL_GetScancodeName(c.code);
        KeyEvent(SDL_KEYUP, c.code);
    }
}

TEST_F(SdlInputMapperTest, EscapeBackAndDeleteAreKeys) {
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(input.KeyPressed(Key::escape));
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_DELETE);
    EXPECT_TRUE(input.KeyPressed(Key::deleteKey));
    input.BeginFrame();
    KeyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(input.KeyReleased(Key::escape));
    // The press of escape was cleared by BeginFrame above, so the edge seen next can come from the
    // back key alone.
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK);
    EXPECT_TRUE(input.KeyPressed(Key::escape));
}

TEST_F(SdlInputMapperTest, FullscreenKeysToggleTheWindowAndNeverReachTheGame) {
    EXPECT_EQ(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_F11), WindowRequest::toggleFullscreen);
    EXPECT_EQ(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), WindowRequest::toggleFullscreen);
    // The release of the shortcut asks for nothing; a second toggle here would undo the first.
    EXPECT_EQ(KeyEvent(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT), WindowRequest::none);
    EXPECT_FALSE(input.KeyDown(Key::enter));
    EXPECT_FALSE(input.KeyPressed(Key::enter));
    EXPECT_EQ(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_RETURN), WindowRequest::none);
    EXPECT_TRUE(input.KeyPressed(Key::enter));
}

TEST_F(SdlInputMapperTest, LosingFocusIsReportedAndLetsGoOfWhatWasHeld) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // No button or key release is sent: the focus event by itself has to let go of both.
    Send(e);
    EXPECT_FALSE(screen.hasFocus);
    EXPECT_FALSE(input.pointer.down);
    EXPECT_FALSE(input.KeyDown(Key::left));
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    Send(e);
    EXPECT_TRUE(screen.hasFocus);
}

TEST_F(SdlInputMapperTest, MinimisingHidesTheScreenAndRestoringShowsItAgain) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Send(e);
    EXPECT_FALSE(screen.visible);
    EXPECT_FALSE(screen.hasFocus) << "a minimised window has no focus even without its own event";
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    Send(e);
    EXPECT_TRUE(screen.visible);
}

TEST_F(SdlInputMapperTest, TypedTextAndQuitPassThrough) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // The text field is a fixed array, so snprintf bounds the copy and ends it with a zero.
    std::snprintf(e.text.text, sizeof e.text.text, "%s", "é");
    Send(e);
    EXPECT_EQ(input.text, "é");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(Send(quit), WindowRequest::quit);
}

}  // namespace
