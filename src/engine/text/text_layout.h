#pragma once
// Turns a text into placed glyphs inside a rectangle: colour tags, paragraphs and wrapping, per-character
// font choice, HarfBuzz shaping per run and FriBiDi ordering, so Arabic joins and reads right to left.
// The result carries glyph ids, fonts, positions and colours so it can be checked without pixels.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Font;

enum class TextAnchor {
    upperLeft, upperCenter, upperRight,
    middleLeft, middleCenter, middleRight,
    lowerLeft, lowerCenter, lowerRight
};

struct TextStyle {
    std::string font = "auto";  // a family name, or "auto": the family of each character's writing system
    float fontSize = 14;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::upperLeft;
    bool wrap = true;
    bool richText = true;
    // Shrinks the size, down to minSize, until the text fits the rectangle.
    bool bestFit = false;
    float minSize = 10;
    float width = 0, height = 0;  // the rectangle; wrapping needs a width
    bool operator==(const TextStyle&) const = default;
};

struct LaidGlyph {
    const Font* font = nullptr;
    uint32_t glyph = 0;
    Vec2 position;  // pen on the baseline, from the rectangle's top left, y up (so negative below it)
    float advance = 0;
    std::optional<Color> color;  // from a colour tag; otherwise the text's own colour applies
    uint32_t cluster = 0;        // index of its first character in TextLayout::text
    int line = 0;
};

struct TextLine {
    size_t firstGlyph = 0, glyphCount = 0;
    size_t firstChar = 0, endChar = 0;  // logical range in TextLayout::text, trailing spaces included
    float width = 0;
    float baseline = 0;  // y of the baseline from the rectangle's top, negative
};

struct TextLayout {
    std::u32string text;  // after tags are removed
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
    float fontSize = 0;  // the size used (best fit may shrink it)
    Vec2 extent;         // width of the widest line, height of the block of lines
    int LineCount() const { return static_cast<int>(lines.size()); }
};

TextLayout LayoutText(std::string_view utf8, const TextStyle& style);

}  // namespace engine
