/*
 * Checks how glyph pictures are made, shared and looked up: a glyph is rasterised on its first
 * request, big sizes are rounded to a few rasters, and a lookup can settle for a size already
 * held. Layouts of short strings supply the font and glyph number that each request needs. Two
 * tests go through the atlas that FontLibrary shares across the program, while the nearest-size
 * test builds its own so that it starts with nothing held.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_layout.h"

namespace {

TEST(GlyphAtlasTest, RasterisesOnceAndBumpsThePageVersionOnlyForNewGlyphs) {
    engine::TextStyle style;
    style.width = 500;
    style.height = 100;
    engine::TextLayout layout = engine::LayoutText("Ab", style);
    ASSERT_EQ(layout.glyphs.size(), 2u);
    auto& atlas = engine::FontLibrary::Get().Atlas();
    const auto& a = atlas.Get(*layout.glyphs[0].font, layout.glyphs[0].glyph, 37);
    ASSERT_TRUE(a.page);
    EXPECT_GT(a.width, 10);
    EXPECT_GT(a.top, 10);
    uint32_t version = a.page->version;

    // Equal addresses show that the second request found the same entry, and the unchanged version
    // that the page was not written again.
    const auto& again = atlas.Get(*layout.glyphs[0].font, layout.glyphs[0].glyph, 37);
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(a.page->version, version);

    const auto& b = atlas.Get(*layout.glyphs[1].font, layout.glyphs[1].glyph, 37);
    EXPECT_GT(b.page->version, version);
    // Coverage went into the alpha channel of white pixels.
    int covered = 0;
    for (int y = b.y; y < b.y + b.height; ++y)
        for (int x = b.x; x < b.x + b.width; ++x) covered += b.page->Get(x, y).a > 0.5f;
    EXPECT_GT(covered, b.width * b.height / 5);
}

TEST(GlyphAtlasTest, LargeTextIsRasterisedAtFewNearbySizesSmallTextExactly) {
    using engine::GlyphAtlas;
    for (int size = 1; size <= GlyphAtlas::kExactUpTo; ++size) EXPECT_EQ(GlyphAtlas::RasterSize(size), size);
    // A gain text popping from 0.7 to 1.15 of its 76 pixels passes 35 sizes; a few rasters serve them.
    std::set<int> rasters;
    int previous = 0;
    for (int size = 53; size <= 87; ++size) {
        int raster = GlyphAtlas::RasterSize(size);
        // The allowed error grows with the size through integer division: 53 may be off by 3
        // pixels, 76 by 4.
        EXPECT_LE(std::abs(raster - size), size / 25 + 1) << size;
        EXPECT_GE(raster, previous) << "sizes keep their order";
        previous = raster;
        rasters.insert(raster);
    }
    EXPECT_LE(rasters.size(), 12u);
    // The raster stops growing at the top end, so a request for 10000 shares the raster of 256.
    EXPECT_EQ(GlyphAtlas::RasterSize(10000), GlyphAtlas::RasterSize(256));
}

// What a moving text draws from: the held size nearest by ratio, the larger on a tie, never a new raster.
TEST(GlyphAtlasTest, NearestHeldSizeIsTheClosestByRatioAndTheLargerOnATie) {
    engine::TextLayout layout = engine::LayoutText("Wo", engine::TextStyle{});
    ASSERT_EQ(layout.glyphs.size(), 2u);
    const engine::Font& font = *layout.glyphs[0].font;
    const uint32_t w = layout.glyphs[0].glyph, o = layout.glyphs[1].glyph;
    engine::GlyphAtlas atlas;
    int held = 0;
    EXPECT_EQ(atlas.Nearest(font, w, 30, held), nullptr) << "held at no size";
    const engine::AtlasGlyph* small = &atlas.Get(font, w, 20);
    const engine::AtlasGlyph* large = &atlas.Get(font, w, 45);
    const int64_t rasterised = atlas.Rasterised();
    struct Case {
        int wanted;
        const engine::AtlasGlyph* glyph;
        int size;
    };
    // The border between 20 and 45 lies at 30, where both ratios are 1.5 and the tie goes to the
    // larger. 31 tells ratio from plain distance: it is 11 away from 20 and 14 from 45, yet 45/31
    // is smaller than 31/20, so 45 wins.
    const Case cases[] = {{1, small, 20},  {20, small, 20}, {29, small, 20}, {30, large, 45},
                          {31, large, 45}, {45, large, 45}, {256, large, 45}};
    for (const Case& c : cases) {
        held = 0;
        EXPECT_EQ(atlas.Nearest(font, w, c.wanted, held), c.glyph) << c.wanted;
        EXPECT_EQ(held, c.size) << c.wanted;
    }
    EXPECT_EQ(atlas.Nearest(font, o, 20, held), nullptr) << "another glyph's sizes are not its own";
    EXPECT_EQ(atlas.Rasterised(), rasterised);
}

TEST(GlyphAtlasTest, PagesAreSentWithoutSmallerCopies) {
    engine::TextLayout layout = engine::LayoutText("Q", engine::TextStyle{});
    ASSERT_FALSE(layout.glyphs.empty());
    const auto& q = engine::FontLibrary::Get().Atlas().Get(*layout.glyphs[0].font, layout.glyphs[0].glyph, 40);
    ASSERT_TRUE(q.page);
    EXPECT_FALSE(q.page->mipmaps);
}

}  // namespace
