/*
 * Builds small canvases through the UiTest fixture and checks what the interface system hands the
 * renderer: triangle areas, positions, colours, texture coordinates and, through the CPU
 * rasteriser, finished pixels. Most tests set up components, run Step where needed, and collect
 * draws through Draw. Others cover sprites with their borders, and the gathering of pictures from
 * component fields. The glyph pages belong to the whole program and outlive a test, so the tests
 * that count rasterised glyphs use font sizes of their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/assets.h"
#include "engine/core/field_pictures.h"
#include "engine/core/scene_loader.h"
#include "engine/image/png_codec.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_text.h"
#include "overlay_raster.h"
#include "support/temp_dir.h"
#include "ui_fixture.h"

namespace trombel::test {
namespace {

using engine::Color;
using engine::FillMethod;
using engine::OverlayDraw;
using engine::Vec2;

// A PNG file with a text chunk put in before its end, as the sprite tool writes its borders.
void WritePngWithText(const engine::Image& picture, const std::filesystem::path& file, const std::string& key,
                      const std::string& value) {
    // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
    // function returning void.
    ASSERT_TRUE(engine::WritePng(picture, file));
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The same file is written again below, so it is closed for reading first.
    in.close();
    // Type and data are kept together because the checksum covers both, but not the length in
    // front of them.
    std::vector<uint8_t> chunk = {'t', 'E', 'X', 't'};
    chunk.insert(chunk.end(), key.begin(), key.end());
    // A zero byte separates the key from the value in a text chunk.
    chunk.push_back(0);
    chunk.insert(chunk.end(), value.begin(), value.end());
    // The CRC-32 that PNG asks for, worked out bit by bit. The subtraction turns the lowest bit
    // into a mask of all ones or all zeros, so the polynomial is mixed in only when that bit is
    // set.
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t byte : chunk) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    crc ^= 0xFFFFFFFFu;
    // PNG stores its numbers with the highest byte first.
    auto be32 = [](std::vector<uint8_t>& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
    };
    std::vector<uint8_t> whole;
    // The length leaves out the four type bytes. For the key "border" and the value "4 6 8 10" it
    // is 6 + 1 + 8 = 15.
    be32(whole, static_cast<uint32_t>(chunk.size() - 4));
    whole.insert(whole.end(), chunk.begin(), chunk.end());
    be32(whole, crc);
    // The closing IEND chunk carries no data and so takes 12 bytes: length, type and checksum. The
    // new chunk must go before it, since readers stop there.
    const size_t iend = png.size() - 12;
    png.insert(png.begin() + static_cast<std::ptrdiff_t>(iend), whole.begin(), whole.end());
    // The unnamed stream closes at the end of this statement, so the file is complete when the
    // helper returns.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

// Collects one frame's draws for a window of the given size. The UiSystem must already be in the
// world, since it is looked up here and not added.
std::vector<OverlayDraw> Draw(engine::World& world, int width = 1080, int height = 1920) {
    std::vector<OverlayDraw> draws;
    world.GetSystem<engine::UiSystem>()->BuildOverlay(draws, width, height);
    return draws;
}

// Centre of all the triangles, each one's own centre weighted by its area, so the way a shape is
// cut into triangles does not matter. Without any area it gives the zero vector instead of
// dividing by zero.
Vec2 Centroid(const std::vector<OverlayDraw>& draws) {
    Vec2 sum;
    float area = 0;
    for (const auto& d : draws)
        for (size_t t = 0; t + 2 < d.triangles.size(); t += 3) {
            const auto &a = d.triangles[t].position, &b = d.triangles[t + 1].position, &c = d.triangles[t + 2].position;
            float w = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
            sum = sum + (a + b + c) * (w / 3);
            area += w;
        }
    return area > 0 ? sum / area : Vec2{};
}

TEST_F(UiTest, FilledImagesCoverTheirShareOfTheRectangleFromTheirOrigin) {
    auto* box = Box(nullptr, "Bar", {0, 0}, {400, 200});  // x 340..740, y 860..1060
    auto* image = box->GetComponent<engine::UiImage>();
    image->type = engine::ImageType::filled;
    struct Case {
        FillMethod method;
        int origin;
        float fill;
        Vec2 centroid;  // of the covered part
    };
    // Area alone would not show which side is filled, so the centre of the covered part is checked
    // too. A quarter from horizontal origin 1 covers x 640 to 740, with its centre at 690. Half
    // from vertical origin 0 covers y 860 to 960, with its centre at 910.
    const Case cases[] = {
        {FillMethod::horizontal, 0, 0.5f, {440, 960}},
        {FillMethod::horizontal, 1, 0.25f, {690, 960}},
        {FillMethod::vertical, 0, 0.5f, {540, 910}},
        {FillMethod::radial360, 0, 0.5f, {440, 960}},   // from the bottom, clockwise over the left
        {FillMethod::radial360, 0, 0.25f, {440, 910}},  // the bottom left quarter
        {FillMethod::radial180, 0, 0.5f, {440, 960}},
        {FillMethod::radial90, 0, 1.0f, {540, 960}},
    };
    for (const Case& c : cases) {
        // One image is used for all the cases, so each change has to show in the very next draw.
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillAmount = c.fill;
        auto draws = Draw(world);
        std::string what = std::to_string(static_cast<int>(c.method)) + "/" + std::to_string(c.origin);
        EXPECT_NEAR(OverlayArea(draws), 400 * 200 * c.fill, 1) << what;
        Vec2 centroid = Centroid(draws);
        EXPECT_NEAR(centroid.x, c.centroid.x, 20) << what;
        EXPECT_NEAR(centroid.y, c.centroid.y, 20) << what;
    }
    // An empty bar must leave no sliver behind.
    image->fillAmount = 0;
    EXPECT_EQ(OverlayArea(Draw(world)), 0);
}

TEST_F(UiTest, SpritesLoadFromPngAndSlicedPanelsKeepTheirCorners) {
    TempDir dir;
    // Red with a blue middle of 10 by 10, so the colour of a pixel tells which of the nine parts
    // it was drawn from.
    engine::Image picture(30, 30, Color(1, 0, 0, 1));
    for (int y = 10; y < 20; ++y)
        for (int x = 10; x < 20; ++x) picture.Set(x, y, Color(0, 0, 1, 1));
    std::filesystem::create_directories(dir.path() / "sprites");
    ASSERT_TRUE(engine::WritePng(picture, (dir.path() / "sprites/panel.png").string()));
    // The scene names its picture relative to this root, so the root has to be known before the
    // scene is built.
    engine::Assets::AddRoot(dir.path());

    const auto file = nlohmann::json::parse(R"({"objects": [{"name": "Panel", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 100]},
        {"type": "Image", "imageType": "sliced",
         "sprite": {"path": "sprites/panel.png", "border": [10, 10, 10, 10]}}]}]})");
    engine::SceneLoader::Build(world, file, "panel.json", canvas);
    auto* image = world.Find("Canvas/Panel")->GetComponent<engine::UiImage>();
    ASSERT_TRUE(image->sprite);
    EXPECT_EQ(image->sprite.image->width, 30);

    auto draws = Draw(world);
    ASSERT_EQ(draws.size(), 1u);
    // Nine parts of two triangles each, six vertices to a part.
    EXPECT_EQ(draws[0].triangles.size(), 9u * 6);
    auto raster = RasterizeOverlay(draws, 1080, 1920, Color::Black());
    // Rows from the top: the panel spans y 910..1010 from the bottom, so rows 910..1009.
    EXPECT_EQ(raster.Get(395, 915), Color(1, 0, 0, 1));  // corner stays border-coloured
    EXPECT_EQ(raster.Get(540, 960), Color(0, 0, 1, 1));  // the stretched middle
    EXPECT_EQ(raster.Get(394, 960), Color(1, 0, 0, 1));  // left edge band, 10 wide
    // Far enough from the band at x 400 for the bilinear blend to be over: 20.5 of 280 pixels lead
    // about 0.7 texels into the middle, so both texels read are blue. Right at the band's edge red
    // would still mix in.
    EXPECT_EQ(raster.Get(420, 960), Color(0, 0, 1, 1));
}

TEST(Sprite, TakesItsBordersFromThePicturesBorderChunkAndIgnoresAnUnreadableOne) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "sprites");
    engine::Image picture(30, 30, Color(1, 1, 1, 1));
    WritePngWithText(picture, dir.path() / "sprites/framed.png", "border", "4 6 8 10");
    // Only the first number can be read. The border must then stay zero on all sides rather than
    // keep the 4, and the picture itself must still load.
    WritePngWithText(picture, dir.path() / "sprites/damaged.png", "border", "4 six");
    engine::Assets::AddRoot(dir.path());

    engine::Sprite framed = engine::Sprite::Load("sprites/framed.png");
    ASSERT_TRUE(framed);
    // Written left, top, right, bottom; kept left, bottom, right, top.
    EXPECT_EQ(framed.border, (engine::Vec4{4, 10, 8, 6}));
    EXPECT_EQ(engine::Sprite::Load("sprites/framed.png").border, framed.border);  // from the cache too
    engine::Sprite damaged = engine::Sprite::Load("sprites/damaged.png");
    EXPECT_TRUE(damaged);
    EXPECT_EQ(damaged.border, engine::Vec4{});
}

TEST_F(UiTest, TextIsShapedOnceAndDrawnWithItsGradient) {
    auto* label = Box(nullptr, "Label", {0, 0}, {800, 200});
    // With the box's own image off, the draws hold nothing but the text.
    label->GetComponent<engine::UiImage>()->SetEnabled(false);
    auto* text = label->AddComponent<engine::UiText>();
    text->text = "BONUS ROAD";
    text->fontSize = 80;
    text->alignment = engine::TextAnchor::middleCenter;
    text->gradient = engine::TextGradient::vertical;
    text->gradientStart = Color(1, 1, 0, 1);
    text->gradientEnd = Color(1, 0.59f, 0, 1);
    // Repeated frames with nothing changed must reuse the first layout, which the shape count
    // shows.
    for (int i = 0; i < 5; ++i) {
        Step();
        Draw(world);
    }
    EXPECT_EQ(text->ShapeCount(), 1);

    auto draws = Draw(world);
    ASSERT_FALSE(draws.empty());
    ASSERT_TRUE(draws[0].texture);
    // Yellow at the top of the glyphs, orange at the bottom.
    float topGreen = 0, bottomGreen = 1, topY = -1, bottomY = 1e9f;
    for (const auto& v : draws[0].triangles) {
        // Starting below and above any real position, this picks the highest and lowest vertices,
        // whose colours are the two ends of the gradient.
        if (v.position.y > topY) topY = v.position.y, topGreen = v.color.g;
        if (v.position.y < bottomY) bottomY = v.position.y, bottomGreen = v.color.g;
    }
    EXPECT_NEAR(topGreen, 1, 0.01f);
    EXPECT_NEAR(bottomGreen, 0.59f, 0.01f);
    // Centred in the box.
    Vec2 c = Centroid(draws);
    EXPECT_NEAR(c.x, 540, 20);
    EXPECT_NEAR(c.y, 960, 30);

    text->color = Color(0.5f, 0.5f, 0.5f, 1);
    Draw(world);
    EXPECT_EQ(text->ShapeCount(), 1);  // a colour change does not reshape
    // New characters need new glyphs, so here the layout has to be made again.
    text->text = "BONUS";
    Draw(world);
    EXPECT_EQ(text->ShapeCount(), 2);
}

TEST_F(UiTest, AShadowDrawsTheGlyphsOnceMoreUnderneathOffsetAndInItsColour) {
    auto* label = Box(nullptr, "Label", {0, 0}, {800, 200});
    label->GetComponent<engine::UiImage>()->SetEnabled(false);
    auto* text = label->AddComponent<engine::UiText>();
    text->text = "GO";
    text->fontSize = 80;
    Step();
    auto plain = Draw(world);
    // Letters and shadow are expected in a single draw, which lets the vertices be compared by
    // index below.
    ASSERT_EQ(plain.size(), 1u);
    const size_t glyphVertices = plain[0].triangles.size();

    text->shadowColor = Color(0, 0, 0, 0.5f);
    // y grows upwards, so -4 moves the shadow down.
    text->shadowOffset = {4, -4};
    auto shadowed = Draw(world);
    ASSERT_EQ(shadowed.size(), 1u);
    const auto& triangles = shadowed[0].triangles;
    ASSERT_EQ(triangles.size(), 2 * glyphVertices);
    // Shadow first, so the text covers it; the window is the reference canvas's size here.
    for (size_t i = 0; i < glyphVertices; ++i) {
        EXPECT_EQ(triangles[i].color, Color(0, 0, 0, 0.5f));
        // Shadow and letters follow in the same order, so vertex i of the shadow belongs to vertex
        // i + glyphVertices of the text.
        EXPECT_NEAR(triangles[i].position.x - triangles[i + glyphVertices].position.x, 4, 0.01f);
        EXPECT_NEAR(triangles[i].position.y - triangles[i + glyphVertices].position.y, -4, 0.01f);
    }
}

// The test canvas of the issue, drawn by the CPU stand-in and saved for a look.
TEST_F(UiTest, TestCanvasPictureShowsButtonFillAndSevenLanguages) {
    // Half the reference canvas each way, so sizes given below in canvas units come out halved in
    // the picture.
    constexpr int kWidth = 540, kHeight = 960;
    auto* background = Rect(nullptr, "Background", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, true);
    background->GetComponent<engine::UiImage>()->color = Color(0.12f, 0.16f, 0.25f, 1);

    auto* button = Rect(nullptr, "Play", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -80}, {600, 160}, true);
    button->GetComponent<engine::UiImage>()->color = Color(0.95f, 0.55f, 0.1f, 1);
    button->AddComponent<engine::Button>();
    auto* caption = Rect(button, "Caption", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {})->AddComponent<engine::UiText>();
    caption->text = "Tap to play";
    caption->fontSize = 70;
    caption->alignment = engine::TextAnchor::middleCenter;

    auto* track = Rect(nullptr, "Track", {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -300}, {800, 80}, true);
    track->GetComponent<engine::UiImage>()->color = Color(0.3f, 0.3f, 0.3f, 1);
    auto* fill = Rect(track, "Fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, true)->GetComponent<engine::UiImage>();
    fill->color = Color(0.2f, 0.85f, 0.3f, 1);
    fill->type = engine::ImageType::filled;
    fill->fillMethod = FillMethod::horizontal;
    fill->fillAmount = 0.5f;

    const char* lines[] = {
        "Double tap to\nuse <color=lime>HOVERBOARD</color>",
        "Русский: Нажмите, чтобы играть",
        "عربى: انقر للعب",
        "日本語: タップしてプレイ",
        "한국어: 탭하여 플레이",
        "中文: 点击开始游戏",
        "Tiếng Việt: Chạm để chơi",
    };
    float y = -440;
    for (const char* line : lines) {
        auto* t = Rect(nullptr, "Line", {0, 1}, {1, 1}, {0.5f, 1}, {0, y}, {-80, 150})->AddComponent<engine::UiText>();
        t->text = line;
        t->fontSize = 56;
        t->alignment = engine::TextAnchor::middleCenter;
        y -= 200;
    }
    // The world's screen is set to the picture's size before the step, so that both work at the
    // same scale.
    world.screen().width = kWidth;
    world.screen().height = kHeight;
    Step();
    auto picture = RasterizeOverlay(Draw(world, kWidth, kHeight), kWidth, kHeight, Color::Black());

    std::filesystem::create_directories(TROMBEL_TEST_OUTPUT);
    EXPECT_TRUE(engine::WritePng(picture, TROMBEL_TEST_OUTPUT "/ui_canvas.png"));
    // The fill bar at half scale spans x 70..470; its left half is green, its right half the track's grey.
    const int barRow = (300 + 40) / 2;
    // x 150 lies in the filled half, 70 to 270, and x 400 in the rest.
    EXPECT_GT(picture.Get(150, barRow).g, 0.8f);
    EXPECT_NEAR(picture.Get(400, barRow).g, 0.3f, 0.02f);
    // The button is orange around its caption, and the caption adds white.
    EXPECT_NEAR(picture.Get(120, 80).r, 0.95f, 0.02f);
    int white = 0;
    // The button covers columns 120 to 419 here. Its orange has little blue, so a high blue value
    // can only come from the white caption.
    for (int x = 120; x < 420; ++x)
        for (int row = 50; row < 110; ++row) white += picture.Get(x, row).b > 0.9f;
    EXPECT_GT(white, 200);
    // Every text line put glyphs on the picture.
    for (int i = 0; i < 7; ++i) {
        // Follows the placing above: line i starts 440 + 200 * i below the top and is 150 high,
        // which gives 75 rows at half scale. The last one starts at row 820 and still fits.
        int row0 = (440 + 200 * i) / 2, lit = 0;
        for (int row = row0; row < row0 + 75; ++row)
            for (int x = 0; x < kWidth; ++x) lit += picture.Get(x, row).r > 0.8f || picture.Get(x, row).g > 0.8f;
        EXPECT_GT(lit, 300) << "line " << i;
    }
}

// A component holding pictures the way game components do: alone, in lists and inside records.
struct IconSlot {
    engine::Sprite icon;
    int count = 0;
    template <class V>
    void Fields(V& v) {
        v("icon", icon);
        v("count", count);
    }
};
// Test component whose Fields names its pictures to any visitor; a field left out there would not
// be found.
class IconShelf : public engine::Component {
    ENGINE_COMPONENT(IconShelf)
public:
    // none stays empty throughout, to show that a sprite without a picture adds no entry.
    engine::Sprite badge, none;
    std::vector<engine::Sprite> icons;
    std::vector<IconSlot> slots;
    template <class V>
    void Fields(V& v) {
        v("badge", badge);
        v("none", none);
        v("icons", icons);
        v("slots", slots);
    }
};
ENGINE_REGISTER_COMPONENT(IconShelf)

TEST(Pictures, AComponentsFieldsHandOverEveryPictureTheyHold) {
    // Each call makes an image of its own, so comparing pointers later tells the pictures apart
    // though they look alike.
    auto picture = [] {
        return engine::Sprite::FromImage(std::make_shared<const engine::Image>(2, 2, Color::White()));
    };
    IconShelf shelf;
    shelf.badge = picture();
    shelf.icons = {picture(), picture()};
    // The second slot has no icon, so the walk through the list must pass over it.
    shelf.slots = {{picture(), 1}, {{}, 2}};
    engine::PictureSet set;
    shelf.Type().pictures(shelf, set);
    // The order is that of the fields, and within a list that of its elements.
    std::vector<std::shared_ptr<const engine::Image>> expected = {shelf.badge.image, shelf.icons[0].image,
                                                                  shelf.icons[1].image, shelf.slots[0].icon.image};
    EXPECT_EQ(set.images, expected);
    // These pictures were made in memory, so there are no files to name.
    EXPECT_TRUE(set.files.empty());
}

// A text that first shows in play (a dialog, a count) must find its glyphs already in the pages.
TEST_F(UiTest, PreloadedTextsShowAndCountWithoutGrowingTheGlyphPages) {
    auto* label = Box(nullptr, "Hidden", {0, 0}, {900, 200});
    label->GetComponent<engine::UiImage>()->SetEnabled(false);
    auto* text = label->AddComponent<engine::UiText>();
    text->text = "SAVE ME!";
    text->fontSize = 61;  // a size no other test draws, since the pages are the program's
    // Switched off before preloading, since the point is that hidden texts are reached too.
    label->SetActive(false);
    // Nothing has been drawn in this test yet, so the system is added if the world lacks it.
    auto& ui = world.GetOrAddSystem<engine::UiSystem>();
    std::vector<std::shared_ptr<const engine::Image>> pages;
    ui.PreloadOverlay(*canvas, 1080, 1920, pages);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages,
              std::vector<std::shared_ptr<const engine::Image>>(engine::FontLibrary::Get().Atlas().Pages().begin(),
                                                                engine::FontLibrary::Get().Atlas().Pages().end()));
    // One version for each page, so both a glyph written to an old page and a newly opened page
    // change the result.
    auto versions = [] {
        std::vector<uint32_t> v;
        for (const auto& page : engine::FontLibrary::Get().Atlas().Pages()) v.push_back(page->version);
        return v;
    };
    const auto before = versions();

    label->SetActive(true);
    Step();
    EXPECT_FALSE(Draw(world).empty());
    // None of these digits stood in the text when it was preloaded, so preloading must have made
    // digits ready on its own for counts to run without new glyphs.
    text->text = "SAVE ME! 1290";
    Draw(world);
    EXPECT_EQ(versions(), before);
    // X, Y and Z were not in the preloaded text, so they have to be written to a page now. This
    // also proves that the versions would have shown a change above.
    text->text = "SAVE ME! XYZ";
    Draw(world);
    EXPECT_NE(versions(), before) << "letters it never showed are rasterised when they first show";
}

// A pop-up's text passes many sizes in a few frames; rasterising each would cost play frames.
TEST_F(UiTest, AMovingTextDrawsFromHeldSizesAndRestsOnItsOwn) {
    auto* panel = Box(nullptr, "Panel", {0, 0}, {1000, 300});
    panel->GetComponent<engine::UiImage>()->SetEnabled(false);
    auto* label = Box(panel, "Label", {0, 0}, {1000, 300});
    label->GetComponent<engine::UiImage>()->SetEnabled(false);
    auto* text = label->AddComponent<engine::UiText>();
    text->text = "Keep going";
    text->fontSize = 83;  // a size no other test draws, since the pages are the program's
    auto& ui = world.GetOrAddSystem<engine::UiSystem>();
    std::vector<std::shared_ptr<const engine::Image>> pages;
    ui.PreloadOverlay(*canvas, 1080, 1920, pages);
    const engine::GlyphAtlas& atlas = engine::FontLibrary::Get().Atlas();
    // The scale is set on the panel, not the label, so it has to reach the text through its
    // parent.
    auto setScale = [&](float s) { panel->transform().SetLocalScale({s, s, 1}); };
    // Returns the lowest and highest corner over all vertices, and their number, which drops when
    // a letter goes missing.
    auto bounds = [](const std::vector<OverlayDraw>& draws) {
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        size_t vertices = 0;
        for (const auto& d : draws)
            for (const auto& v : d.triangles) {
                lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y)};
                hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y)};
                ++vertices;
            }
        return std::tuple{lo, hi, vertices};
    };
    const size_t glyphVertices = std::get<2>(bounds(Draw(world)));
    ASSERT_GT(glyphVertices, 0u);

    // Taken after preloading and a first draw at full scale, so size 83 is already held and any
    // rise from here on comes from the movement.
    const int64_t before = atlas.Rasterised();
    for (int frame = 0; frame <= 20; ++frame) {  // 0.5 up to 1.08 and back to 1, as a dialog opens
        // The drawn size runs from about 41 pixels up to nearly 90 and ends at exactly 83.
        // Rasterising each size on the way is what must not happen.
        setScale(frame < 12 ? 0.5f + 0.58f * frame / 12 : 1.08f - 0.08f * (frame - 12) / 8);
        Step();
        EXPECT_EQ(std::get<2>(bounds(Draw(world))), glyphVertices) << "every letter shows at frame " << frame;
    }
    // Thirty still frames give the text time to settle. Its resting size is already held, so
    // settling must add nothing.
    for (int frame = 0; frame < 30; ++frame, Step()) Draw(world);
    EXPECT_EQ(atlas.Rasterised(), before) << "it opened and rests on the size it was made ready at";

    // Resting at a size nothing made ready, it draws from a held size until it has held still a moment.
    setScale(0.8f);
    Step();
    const auto [fallbackLo, fallbackHi, fallbackVertices] = bounds(Draw(world));
    // The first draw after the change must not rasterise yet, even though the text needs a new
    // size.
    EXPECT_EQ(atlas.Rasterised(), before);
    for (int frame = 0; frame < 30; ++frame, Step()) Draw(world);
    EXPECT_GT(atlas.Rasterised(), before) << "at rest it is rasterised at its own size";
    const auto [exactLo, exactHi, exactVertices] = bounds(Draw(world));
    EXPECT_EQ(fallbackVertices, exactVertices);
    // The borrowed glyphs are scaled to the wanted size, so the text must hardly shift when the
    // exact ones take over.
    EXPECT_NEAR(fallbackLo.x, exactLo.x, 2);
    EXPECT_NEAR(fallbackHi.x, exactHi.x, 2);
    EXPECT_NEAR(fallbackLo.y, exactLo.y, 2);
    EXPECT_NEAR(fallbackHi.y, exactHi.y, 2);
    // Every glyph it draws now is the one of its exact size.
    const engine::TextLayout& layout = text->Layout();
    // 83 * 0.8 is 66.4, rounded to 66, and RasterSize turns that into the size the atlas really
    // keeps.
    const int exact = engine::GlyphAtlas::RasterSize(static_cast<int>(std::lround(83 * 0.8f)));
    std::vector<OverlayDraw> draws = Draw(world);
    // Counts drawn glyphs apart from laid out ones, because a space has a place in the layout but
    // no triangles.
    size_t quad = 0;
    for (const engine::LaidGlyph& g : layout.glyphs) {
        int held = 0;
        const engine::AtlasGlyph* a = atlas.Nearest(*g.font, g.glyph, exact, held);
        ASSERT_TRUE(a);
        // Nearest would return another size if the exact one were missing, so the held size has to
        // be checked as well.
        EXPECT_EQ(held, exact);
        if (!a->page) continue;  // the space
        ASSERT_LT(quad * 6, draws[0].triangles.size());
        // Each glyph takes six vertices. The first carries the left edge and the y + height edge
        // of the glyph's place on its page, so it can be compared with the atlas entry directly.
        const Vec2 uv = draws[0].triangles[quad * 6].uv;
        EXPECT_FLOAT_EQ(uv.x, static_cast<float>(a->x) / a->page->width) << quad;
        EXPECT_FLOAT_EQ(uv.y, static_cast<float>(a->y + a->height) / a->page->height) << quad;
        ++quad;
    }
}

}  // namespace
}  // namespace trombel::test
