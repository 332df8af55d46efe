/*
 * Renders whole frames and checks single pixels to pin down how overlay draws, cameras and render
 * targets combine. The fixture sets up a camera and an unlit orange box; a test then adds a
 * TestOverlay, fills its list or alters the camera, calls Draw and reads the image it returns.
 * Overlay coordinates count up from the bottom of the window while image rows count down from the
 * top, so expected positions often depend on that flip. The last test follows a target's pixels
 * through the JPEG codec and back.
 */
#include "engine/core/overlay.h"
#include "engine/core/system.h"
#include "engine/image/jpeg_codec.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "render_fixture.h"

namespace trombel::test {
namespace {

using engine::Color;

// Draws what the test asks for, as the interface library will.
class TestOverlay : public engine::System, public engine::OverlaySource {
public:
    explicit TestOverlay(engine::World&) {}
    engine::SystemOrder Order() const override { return engine::SystemOrder::interface; }
    void BuildOverlay(std::vector<engine::OverlayDraw>& out, int, int) override {
        // Appends copies and keeps the list, so the same draws appear in every later frame until
        // the test changes them.
        for (auto& d : draws) out.push_back(d);
    }
    std::vector<engine::OverlayDraw> draws;
};

// Builds a rectangle from two triangles, a-b-e and a-e-f, with x, y as its bottom left corner. The
// second texture coordinate is 1 at the bottom edge and 0 at the top, so row 0 of a picture lands
// at the top.
engine::OverlayDraw Rect(float x, float y, float w, float h, Color c) {
    engine::OverlayDraw d;
    engine::OverlayVertex a{{x, y}, {0, 1}, c}, b{{x + w, y}, {1, 1}, c}, e{{x + w, y + h}, {1, 0}, c},
        f{{x, y + h}, {0, 0}, c};
    d.triangles = {a, b, e, a, e, f};
    return d;
}

class TargetsAndOverlay : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A fatal failure in the base set-up returns only from that function; without this check
        // the lines below would go on with a world that may not be there.
        if (HasFatalFailure()) return;
        auto* cam = world->CreateObject("Camera");
        cam->transform().SetLocalPosition({0, 0, -5});
        camera = cam->AddComponent<engine::Camera>();
        camera->clearFlags = engine::ClearFlags::color;
        camera->clearColor = {0, 0, 0};
        auto* box = world->CreateObject("Box");
        auto* r = box->AddComponent<engine::MeshRenderer>();
        r->mesh = "builtin:box";
        r->material->color = {1, 0.5f, 0};
        // Without lighting the box shows its exact material colour, which the tests compare with.
        r->material->lit = false;
    }
    engine::Camera* camera = nullptr;
};

TEST_F(TargetsAndOverlay, OverlayDrawsInWindowPixelsFromTheBottomLeftBlendedAndClipped) {
    auto* overlay = world->AddSystem<TestOverlay>(*world);
    overlay->draws.push_back(Rect(10, 10, 100, 50, {0, 0, 1}));
    // Comes after the blue one and so blends over it: half white plus half blue gives 0.5, 0.5, 1
    // where they overlap.
    overlay->draws.push_back(Rect(10, 10, 50, 50, {1, 1, 1, 0.5f}));
    auto clipped = Rect(200, 200, 200, 200, {0, 1, 0});
    clipped.clip = engine::OverlayRect{200, 200, 50, 50};
    overlay->draws.push_back(clipped);
    auto picture = std::make_shared<engine::Image>(8, 8, Color{1, 0, 0});
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) picture->Set(x, y, {1, 1, 0});  // the top left quarter
    auto textured = Rect(300, 600, 100, 100, Color::White());
    textured.texture = picture;
    overlay->draws.push_back(textured);

    auto image = Draw();
    auto at = [&](float x, float y) { return image.Get(static_cast<int>(x), kHeight - 1 - static_cast<int>(y)); };
    EXPECT_TRUE(Near(at(90, 30), {0, 0, 1}));
    EXPECT_TRUE(Near(at(30, 30), {0.5f, 0.5f, 1}));
    EXPECT_TRUE(Near(at(220, 220), {0, 1, 0}));
    EXPECT_TRUE(Near(at(300, 300), {0, 0, 0}));  // outside the clip
    // The rectangle spans 300 to 400 across and 600 to 700 up. The point 320, 680 is a fifth in
    // from the left and the top, texel 1 of 8 each way, so yellow; 380, 620 falls on texel 6 each
    // way, which is red.
    EXPECT_TRUE(Near(at(320, 680), {1, 1, 0}));  // the picture's top left sits at the rectangle's top left
    EXPECT_TRUE(Near(at(380, 620), {1, 0, 0}));

    // A picture whose version grows is uploaded again.
    auto changed = std::make_shared<engine::Image>(*picture);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) changed->Set(x, y, {0, 1, 1});
    changed->version++;
    overlay->draws.back().texture = changed;
    EXPECT_TRUE(Near(Draw().Get(320, kHeight - 1 - 680), {0, 1, 1}));
}

