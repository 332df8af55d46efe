#pragma once
// A picture in memory: 8-bit RGBA, rows from the top. The renderer uploads it by id and re-uploads when
// the version grows (a glyph atlas that gained glyphs, say).
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
    uint64_t id = NextId();
    uint32_t version = 0;
    // Pictures drawn near their own size (glyph pages) need no smaller copies; without them a page that
    // gains glyphs is re-sent cheaply.
    bool mipmaps = true;
    // The rows written since the renderer last sent the picture, when the writer keeps count (a glyph page
    // gaining glyphs): a re-send at the same size then sends only these. None marked: the whole picture.
    mutable int changedTop = 0, changedBottom = 0;

    void MarkChanged(int top, int bottom) {
        changedTop = changedBottom > changedTop ? std::min(changedTop, top) : top;
        changedBottom = std::max(changedBottom, bottom);
    }

    Image() = default;
    Image(int w, int h, Color fill = Color::Clear());
    void Set(int x, int y, Color c);
    Color Get(int x, int y) const;
    bool Empty() const { return width <= 0 || height <= 0; }

    static uint64_t NextId() {
        static std::atomic<uint64_t> next{1};
        return next++;
    }
};

}  // namespace engine
