/*
 * Drives a headless interface with simulated pointer, key and text input, and checks which control
 * reacts and what it reports. The tests build objects under the fixture's canvas, run a frame so
 * that these have screen rectangles, then send input; calls from the controls land in the
 * receiver's list as strings, in the order they were made. Positions are window pixels with y
 * pointing up and (540, 960) at the centre. The scrolling tests share a fixture of their own, a
 * clipped list of ten buttons.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_text.h"
#include "ui_fixture.h"

namespace trombel::test {
namespace {

using engine::Vec2;

// The argument comes back in the recorded call, as in "click:front", which is how a test tells
// apart buttons that share one receiver.
engine::Button* MakeButton(engine::Object* o, engine::Object* target, const std::string& argument) {
    auto* b = o->AddComponent<engine::Button>();
    b->target = target;
    b->method = "Clicked";
    b->argument = argument;
    return b;
}

// The later sibling lies in front. Back covers x 340 to 740 and Front 540 to 740, so x 390 reaches
// Back alone.
TEST_F(UiTest, ClickHitsTheFrontMostButtonOnly) {
    auto* back = Box(nullptr, "Back", {0, 0}, {400, 400});
    auto* front = Box(nullptr, "Front", {100, 0}, {200, 200});
    MakeButton(back, receiverObject, "back");
    MakeButton(front, receiverObject, "front");
    Step();

    Tap(CenterOf(front));
    Tap({540 - 150, 960});  // only the back one is there
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"click:front", "click:back"}));
}

TEST_F(UiTest, HiddenAndDisabledButtonsAreNeverClicked) {
    auto* back = Box(nullptr, "Back", {0, 0}, {400, 400});
    auto* front = Box(nullptr, "Front", {0, 0}, {200, 200});
    MakeButton(back, receiverObject, "back");
    auto* frontButton = MakeButton(front, receiverObject, "front");
    front->SetActive(false);
    Step();
    Tap({540, 960});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"click:back"}));

    // A button that cannot be used still covers what is under it.
    front->SetActive(true);
    // The click list is emptied too, so that the check below sees this tap alone.
    frontButton->interactable = false;
    receiver->calls.clear();
    Step();
    Tap({540, 960});
    EXPECT_TRUE(receiver->calls.empty());

    // An image that takes no hits lets the press through.
    front->GetComponent<engine::UiImage>()->raycastTarget = false;
    Tap({540, 960});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"click:back"}));
}

TEST_F(UiTest, ReleaseAwayFromTheButtonCancelsTheClickAndPressTints) {
    auto* box = Box(nullptr, "Button", {0, 0}, {200, 200});
    auto* button = MakeButton(box, receiverObject, "");
    Step();
    Press({540, 960});
    EXPECT_TRUE(button->Pressed());
    std::vector<engine::OverlayDraw> draws;
    world.GetSystem<engine::UiSystem>()->BuildOverlay(draws, 1080, 1920);
    ASSERT_FALSE(draws.empty());
    // The button's image is the only thing drawn, so the first triangle of the first draw carries
    // its tint.
    EXPECT_EQ(draws[0].triangles[0].color, button->pressedColor);
    Move({900, 300});
    Release({900, 300});
    EXPECT_TRUE(receiver->calls.empty());
    EXPECT_FALSE(button->Pressed());
}

TEST_F(UiTest, SliderFollowsTheDragAndReportsTheValue) {
    auto* bar = Box(nullptr, "Volume", {0, 0}, {800, 60});
    auto* slider = bar->AddComponent<engine::Slider>();
    auto* area = Rect(bar, "FillArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, false);
    auto* fill = Rect(area, "Fill", {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {}, true);
    auto* handle = Rect(area, "Handle", {0, 0}, {0, 1}, {0.5f, 0.5f}, {}, {40, 0}, true);
    slider->fillRect = fill->GetComponent<engine::RectTransform>();
    slider->handleRect = handle->GetComponent<engine::RectTransform>();
    slider->target = receiverObject;
    slider->method = "Volume";
    slider->releaseMethod = "VolumeSettled";
    Step();

    // The press sets 0 at the left end, and the last move lands 600 of 800 pixels along, which
    // gives 0.75. Value calls come during the drag; the settled call comes last, at the release.
    Drag({140, 960}, {140 + 600, 960});  // the track runs from x 140 to 940
    EXPECT_NEAR(slider->value, 0.75f, 1e-4f);
    EXPECT_EQ(receiver->Count("settled:0.750000"), 1) << "the end of the drag, once";
    EXPECT_EQ(receiver->calls.back(), "settled:0.750000");
    EXPECT_EQ(receiver->calls[receiver->calls.size() - 2], "volume:0.750000");
    slider->Step(0.25f);
    EXPECT_EQ(receiver->calls.back(), "settled:1.000000") << "a key's step is a whole change";
    slider->Step(0.25f);
    EXPECT_EQ(receiver->Count("settled:1.000000"), 1) << "no change at the end";
    // Stepping the slider ran no frame, so the rectangles still show 0.75 although the value is
    // already 1: the fill is 600 wide and the handle sits at 140 + 600.
    auto fillBounds = fill->GetComponent<engine::RectTransform>()->ScreenBounds();
    EXPECT_NEAR(fillBounds.width, 600, 0.5f);
    EXPECT_NEAR(CenterOf(handle).x, 740, 0.5f);

    Drag({740, 960}, {1060, 960});  // past the end
    EXPECT_EQ(slider->value, 1.0f);
}

// The view covers y 760 to 1160 and shows four of ten rows, each 100 high. The content hangs from
// the view's top edge, so its anchored y is the scroll distance: 0 at the top, 1000 - 400 = 600 at
// the bottom. The constructor runs a frame, so the rows are in place before a test body starts.
class ScrollTest : public UiTest {
protected:
    ScrollTest() {
        view = Box(nullptr, "View", {0, 0}, {600, 400});
        view->AddComponent<engine::RectMask2D>();
        scroll = view->AddComponent<engine::ScrollRect>();
        content = Rect(view, "Content", {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1000});
        content->AddComponent<engine::VerticalLayoutGroup>();
        scroll->content = content->GetComponent<engine::RectTransform>();
        for (int i = 0; i < 10; ++i) {
            auto* row = Rect(content, "Row" + std::to_string(i), {}, {}, {0.5f, 0.5f}, {}, {600, 100}, true);
            MakeButton(row, receiverObject, std::to_string(i));
        }
        Step();
    }
    float ContentY() { return scroll->content->anchoredPosition.y; }
    engine::Object* view;
    engine::Object* content;
    engine::ScrollRect* scroll;
};

TEST_F(ScrollTest, DragOnARowScrollsTheListInsteadOfClickingIt) {
    // With inertia the list would glide on after the release and miss the exact 200.
    scroll->inertia = false;
    Drag({540, 900}, {540, 1100});
    EXPECT_NEAR(ContentY(), 200, 1);
    EXPECT_TRUE(receiver->calls.empty());
    // Rows 0 and 1 now lie above the viewport, clipped away from the pointer as well.
    Tap({540, 1200});
    EXPECT_TRUE(receiver->calls.empty());
    // Row 2 began at y 860 to 960; moved up by 200 it fills 1060 to 1160, the top slot of the
    // view.
    Tap({540, 1100});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"click:2"}));
}

TEST_F(ScrollTest, PastTheEndTheViewStretchesAndSpringsBack) {
    Drag({540, 1000}, {540, 800});  // pulls the top of the content down into the view
    float stretched = ContentY();
    EXPECT_LT(stretched, 0);
    EXPECT_GT(stretched, -200);  // resisted
    // Sixty frames give the spring one second to settle.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_NEAR(ContentY(), 0, 1);
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1, 0.01f);
}

TEST_F(ScrollTest, AReleasedFlingKeepsMovingAndSlowsDown) {
    // Four moves of 50 pixels, one per frame, leave the content with speed at the release.
    Drag({540, 800}, {540, 1000}, 4);
    float released = ContentY();
    Step();
    float after1 = ContentY();
    for (int i = 0; i < 5; ++i) Step();
    float after6 = ContentY();
    EXPECT_GT(after1, released);
    EXPECT_GT(after6, after1);
    // At constant speed five frames would cover five times the first frame's distance; slowing
    // down must give less.
    EXPECT_LT(after6 - after1, (after1 - released) * 5);
    scroll->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(ContentY(), 600, 1);
}

TEST_F(UiTest, TouchAreaGetsPressesNoButtonTook) {
    auto* play = Rect(nullptr, "PlayArea", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* touch = play->AddComponent<engine::TouchArea>();
    touch->target = receiverObject;
    touch->pressMethod = "Down";
    touch->heldMethod = "Held";
    touch->releaseMethod = "Up";
    auto* pause = Box(nullptr, "Pause", {400, 800}, {120, 120});
    MakeButton(pause, receiverObject, "pause");
    Step();

    // Four frames run here: press, move, an idle one and release. They make one down, three held
    // and one up, and the idle frame shows that holding needs no movement.
    Press({300, 500});
    Move({330, 520});
    Step();
    Release({330, 520});
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"down", "held", "held", "held", "up"}));

    receiver->calls.clear();
    Tap(CenterOf(pause));
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"click:pause"}));
}

TEST_F(UiTest, InputFieldTakesTypingUpToItsLimitAndShowsThePlaceholderWhenEmpty) {
    auto* field = Box(nullptr, "Name", {0, 0}, {600, 100});
    auto* input = field->AddComponent<engine::InputField>();
    auto* shown = Rect(field, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<engine::UiText>();
    auto* hint = Rect(field, "Placeholder", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<engine::UiText>();
    hint->text = "Your name";
    hint->color = {0.5f, 0.5f, 0.5f, 1};
    input->textComponent = shown;
    input->placeholder = hint;
    input->characterLimit = 5;
    Step();
    EXPECT_TRUE(hint->object().ActiveSelf());

    // Nothing has focus yet, so typed text must not reach the field.
    world.input().text = "ignored";
    Step();
    EXPECT_EQ(input->text, "");

    Tap({540, 960});
    ASSERT_TRUE(input->Focused());
    world.input().text = "Việt";
    Step();
    // The limit counts characters, not bytes: "Việt" is four even though ệ takes several bytes in
    // UTF-8, so only the N of "Nam!" still fits.
    world.input().text = "Nam!";
    Step();
    EXPECT_EQ(input->text, "ViệtN");
    world.input().PressKey(engine::Key::backspace);
    Step();
    world.input().ReleaseKey(engine::Key::backspace);
    EXPECT_EQ(input->text, "Việt");
    EXPECT_EQ(shown->text, "Việt");
    EXPECT_FALSE(hint->object().ActiveSelf());

    Tap({100, 100});  // elsewhere
    EXPECT_FALSE(input->Focused());
    world.input().text = "x";
    Step();
    EXPECT_EQ(input->text, "Việt");
}

}  // namespace
}  // namespace trombel::test