// A glyph page that gains glyphs marks the rows it wrote; the re-send must show them, and the rows it left
// alone must keep what they showed.
TEST_F(TargetsAndOverlay, APictureThatMarksTheRowsItChangedShowsThemAfterTheReSend) {
    auto* overlay = world->AddSystem<TestOverlay>(*world);
    auto page = std::make_shared<engine::Image>(4, 4, Color{1, 0, 0});
    page->mipmaps = false;
    engine::OverlayDraw d = Rect(0, 0, kWidth, kHeight, Color::White());
    d.texture = page;
    overlay->draws = {d};
    Draw();
    for (int x = 0; x < 4; ++x) page->Set(x, 1, {0, 1, 0});
    page->MarkChanged(1, 2);
    ++page->version;
    engine::Image shown = Draw();
    // Row 1 of 4 covers a quarter to a half of the height from the top, with its centre at 3/8;
    // 1/8 and 7/8 are the centres of the untouched rows 0 and 3.
    EXPECT_TRUE(Near(shown.Get(kWidth / 2, kHeight * 3 / 8), {0, 1, 0})) << "the marked row";
    EXPECT_TRUE(Near(shown.Get(kWidth / 2, kHeight / 8), {1, 0, 0}));
    EXPECT_TRUE(Near(shown.Get(kWidth / 2, kHeight * 7 / 8), {1, 0, 0}));
    EXPECT_EQ(page->changedBottom, 0) << "sent, the marks are cleared";
}

TEST_F(TargetsAndOverlay, ACameraOverTheInterfaceDrawsOnItOnlyInsideItsClipRectangle) {
    auto* overlay = world->AddSystem<TestOverlay>(*world);
    overlay->draws.push_back(Rect(0, 0, kWidth, kHeight, {0, 0, 1}));
    EXPECT_TRUE(Near(Draw().Get(kWidth / 2, kHeight / 2), {0, 0, 1})) << "an ordinary camera is under it";

    camera->overInterface = true;
    camera->clearFlags = engine::ClearFlags::depth;
    camera->clipRect = {0, 0, 0.5f, 1};
    auto image = Draw();
    // The box straddles the middle of the window; only its left half is inside the clip.
    EXPECT_TRUE(Near(image.Get(kWidth / 2 - 20, kHeight / 2), {1, 0.5f, 0}));
    EXPECT_TRUE(Near(image.Get(kWidth / 2 + 20, kHeight / 2), {0, 0, 1}));
    EXPECT_TRUE(Near(image.Get(40, kHeight / 2), {0, 0, 1})) << "clearing depth keeps the interface";
}

TEST_F(TargetsAndOverlay, ACameraDrawsIntoItsTargetWhichReadsBackAndEncodesAsJpeg) {
    auto target = std::make_shared<engine::RenderTexture>(60, 80);
    EXPECT_TRUE(Near(target->ReadPixels().Get(30, 40), {0, 0, 0}));  // nothing drawn yet
    camera->targetTexture = target;
    Draw();
    engine::Image picture = target->ReadPixels();
    ASSERT_EQ(picture.width, 60);
    ASSERT_EQ(picture.height, 80);
    EXPECT_TRUE(Near(picture.Get(30, 40), {1, 0.5f, 0}));
    EXPECT_TRUE(Near(picture.Get(1, 1), {0, 0, 0}));

    auto jpeg = engine::EncodeJpeg(picture, 90);
    ASSERT_GT(jpeg.size(), 2u);
    EXPECT_EQ(jpeg[0], 0xFF);
    EXPECT_EQ(jpeg[1], 0xD8);
    auto decoded = engine::DecodeJpeg(jpeg);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 60);
    // JPEG is lossy, hence the wider tolerance.
    EXPECT_TRUE(Near(decoded->Get(30, 40), {1, 0.5f, 0}, 0.1f));
    EXPECT_FALSE(engine::DecodeJpeg({0xFF, 0xD8, 0x00, 0x01}));
    // Both sides, 60 and 80, are under 100, so the limit is not a side length; the picture has
    // 4800 pixels.
    EXPECT_FALSE(engine::DecodeJpeg(jpeg, 100));  // larger than the caller allows
}

}  // namespace
}  // namespace trombel::test
