#pragma once
// A text drawn in the rectangle: size, colour, alignment, line spacing, wrapping, colour tags, optional
// best fit and a two-colour gradient (top to bottom or left to right) over the drawn glyphs.
// The shaped layout is kept until the text, its style or the rectangle's size change.
// Glyphs are drawn at the size the text covers on screen. While that size changes from frame to frame (a
// pop-up's scale), a glyph missing at it is drawn from the nearest size the atlas holds, so an animation
// rasterises nothing; once the size has stayed put a moment, the missing glyphs are made at it and the text
// rests sharp.
#include <string>

#include "engine/core/reflect.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_graphic.h"

namespace engine {

struct AtlasGlyph;

enum class TextGradient { none, vertical, horizontal };

template <>
struct EnumNames<TextAnchor> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"upperLeft",  "upperCenter",  "upperRight",
                                            "middleLeft", "middleCenter", "middleRight",
                                            "lowerLeft",  "lowerCenter",  "lowerRight"};
};
template <>
struct EnumNames<TextGradient> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"none", "vertical", "horizontal"};
};

class UiText : public UiGraphic {
    ENGINE_COMPONENT(UiText)
public:
    std::string text;
    std::string font = "auto";  // a family name, or "auto" for each writing system's own font
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::upperLeft;
    float lineSpacing = 1;
    bool wrap = true;
    bool richText = true;
    bool bestFit = false;
    int minSize = 10;
    TextGradient gradient = TextGradient::none;
    Color gradientStart = Color::White();  // top, or left
    Color gradientEnd = Color::White();    // bottom, or right
    // A drop shadow under the glyphs, in canvas units, so text stays readable over a busy scene; off while
    // its colour is clear. Its alpha follows the text's.
    Color shadowColor = Color::Clear();
    Vec2 shadowOffset{3, -3};

    UiText() { raycastTarget = false; }

    template <class V>
    void Fields(V& v) {
        UiGraphic::Fields(v);
        v("text", text);
        v("font", font);
        v("fontSize", fontSize);
        v("alignment", alignment);
        v("lineSpacing", lineSpacing);
        v("wrap", wrap);
        v("richText", richText);
        v("bestFit", bestFit);
        v("minSize", minSize);
        v("gradient", gradient);
        v("gradientStart", gradientStart);
        v("gradientEnd", gradientEnd);
        v("shadowColor", shadowColor);
        v("shadowOffset", shadowOffset);
    }

    // The layout for the rectangle of the last interface layout.
    const TextLayout& Layout();
    // Times the text was shaped; stays put while nothing changes.
    int ShapeCount() const { return shapeCount_; }
    void Draw(UiDrawContext& ctx) override;
    // Rasterises the glyphs of its text and of the digits at the size they cover at this many window
    // pixels per unit, so neither the text nor a count it goes on to show first grows a glyph page in play.
    void PreloadGlyphs(float unitScale) const;

private:
    const TextLayout& LayoutFor(float width, float height, bool mirrored = false);
    // The glyph to draw at pixelSize, and the size it was rasterised at.
    const AtlasGlyph& GlyphFor(const LaidGlyph& g, int pixelSize, bool resting, int& heldSize) const;

    TextLayout layout_;
    std::string laidText_;
    TextStyle laidStyle_;
    bool laid_ = false;
    int shapeCount_ = 0;
    // The raster size of the last draw, in frame drawnFrame_, drawn at since sizeSince_ (unscaled time).
    int drawnPixelSize_ = 0;
    int drawnFrame_ = -2;
    double sizeSince_ = 0;
};

}  // namespace engine
