/*
 * Checks where rectangles end up on screen, and how interface components are filled from data. The
 * layout tests build objects through the fixture, run a frame and compare screen bounds in window
 * pixels, with y measured up from the bottom edge. The data tests hand JSON to the scene loader
 * and look at the components it made or the error it threw. The last test sets component fields by
 * property name, as an animation would.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/ui_property.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "ui_fixture.h"

namespace trombel::test {
namespace {

using engine::RectTransform;
using engine::UiRect;
using engine::Vec2;

// Compares within a hundredth of a pixel, since scaled layouts such as 1080 / 1920 = 0.5625 go
// through float arithmetic. The label names the rectangle in a failure, which matters where one
// test checks several.
void ExpectRect(const UiRect& got, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << what;
    EXPECT_NEAR(got.y, want.y, 0.01f) << what;
    EXPECT_NEAR(got.width, want.width, 0.01f) << what;
    EXPECT_NEAR(got.height, want.height, 0.01f) << what;
}

TEST_F(UiTest, AnchorsAndPivotsPlaceRectanglesOnTwoWindowSizes) {
    // Top right corner, pivot at its own top right, 20 in and 30 down.
    auto* corner = Rect(nullptr, "Corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100});
    // Stretched over the lower half with a 20 x 10 margin.
    auto* band = Rect(nullptr, "Band", {0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, -20});
    // A child at its parent's left middle, pivot on its own left, inside a parent scaled by half.
    auto* parent = Rect(nullptr, "Parent", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
    // The scale applies to the child's offset and size alike. On the 1080 x 1920 window the parent
    // shrinks to 200 pixels and starts at x 440, so the child lands at 440 + 10 * 0.5 = 445 and
    // measures 50 x 20.
    parent->transform().SetLocalScale({0.5f, 0.5f, 1});
    auto* child = Rect(parent, "Child", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {100, 40});

    using engine::ScreenMatchMode;
    // One window and the rectangles expected on it, as x, y, width, height from the bottom left
    // corner of the window.
    struct Case {
        int width, height;
        ScreenMatchMode mode;
        float match;
        UiRect corner, band, child;
    };
    // Worked through for the 1920 x 1080 window: the scale is 1080 / 1920 = 0.5625 and the canvas
    // starts at (1920 - 607.5) / 2 = 656.25. The corner's right edge is then 1263.75 - 20 * 0.5625
    // = 1252.5, and its left edge 1252.5 - 200 * 0.5625 = 1140.
    const Case cases[] = {
        {1080, 1920, ScreenMatchMode::letterbox, 0, {860, 1790, 200, 100}, {20, 10, 1040, 940}, {445, 950, 50, 20}},
        {540, 960, ScreenMatchMode::letterbox, 0, {430, 895, 100, 50}, {10, 5, 520, 470}, {222.5f, 475, 25, 10}},
        // Taller than the reference: the width matches and the canvas gains height.
        {1080, 2400, ScreenMatchMode::letterbox, 0, {860, 2270, 200, 100}, {20, 10, 1040, 1180}, {445, 1190, 50, 20}},
        // Wider: the height matches and the reference canvas stands centred, 607.5 pixels wide.
        {1920,
         1080,
         ScreenMatchMode::letterbox,
         0,
         {1140, 1006.875f, 112.5f, 56.25f},
         {667.5f, 5.625f, 585, 528.75f},
         {906.5625f, 534.375f, 28.125f, 11.25f}},
        // A wider window matched on height keeps the reference height and widens the canvas.
        {1440,
         1920,
         ScreenMatchMode::matchWidthOrHeight,
         1,
         {1220, 1790, 200, 100},
         {20, 10, 1400, 940},
         {625, 950, 50, 20}},
    };
    // The same objects go through all the windows, so this also shows that a resize lays them out
    // afresh. Mode and match are set in each round because the canvas keeps them from the round
    // before.
    for (const Case& c : cases) {
        world.screen().width = c.width;
        world.screen().height = c.height;
        canvas->GetComponent<engine::Canvas>()->screenMatchMode = c.mode;
        canvas->GetComponent<engine::Canvas>()->matchWidthOrHeight = c.match;
        Step();
        std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
        ExpectRect(corner->GetComponent<RectTransform>()->ScreenBounds(), c.corner, "corner " + what);
        ExpectRect(band->GetComponent<RectTransform>()->ScreenBounds(), c.band, "band " + what);
        ExpectRect(child->GetComponent<RectTransform>()->ScreenBounds(), c.child, "child " + what);
    }
}

// A dim covers the window beyond a letterboxed canvas, and takes the touches there.
TEST_F(UiTest, ACoverScreenRectangleFillsTheWholeWindow) {
    auto* dim = Rect(nullptr, "Dim", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    // Without this the dim would be a square of 100 * 0.5625 = 56.25 pixels in the middle of the
    // window.
    dim->GetComponent<RectTransform>()->coverScreen = true;
    world.screen().width = 1920;
    world.screen().height = 1080;
    Step();
    ExpectRect(dim->GetComponent<RectTransform>()->ScreenBounds(), {0, 0, 1920, 1080}, "dim");
}

// A row marked for right-to-left reading mirrors its children while the interface reads right to left:
// the icon moves from the left edge to the right, a nested button from the right to the left.
TEST_F(UiTest, ARowMarkedForRightToLeftMirrorsItsChildren) {
    auto* row = Rect(nullptr, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 200});
    // Only the row carries the mark. It flips what lies inside, at any depth tested here, while
    // the row's own rectangle, x 40 to 1040, stays where it is.
    row->GetComponent<RectTransform>()->mirrorRightToLeft = true;
    auto* icon = Rect(row, "Icon", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {150, 150});
    auto* buy = Rect(row, "Buy", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-20, 0}, {290, 140});
    auto* coin = Rect(buy, "Coin", {0, 0}, {0, 0}, {0, 0}, {30, 14}, {52, 52});
    auto left = [](engine::Object* o) { return o->GetComponent<RectTransform>()->ScreenBounds().x; };
    for (bool rightToLeft : {false, true}) {
        // The reading direction belongs to the interface system, not to the row, so the same
        // objects can be laid out both ways in turn.
        world.GetOrAddSystem<engine::UiSystem>().SetRightToLeft(rightToLeft);
        Step();
        if (!rightToLeft) {
            EXPECT_NEAR(left(icon), 40 + 24, 0.01f);
            EXPECT_NEAR(left(buy), 1040 - 20 - 290, 0.01f);
            EXPECT_NEAR(left(coin), 1040 - 20 - 290 + 30, 0.01f);
        } else {
            EXPECT_NEAR(left(icon), 1040 - 24 - 150, 0.01f);
            EXPECT_NEAR(left(buy), 40 + 20, 0.01f);
            // The button now starts at 60 and ends at 350. The coin keeps its distance of 30 from
            // the opposite edge, so its left side is 350 - 30 - 52 = 268.
            EXPECT_NEAR(left(coin), 40 + 20 + 290 - 30 - 52, 0.01f) << "mirrored inside the mirrored button too";
        }
        EXPECT_NEAR(left(row), 40, 0.01f) << "the row itself stays";
    }
}

TEST_F(UiTest, LocalPositionSetFromOutsideMovesTheAnchoredPosition) {
    auto* box = Box(nullptr, "Box", {0, 0}, {100, 100});
    Step();
    // Written after a first frame has placed the box, so the next layout must take this position
    // over and not put the old one back. Anchors and pivot are central, which makes the local and
    // the anchored position the same numbers.
    box->transform().SetLocalPosition({-490, 60, 0});
    Step();
    auto* rt = box->GetComponent<RectTransform>();
    EXPECT_EQ(rt->anchoredPosition, Vec2(-490, 60));
    EXPECT_NEAR(rt->ScreenBounds().Center().x, 540 - 490, 0.01f);
}

// The content hangs by its top edge at y 1820 and grows downwards. Its height is the top padding
// 20, the rows 80 + 160 + 80 and two gaps of 5, together 350. The padding reads left, right, top,
// bottom, so the rows are 600 - 10 - 10 = 580 wide.
TEST_F(UiTest, VerticalListStacksRowsByPreferredHeightAndTheContentFitsThem) {
    auto* content = Rect(nullptr, "Content", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -100}, {600, 0});
    auto* list = content->AddComponent<engine::VerticalLayoutGroup>();
    list->padding = {10, 10, 20, 0};
    list->spacing = 5;
    content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::preferredSize;
    std::vector<engine::Object*> rows;
    for (float h : {80.0f, 160.0f, 80.0f}) {
        auto* row = Rect(content, "Row", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}, true);
        row->AddComponent<engine::LayoutElement>()->preferredHeight = h;
        rows.push_back(row);
    }
    // An inactive child takes neither height nor a gap; its 999 would show at once in the fitted
    // height.
    auto* hidden = Rect(content, "Hidden", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 999});
    hidden->SetActive(false);
    Step();
    Step();  // the fitter sizes from the rows the previous layout placed

    const float top = 1920 - 100;
    ExpectRect(content->GetComponent<RectTransform>()->ScreenBounds(), {240, top - 350, 600, 350}, "content");
    // Each top is the previous one less that row's height and one gap: 20, then 20 + 80 + 5 = 105,
    // then 105 + 160 + 5 = 270 below the content's top.
    const float tops[] = {top - 20, top - 105, top - 270};
    const float heights[] = {80, 160, 80};
    for (int i = 0; i < 3; ++i)
        ExpectRect(rows[i]->GetComponent<RectTransform>()->ScreenBounds(),
                   {250, tops[i] - heights[i], 580, heights[i]}, "row " + std::to_string(i));
}

TEST_F(UiTest, HorizontalListCentresItsChildrenAcross) {
    auto* bar = Rect(nullptr, "Bar", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {500, 100});
    auto* list = bar->AddComponent<engine::HorizontalLayoutGroup>();
    list->spacing = 10;
    // The children keep their own heights and are centred in the bar's 100: (100 - 40) / 2 = 30
    // for the first, (100 - 60) / 2 = 20 for the second.
    list->childControlHeight = false;
    // The children need 100 + 10 + 150 = 260 of 500 pixels. With forced expansion the remaining
    // 240 would be shared out and the widths below would not hold.
    list->childForceExpandWidth = false;
    list->childAlignment = engine::TextAnchor::middleLeft;
    auto* a = Rect(bar, "A", {}, {}, {0.5f, 0.5f}, {}, {100, 40});
    auto* b = Rect(bar, "B", {}, {}, {0.5f, 0.5f}, {}, {60, 60});
    // The preferred width wins over the rectangle's own 60, while the first child, which has no
    // layout element, keeps its 100.
    b->AddComponent<engine::LayoutElement>()->preferredWidth = 150;
    Step();
    ExpectRect(a->GetComponent<RectTransform>()->ScreenBounds(), {0, 30, 100, 40}, "a");
    ExpectRect(b->GetComponent<RectTransform>()->ScreenBounds(), {110, 20, 150, 60}, "b");
}

TEST_F(UiTest, DataFilesNameTheInterfaceComponentsAndTemplatesCopyThem) {
    const auto file = nlohmann::json::parse(R"({"objects": [{"name": "Hud", "components": [{"type": "Receiver"}], "children": [
        {"name": "Score", "components": [
            {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [0, 1], "sizeDelta": [300, 80]},
            {"type": "Image", "color": "#FF8000", "imageType": "filled", "fillAmount": 0.5},
            {"type": "Text", "text": "0000120", "fontSize": 40, "alignment": "middleRight",
             "gradient": "vertical", "gradientEnd": [1, 0.59, 0, 1]},
            {"type": "Button", "target": "Hud", "method": "Clicked", "argument": "score"}]}]}]})");
    engine::SceneLoader::Build(world, file, "hud.json", canvas);
    auto* score = world.Find("Canvas/Hud/Score");
    ASSERT_TRUE(score);
    auto* text = score->GetComponent<engine::UiText>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->alignment, engine::TextAnchor::middleRight);
    // The hex pair 80 is 128 of 255, and a colour given without alpha is opaque.
    EXPECT_EQ(score->GetComponent<engine::UiImage>()->color, engine::Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(score->GetComponent<engine::UiImage>()->type, engine::ImageType::filled);

    auto* copy = world.Instantiate(*score, canvas);
    EXPECT_EQ(copy->GetComponent<engine::UiText>()->text, "0000120");
    EXPECT_EQ(copy->GetComponent<engine::UiText>()->gradient, engine::TextGradient::vertical);
    // The target lies outside the copied object, so the copy's button must call the same Hud as
    // the template.
    EXPECT_EQ(copy->GetComponent<engine::Button>()->target.get(), world.Find("Canvas/Hud"));
    world.Destroy(copy);
    Step();
    // Only Hud is left once the copy is gone. The fixture's receiver object has no parent and does
    // not count here.
    EXPECT_EQ(canvas->ChildCount(), 1u);
}

TEST_F(UiTest, ADataFileThatCallsAMissingMethodFailsToLoadNamingFileObjectAndMethod) {
    struct Case {
        const char* component;
        const char* error;
    };
    // Each entry has one name that cannot be resolved. The second spells its method correctly but
    // gives no target, so the method is looked up on the control itself, which has no receiver.
    // The third has a valid press method, and the error must name only the held one.
    const Case cases[] = {
        {R"({"type": "Button", "target": "Hud", "method": "Clickd"})",
         "hud.json: Hud/Control: Button calls Clickd, which no component of Hud has"},
        {R"({"type": "Button", "method": "Clicked"})",
         "hud.json: Hud/Control: Button calls Clicked, which no component of Hud/Control has"},
        {R"({"type": "TouchArea", "target": "Hud", "pressMethod": "Down", "heldMethod": "Hold"})",
         "hud.json: Hud/Control: TouchArea calls Hold, which no component of Hud has"},
        {R"({"type": "Slider", "target": "Hud", "method": "Volum"})",
         "hud.json: Hud/Control: Slider calls Volum, which no component of Hud has"},
    };
    for (const Case& c : cases) {
        const auto file = nlohmann::json::parse(std::string(R"({"objects": [{"name": "Hud", "components": [
            {"type": "Receiver"}], "children": [{"name": "Control", "components": [)") + c.component + "]}]}]}");
        try {
            engine::SceneLoader::Build(world, file, "hud.json", canvas);
            // Records the failure without leaving the test, so the remaining entries still run.
            ADD_FAILURE() << c.component << " loaded";
        } catch (const engine::LoadError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST_F(UiTest, AnimatedPropertiesAreSetByName) {
    auto* box = Box(nullptr, "Box", {0, 0}, {100, 100});
    box->GetComponent<engine::UiImage>()->type = engine::ImageType::filled;
    const float position[] = {30, 40}, color[] = {1, 0, 0, 1}, alpha[] = {0.25f}, scale[] = {2, 2, 1};
    const float fill[] = {0.5f};
    EXPECT_TRUE(engine::SetUiProperty(*box, "anchoredPosition", position, 2));
    EXPECT_TRUE(engine::SetUiProperty(*box, "color", color, 4));
    // Set after the colour, which also writes alpha: 1 becomes 0.25 and red, green and blue stay.
    EXPECT_TRUE(engine::SetUiProperty(*box, "alpha", alpha, 1));
    EXPECT_TRUE(engine::SetUiProperty(*box, "localScale", scale, 3));
    EXPECT_TRUE(engine::SetUiProperty(*box, "fillAmount", fill, 1));
    // The last argument is the number of floats passed. A size needs two, so one is refused, just
    // like an unknown name.
    EXPECT_FALSE(engine::SetUiProperty(*box, "sizeDelta", position, 1));
    EXPECT_FALSE(engine::SetUiProperty(*box, "nonsense", position, 2));
    Step();
    // The centre is (540 + 30, 960 + 40) and the size 100 * 2, so the refused size left the box as
    // it was.
    ExpectRect(box->GetComponent<RectTransform>()->ScreenBounds(), {470, 900, 200, 200}, "box");
    EXPECT_EQ(box->GetComponent<engine::UiImage>()->color, engine::Color(1, 0, 0, 0.25f));
    EXPECT_EQ(box->GetComponent<engine::UiImage>()->fillAmount, 0.5f);
}

}  // namespace
}  // namespace trombel::test
