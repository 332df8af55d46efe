/*
 * Shapes a string into glyphs, then draws each as a textured quad from the shared atlas. LayoutFor
 * keeps one shaped layout and redoes it when the text or style differs. Draw picks the raster size
 * from the window scale, tracks how long that size has held, and lets GlyphFor choose between the
 * exact glyph and the nearest one held. It gathers all quads before sending any, because the
 * gradient needs their common bounds and the shadows go beneath them.
 */
#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The reference points at the one kept layout, which a later call with another size or with
// mirroring overwrites.
const TextLayout& UiText::Layout() {
    auto* rt = object().GetComponent<RectTransform>();
    UiRect r = rt ? rt->rect() : UiRect{};
    return LayoutFor(r.width, r.height);
}

namespace {
// An animation often holds a size for a few frames on its way; a text rests once it held one this long.
constexpr double kSettleSeconds = 0.2;

// Relies on the anchors being numbered row by row, three to a row. upperLeft (0) becomes row 0,
// column 2, so upperRight (2); lowerRight (8) becomes lowerLeft (6); the centre column stays put.
TextAnchor Mirrored(TextAnchor a) {
    const int column = static_cast<int>(a) % 3, row = static_cast<int>(a) / 3;
    return static_cast<TextAnchor>(row * 3 + (2 - column));
}
}  // namespace

const TextLayout& UiText::LayoutFor(float width, float height, bool mirrored) {
    TextStyle style;
    style.font = font;
    style.fontSize = static_cast<float>(fontSize);
    style.lineSpacing = lineSpacing;
    style.alignment = mirrored ? Mirrored(alignment) : alignment;
    style.wrap = wrap;
    style.richText = richText;
    style.bestFit = bestFit;
    style.minSize = static_cast<float>(minSize);
    style.width = width;
    style.height = height;
    // laid_ keeps an empty text with a default style from passing as already shaped before the
    // first layout. The style holds the size and mirrored alignment, so a change in either shapes
    // again.
    if (laid_ && style == laidStyle_ && text == laidText_) return layout_;
    layout_ = LayoutText(text, style);
    laidStyle_ = style;
    laidText_ = text;
    laid_ = true;
    ++shapeCount_;
    return layout_;
}

void UiText::PreloadGlyphs(float unitScale) const {
    TextStyle style;
    style.font = font;
    style.fontSize = static_cast<float>(fontSize);
    style.wrap = false;
    style.richText = richText;
    style.width = style.height = 1e6f;
    const TextLayout layout = LayoutText(text + "0123456789", style);
    // A best-fit text drawn before shrank to the size it shows at.
    const float size = laid_ ? layout_.fontSize : static_cast<float>(fontSize);
    // Rounded the same way as in Draw, so the glyphs land at the size Draw will ask for. A size of
    // 14 at 1.5 pixels per unit asks for 21.
    const int pixelSize = GlyphAtlas::RasterSize(std::max(1, static_cast<int>(std::lround(size * unitScale))));
    GlyphAtlas& atlas = FontLibrary::Get().Atlas();
    for (const LaidGlyph& g : layout.glyphs) atlas.Get(*g.font, g.glyph, pixelSize);
}

// heldSize must come back as the size the returned glyph was really made at, since Draw scales the
// quad by it. Only a resting text, or a letter held at no size, asks the atlas for the exact size.
const AtlasGlyph& UiText::GlyphFor(const LaidGlyph& g, int pixelSize, bool resting, int& heldSize) const {
    GlyphAtlas& atlas = FontLibrary::Get().Atlas();
    heldSize = pixelSize;
    if (resting) return atlas.Get(*g.font, g.glyph, pixelSize);
    if (const AtlasGlyph* held = atlas.Nearest(*g.font, g.glyph, pixelSize, heldSize)) return *held;
    // Held at no size: without it the letter would be missing.
    heldSize = pixelSize;
    return atlas.Get(*g.font, g.glyph, pixelSize);
}

