#pragma once
// Rasterised glyphs packed into shared texture pages. A page's version grows whenever glyphs are added to
// it, so the renderer re-uploads it; a full page is never grown, a new one is added instead.
#include <cstdint>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/image.h"

namespace engine {

class Font;

struct AtlasGlyph {
    std::shared_ptr<Image> page;  // nullptr for glyphs with no pixels (spaces)
    int x = 0, y = 0, width = 0, height = 0;  // place in the page, pixels from its top left
    int left = 0, top = 0;  // bitmap offset from the pen: right of it, and above the baseline
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;
    static constexpr int kExactUpTo = 32;

    // The size glyphs of this pixel size are rasterised at: exact up to kExactUpTo, then in small steps.
    static int RasterSize(int pixelSize);
    // The glyph at a raster size (see RasterSize), rasterised on first use.
    const AtlasGlyph& Get(const Font& font, uint32_t glyph, int pixelSize);
    // The glyph at the held raster size nearest to pixelSize, without rasterising: a larger one on a tie,
    // since drawn smaller it stays sharp. Null when it is held at no size; heldSize receives the size.
    const AtlasGlyph* Nearest(const Font& font, uint32_t glyph, int pixelSize, int& heldSize) const;
    const std::vector<std::shared_ptr<Image>>& Pages() const { return pages_; }
    // Glyphs rasterised so far.
    int64_t Rasterised() const { return rasterised_; }

private:
    bool Place(int width, int height, int& x, int& y);

    using Key = std::tuple<const Font*, uint32_t, int>;
    std::map<Key, AtlasGlyph> glyphs_;
    std::vector<std::shared_ptr<Image>> pages_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int64_t rasterised_ = 0;
};

}  // namespace engine
