/*
 * Checks how keyboard focus moves between the buttons and sliders of a canvas, what Enter clicks,
 * and when the focus frame is shown or hidden. A test builds rectangles, steps the world once so
 * that the UI system has seen them, then feeds keys one frame apiece and reads back the name of
 * the focused object. Clicks come back as strings in the receiver's calls, such as "click:L2",
 * while the last test looks at the drawn pixels instead.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/touch_area.h"
#include "overlay_raster.h"
#include "ui_fixture.h"

namespace trombel::test {
namespace {

using engine::Key;
using engine::Vec2;

class NavigatorTest : public UiTest {
protected:
    // The button's own name travels as the click argument, so receiver->calls tells which button
    // was clicked. Without a parent, positions are offsets from the canvas centre with y pointing
    // up.
    engine::Button* Button(const std::string& name, Vec2 at, Vec2 size = {200, 100}, engine::Object* parent = nullptr) {
        auto* b = Box(parent, name, at, size)->AddComponent<engine::Button>();
        b->target = receiverObject;
        b->method = "Clicked";
        b->argument = name;
        return b;
    }
    // The key goes down before the frame and up after it, so one Step sees it pressed. The release
    // lets the next Press of the same key count as a new one, which Walk needs for repeated
    // arrows.
    void Press(Key k) {
        world.input().PressKey(k);
        Step();
        world.input().ReleaseKey(k);
    }
    // An empty string stands for no focus, so Walk can record it in the path like a name.
    std::string Focused() {
        engine::Object* o = world.GetSystem<engine::UiSystem>()->KeyboardFocus();
        return o ? o->name : "";
    }
    // The path the focus takes through the keys, one name per key.
    std::vector<std::string> Walk(std::initializer_list<Key> keys) {
        std::vector<std::string> path;
        for (Key k : keys) {
            Press(k);
            path.push_back(Focused());
        }
        return path;
    }
};

// Two columns of three, a lone button below, one that cannot be used, over a tap-anywhere area that is not
// for the keys.
TEST_F(NavigatorTest, ArrowsFollowTheLayoutAndEnterClicksTheFocusedButton) {
    // It spans the full canvas and would get in the way of the walk; navigable = false keeps the
    // arrows off it.
    Button("Everywhere", {0, 0}, {1080, 1920})->navigable = false;
    Button("L1", {-200, 300});
    Button("R1", {200, 300});
    Button("L2", {-200, 0});
    Button("R2", {200, 0});
    Button("L3", {-200, -300});
    Button("R3", {200, -300})->interactable = false;
    Button("Bottom", {0, -600});
    Step();
    // From Bottom, up lands on L3 because R3 is disabled. Left finds nothing further and stays,
    // and the last up reaches L2, which Enter then clicks.
    EXPECT_EQ(Walk({Key::down, Key::down, Key::right, Key::down, Key::down, Key::down, Key::up, Key::left, Key::up}),
              (std::vector<std::string>{"L1", "L2", "R2", "Bottom", "Bottom", "Bottom", "L3", "L3", "L2"}))
        << "the first arrow shows the top-left one; past the disabled R3 the nearest below is Bottom";
    EXPECT_TRUE(receiver->calls.empty());
    Press(Key::enter);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"click:L2"}));
}

TEST_F(NavigatorTest, OnlyWhatTheFrontDialogLeavesUncoveredCanBeFocused) {
    Button("Behind", {0, 600});
    engine::Object* dialog = Rect(nullptr, "Dialog", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
    Button("Yes", {-200, 0}, {200, 100}, dialog);
    Button("No", {200, 0}, {200, 100}, dialog);
    Step();
    EXPECT_EQ(Walk({Key::up, Key::right, Key::up, Key::left}), (std::vector<std::string>{"Yes", "No", "No", "Yes"}));
    dialog->SetActive(false);
    // The focus is read after a frame, in which the UI system can drop the hidden "Yes".
    Step();
    EXPECT_EQ(Focused(), "") << "the frame goes with its dialog";
    EXPECT_EQ(Walk({Key::down}), (std::vector<std::string>{"Behind"}));
    Tap(CenterOf(world.Find("Canvas/Behind")));
    EXPECT_EQ(Focused(), "") << "the pointer hides the frame";
    Press(Key::enter);
    // The single entry stems from the tap; a second one would mean that Enter still reached the
    // button focused before it.
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"click:Behind"})) << "Enter with no focus clicks nothing";
}

TEST_F(NavigatorTest, AnUncoveredPlayAreaKeepsTheArrowsForTheGame) {
    Button("Pause", {400, 800});
    Rect(nullptr, "Play", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->AddComponent<engine::TouchArea>()->fullScreen = true;
    Step();
    // Pause is shown and usable, yet the arrow gives no focus while the full-screen touch area
    // lies open.
    EXPECT_EQ(Walk({Key::down}), (std::vector<std::string>{""}));
    // A dialog on a canvas of its own covers the play area.
    engine::Object* dialogs = world.CreateObject("Dialogs");
    dialogs->AddComponent<engine::Canvas>()->sortingOrder = 1;
    engine::Object* shade = Rect(dialogs, "Shade", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, true);
    Button("Resume", {0, 0}, {300, 100}, shade);
    Step();
    EXPECT_EQ(Walk({Key::down}), (std::vector<std::string>{"Resume"}));
}

TEST_F(NavigatorTest, SidewaysArrowsMoveAFocusedSlider) {
    Button("Above", {0, 300});
    engine::Object* track = Box(nullptr, "Slider", {0, 0}, {600, 60});
    auto* slider = track->AddComponent<engine::Slider>();
    slider->value = 0.5f;
    slider->target = receiverObject;
    slider->method = "Volume";
    Step();
    // The first arrow just brings up the focus on Above. On the slider, right and left keep the
    // focus and change the value by 0.05: 0.5, 0.55, 0.6, then back to 0.55, so 0.6 is reported
    // once.
    EXPECT_EQ(Walk({Key::up, Key::down, Key::right, Key::right, Key::left}),
              (std::vector<std::string>{"Above", "Slider", "Slider", "Slider", "Slider"}));
    EXPECT_NEAR(slider->value, 0.55f, 1e-5);
    EXPECT_EQ(receiver->Count("volume:0.600000"), 1);
}

TEST_F(NavigatorTest, TheFocusFrameIsDrawnAroundTheFocusedButtonOnly) {
    engine::Button* button = Button("One", {0, 0});
    // Black like the raster's background, so a bright yellow pixel can only come from the frame.
    button->object().GetComponent<engine::UiImage>()->color = engine::Color::Black();
    Step();
    auto picture = [&] {
        std::vector<engine::OverlayDraw> draws;
        world.GetSystem<engine::UiSystem>()->BuildOverlay(draws, 1080, 1920);
        return RasterizeOverlay(draws, 1080, 1920, engine::Color::Black());
    };
    auto bright = [](const engine::Image& image, int x, int y) {
        const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
        return p[0] > 200 && p[1] > 150 && p[2] < 120;
    };
    // Just outside the button's left edge (x 440), half way up: the yellow line lies 6 to 14 pixels out.
    EXPECT_FALSE(bright(picture(), 432, 960));
    Press(Key::down);
    engine::Image framed = picture();
    EXPECT_TRUE(bright(framed, 432, 960));
    EXPECT_FALSE(bright(framed, 540, 960)) << "the button itself is not covered";
    // 140 pixels left of the button's edge, far beyond the line.
    EXPECT_FALSE(bright(framed, 300, 960));
}

}  // namespace
}  // namespace trombel::test
