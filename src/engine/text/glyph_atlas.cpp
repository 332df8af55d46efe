/*
 * Rasterises glyphs through FreeType on first use and packs them into pages of fixed size. Get
 * caches by font, glyph index and pixel size, and Place finds room on the last page, filling it in
 * rows called shelves. Nearest only searches what Get has already stored. Get takes the size as
 * given apart from clamping, so rounding through RasterSize is left to the caller.
 */
#include "engine/text/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <iterator>

#include "engine/text/font.h"

namespace engine {
namespace {
constexpr int kPadding = 1;  // keeps bilinear sampling from bleeding into the neighbour
constexpr int kMaxPixelSize = 256;

std::shared_ptr<Image> NewPage() {
    auto page = std::make_shared<Image>(GlyphAtlas::kPageSize, GlyphAtlas::kPageSize, Color(1, 1, 1, 0));
    page->mipmaps = false;
    return page;
}
}  // namespace

int GlyphAtlas::RasterSize(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    if (pixelSize <= kExactUpTo) return pixelSize;
    // Steps of about 6%: text that grows or shrinks in an animation reuses a few sizes rather than
    // rasterising (and re-sending its page) at every one it passes.
    int step = std::max(2, pixelSize / 16);
    // Rounds to the nearest multiple of step: 50 gives step 3 and (50 + 1) / 3 * 3 = 51, and 100
    // gives step 6 and 102.
    return std::min(kMaxPixelSize, (pixelSize + step / 2) / step * step);
}

// Puts glyphs side by side until the row is full, then starts a new row below the tallest glyph of
// the last one. Only the last page is ever filled, which is why Get can take pages_.back() after a
// success.
bool GlyphAtlas::Place(int width, int height, int& x, int& y) {
    if (width + kPadding > kPageSize || height + kPadding > kPageSize) return false;
    if (pages_.empty()) pages_.push_back(NewPage());
    if (shelfX_ + width + kPadding > kPageSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (shelfY_ + height + kPadding > kPageSize) {
        pages_.push_back(NewPage());
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += width + kPadding;
    shelfHeight_ = std::max(shelfHeight_, height + kPadding);
    return true;
}

const AtlasGlyph* GlyphAtlas::Nearest(const Font& font, uint32_t glyph, int pixelSize, int& heldSize) const {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    const auto none = glyphs_.end();
    auto own = [&](auto it) {
        return it != none && std::get<0>(it->first) == &font && std::get<1>(it->first) == glyph;
    };
    // Keys sort by font, glyph, then size, so the nearest sizes of one glyph are direct
    // neighbours. An exact match counts as above.
    auto above = glyphs_.lower_bound(Key{&font, glyph, pixelSize});
    auto below = above == glyphs_.begin() ? none : std::prev(above);
    if (!own(above)) above = none;
    if (!own(below)) below = none;
    auto size = [](auto it) { return std::get<2>(it->first); };
    // Nearest by ratio: above / wanted against wanted / below.
    auto pick = above;
    // Multiplying avoids division: wanting 28 with 20 and 40 held, 800 > 784 picks 20. With 16 and
    // 36 held for 24, both sides are 576 and the larger stays.
    if (below != none && (above == none || size(above) * size(below) > pixelSize * pixelSize)) pick = below;
    if (pick == none) return nullptr;
    heldSize = size(pick);
    return &pick->second;
}

const AtlasGlyph& GlyphAtlas::Get(const Font& font, uint32_t glyph, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    Key key{&font, glyph, pixelSize};
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // Stored before rasterising, so an early return below leaves an entry without a page that
    // later calls reuse instead of trying again. Map references stay valid as more glyphs are
    // added.
    AtlasGlyph& out = glyphs_[key];
    ++rasterised_;
    FT_Face face = font.Face();
    if (!face || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return out;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return out;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
    if (w == 0 || h == 0 || bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return out;
    if (!Place(w, h, out.x, out.y)) return out;
    out.page = pages_.back();
    out.width = w;
    out.height = h;
    Image& page = *out.page;
    for (int row = 0; row < h; ++row) {
        const uint8_t* src = bitmap.buffer + row * bitmap.pitch;
        uint8_t* dst = &page.rgba[(static_cast<size_t>(out.y + row) * page.width + out.x) * 4];
        for (int col = 0; col < w; ++col) {
            // White with the coverage in alpha lets the glyph take its colour when drawn.
            dst[col * 4 + 0] = dst[col * 4 + 1] = dst[col * 4 + 2] = 255;
            dst[col * 4 + 3] = src[col];
        }
    }
    page.MarkChanged(out.y, out.y + h);
    ++page.version;
    return out;
}

}  // namespace engine