void UiText::Draw(UiDrawContext& ctx) {
    const Color base = DrawColor();
    if (text.empty() || base.a <= 0) return;
    const TextLayout& layout = LayoutFor(ctx.rect.width, ctx.rect.height, ctx.mirrored);
    if (layout.glyphs.empty()) return;
    // Glyphs are rasterised at the size they cover on screen, so they stay sharp on any window.
    const int pixelSize =
        GlyphAtlas::RasterSize(std::max(1, static_cast<int>(std::lround(layout.fontSize * ctx.toScreen.UnitScale()))));
    const Time& time = world().time();
    // The clock restarts when the size changes or a frame was missed: last drawn in frame 10 and
    // now in 12 gives 2, so a text shown again has to settle anew.
    if (pixelSize != drawnPixelSize_ || time.frameCount - drawnFrame_ > 1) sizeSince_ = time.unscaledTime;
    drawnPixelSize_ = pixelSize;
    drawnFrame_ = time.frameCount;
    const bool resting = time.unscaledTime - sizeSince_ >= kSettleSeconds;
    const Vec2 origin{ctx.rect.x, ctx.rect.y + ctx.rect.height};

    struct Quad {
        std::shared_ptr<const Image> page;
        Vec2 lo, hi, uvLo, uvHi;
        Color color;
    };
    std::vector<Quad> quads;
    quads.reserve(layout.glyphs.size());
    Vec2 boundsLo{INFINITY, INFINITY}, boundsHi{-INFINITY, -INFINITY};
    for (const LaidGlyph& g : layout.glyphs) {
        int heldSize = pixelSize;
        const AtlasGlyph& a = GlyphFor(g, pixelSize, resting, heldSize);
        if (!a.page) continue;
        // Keeps a letter's size the same whichever raster it comes from. At font size 20, a glyph
        // held at 40 has 0.5 units per pixel, so 30 pixels cover 15 units.
        const float unitsPerPixel = layout.fontSize / static_cast<float>(heldSize);
        Quad q;
        q.page = a.page;
        q.lo = {origin.x + g.position.x + a.left * unitsPerPixel,
                origin.y + g.position.y + (a.top - a.height) * unitsPerPixel};
        q.hi = {q.lo.x + a.width * unitsPerPixel, q.lo.y + a.height * unitsPerPixel};
        const float pw = static_cast<float>(a.page->width), ph = static_cast<float>(a.page->height);
        // Page rows run downward while canvas y runs upward, so the quad's lower corner takes the
        // glyph's last row, a.y + a.height.
        q.uvLo = {a.x / pw, (a.y + a.height) / ph};
        q.uvHi = {(a.x + a.width) / pw, a.y / ph};
        // A colour tag replaces the text's colour, but its alpha is scaled by the text's, so
        // tagged letters fade along with the rest.
        Color own = g.color ? Color(g.color->r, g.color->g, g.color->b, g.color->a * base.a) : base;
        q.color = g.color ? Multiply(own, tint) : own;
        boundsLo = {std::min(boundsLo.x, q.lo.x), std::min(boundsLo.y, q.lo.y)};
        boundsHi = {std::max(boundsHi.x, q.hi.x), std::max(boundsHi.y, q.hi.y)};
        quads.push_back(std::move(q));
    }
    // Measured over the drawn glyphs, not the rectangle. With bounds from 0 to 20, a corner at y =
    // 15 gives t = (20 - 15) / 20 = 0.25, a quarter of the way to gradientEnd. Bounds with no
    // extent give 0 instead of dividing by zero.
    auto shade = [&](Vec2 p, Color c) {
        if (gradient == TextGradient::none) return c;
        float t = gradient == TextGradient::vertical
                      ? (boundsHi.y > boundsLo.y ? (boundsHi.y - p.y) / (boundsHi.y - boundsLo.y) : 0)
                      : (boundsHi.x > boundsLo.x ? (p.x - boundsLo.x) / (boundsHi.x - boundsLo.x) : 0);
        return Multiply(c, Lerp(gradientStart, gradientEnd, t));
    };
    if (shadowColor.a > 0) {
        const Color shadow(shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * base.a);
        // All shadows go out before any letter, so none falls across a neighbouring glyph. The
        // offset is added before toScreen, so it scales and turns with the text.
        for (const Quad& q : quads) {
            const Vec2 lo = q.lo + shadowOffset, hi = q.hi + shadowOffset;
            const Vec2 corners[4] = {lo, {hi.x, lo.y}, hi, {lo.x, hi.y}};
            const Vec2 uvs[4] = {q.uvLo, {q.uvHi.x, q.uvLo.y}, q.uvHi, {q.uvLo.x, q.uvHi.y}};
            OverlayVertex v[4];
            for (int i = 0; i < 4; ++i) v[i] = {ctx.toScreen.Apply(corners[i]), uvs[i], shadow};
            ctx.list.Quad(q.page, v);
        }
    }
    for (const Quad& q : quads) {
        const Vec2 corners[4] = {q.lo, {q.hi.x, q.lo.y}, q.hi, {q.lo.x, q.hi.y}};
        const Vec2 uvs[4] = {q.uvLo, {q.uvHi.x, q.uvLo.y}, q.uvHi, {q.uvLo.x, q.uvHi.y}};
        OverlayVertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {ctx.toScreen.Apply(corners[i]), uvs[i], shade(corners[i], q.color)};
        ctx.list.Quad(q.page, v);
    }
}

ENGINE_REGISTER_COMPONENT_AS(UiText, "Text")

}  // namespace engine
