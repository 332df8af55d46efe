/*
 * Turns a picture and a rectangle into textured quads and triangles in the draw list. Draw picks
 * the route: a sliced sprite becomes up to nine quads, a whole picture or straight fill one box,
 * and a radial fill a fan of triangles around a pivot. Geometry is worked out in local units, and
 * the painter maps each vertex to the screen as it is made.
 */
#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// Holds references to the context and texture, so it must not outlive the draw call that made it.
struct Painter {
    UiDrawContext& ctx;
    const std::shared_ptr<const Image>& texture;
    Color color;
    // Texture coordinates follow the local position across the whole rectangle, so cropped parts keep
    // the picture where it was.
    OverlayVertex At(Vec2 p, Vec2 uv) const { return {ctx.toScreen.Apply(p), uv, color}; }
    Vec2 RectUv(Vec2 p) const {
        const UiRect& r = ctx.rect;
        float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
        float v = r.height != 0 ? (p.y - r.y) / r.height : 0;
        // Local y grows upward but the picture's v grows downward, so the bottom edge gets v 1.
        return {u, 1 - v};
    }
    OverlayVertex AtRect(Vec2 p) const { return At(p, RectUv(p)); }
    void Box(Vec2 lo, Vec2 hi) const {
        OverlayVertex v[4] = {AtRect(lo), AtRect({hi.x, lo.y}), AtRect(hi), AtRect({lo.x, hi.y})};
        ctx.list.Quad(texture, v);
    }
};

// Where a ray from inside (or on the edge of) the rectangle leaves it.
Vec2 RayToEdge(const UiRect& r, Vec2 from, float angle) {
    Vec2 d{std::cos(angle), std::sin(angle)};
    float t = INFINITY;
    // The nearest edge ahead wins. Directions within 1e-6 of zero are skipped: from the left edge,
    // a straight-up ray whose cosine rounds to a tiny negative would otherwise stop at distance 0.
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - from.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - from.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - from.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - from.y) / d.y);
    if (!std::isfinite(t) || t < 0) t = 0;
    return from + d * t;
}

}  // namespace

void UiImage::Draw(UiDrawContext& ctx) {
    Color c = DrawColor();
    if (c.a <= 0 || ctx.rect.width <= 0 || ctx.rect.height <= 0) return;
    Painter paint{ctx, sprite.image, c};
    const UiRect& r = ctx.rect;
    // Slicing divides by the picture's size, so a sliced image without a sprite falls through to
    // the plain box.
    if (type == ImageType::sliced && sprite) {
        DrawSliced(ctx, c);
        return;
    }
    if (type != ImageType::filled) {
        paint.Box(r.Min(), r.Max());
        return;
    }
    float fill = Clamp01(fillAmount);
    if (fill <= 0) return;
    Vec2 lo = r.Min(), hi = r.Max();
    switch (fillMethod) {
        case FillMethod::horizontal:
            // With width 200 and fill 0.25, origin 1 keeps the right 50 units and the picture's
            // last quarter; other origins fill from the left.
            if (fillOrigin == 1) lo.x = hi.x - r.width * fill;
            else hi.x = lo.x + r.width * fill;
            paint.Box(lo, hi);
            break;
        case FillMethod::vertical:
            if (fillOrigin == 1) lo.y = hi.y - r.height * fill;
            else hi.y = lo.y + r.height * fill;
            paint.Box(lo, hi);
            break;
        default: DrawRadial(ctx, c, fill); break;
    }
}

void UiImage::DrawSliced(UiDrawContext& ctx, Color c) {
    Painter paint{ctx, sprite.image, c};
    const UiRect& r = ctx.rect;
    const float w = static_cast<float>(sprite.image->width), h = static_cast<float>(sprite.image->height);
    Vec4 b = sprite.border;  // left, bottom, right, top
    // Borders wider than the rectangle shrink together so the corners still meet.
    float shrink = 1;
    // Borders of 30 and 30 in a width of 40 shrink by 2/3 to 20 each. The smaller factor of the
    // two axes applies to all four borders, which keeps the corners' proportions.
    if (b.x + b.z > r.width) shrink = std::min(shrink, r.width / (b.x + b.z));
    if (b.y + b.w > r.height) shrink = std::min(shrink, r.height / (b.y + b.w));
    float xs[4] = {r.x, r.x + b.x * shrink, r.x + r.width - b.z * shrink, r.x + r.width};
    float ys[4] = {r.y, r.y + b.y * shrink, r.y + r.height - b.w * shrink, r.y + r.height};
    // Texture cuts use the unshrunk borders, so a shrunk corner still shows its whole part of the
    // picture.
    float us[4] = {0, b.x / w, 1 - b.z / w, 1};
    float vs[4] = {1, 1 - b.y / h, b.w / h, 0};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            OverlayVertex v[4] = {paint.At({xs[i], ys[j]}, {us[i], vs[j]}),
                                  paint.At({xs[i + 1], ys[j]}, {us[i + 1], vs[j]}),
                                  paint.At({xs[i + 1], ys[j + 1]}, {us[i + 1], vs[j + 1]}),
                                  paint.At({xs[i], ys[j + 1]}, {us[i], vs[j + 1]})};
            ctx.list.Quad(sprite.image, v);
        }
}

void UiImage::DrawRadial(UiDrawContext& ctx, Color c, float fill) {
    Painter paint{ctx, sprite.image, c};
    const UiRect& r = ctx.rect;
    // Wraps out-of-range origins into 0 to 3, negatives included: 5 becomes 1 and -1 becomes 3. A
    // single % would leave a negative index.
    const int origin = ((fillOrigin % 4) + 4) % 4;
    Vec2 centre = r.Center();
    float start = 0, total = 0;  // degrees; clockwise turns toward smaller angles
    switch (fillMethod) {
        case FillMethod::radial90: {
            const Vec2 corners[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
            centre = corners[origin];
            start = 90.0f - 90.0f * static_cast<float>(origin);
            total = 90;
            break;
        }
        case FillMethod::radial180: {
            const Vec2 edges[4] = {{centre.x, r.y}, {r.x, centre.y}, {centre.x, r.y + r.height}, {r.x + r.width, centre.y}};
            centre = edges[origin];
            start = 180.0f - 90.0f * static_cast<float>(origin);
            total = 180;
            break;
        }
        default: {
            const float starts[4] = {-90, 0, 90, 180};
            start = starts[origin];
            total = 360;
            break;
        }
    }
    float sweep = total * fill;
    float dir = fillClockwise ? -1.0f : 1.0f;
    // A radial90 fill from the bottom left runs from 90 down to 0 clockwise, and from 0 up to 90
    // otherwise. A full circle begins at the same ray either way.
    if (!fillClockwise && total < 360) start -= total;  // the same wedge, filled from its other side
    // Sample the sweep at its ends and wherever it passes a corner of the rectangle.
    std::vector<float> steps{0, sweep};
    const Vec2 corners[4] = {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}};
    for (const Vec2& k : corners) {
        Vec2 d = k - centre;
        // The pivot may itself be a corner, which then has no direction to measure.
        if (d.Length() < 1e-4f) continue;
        float a = std::atan2(d.y, d.x) * kRadToDeg;
        // Degrees turned from the start to this corner. Adding 720 keeps the fmod input from going
        // negative: clockwise from 90, a corner at 45 gives 765, hence 45.
        float s = std::fmod((a - start) * dir + 720.0f, 360.0f);
        if (s > 0 && s < sweep) steps.push_back(s);
    }
    // The sweep's end was added before the corners, and neighbouring steps must bound one triangle
    // each. A sweep of 90 passing a corner at 45 gives 0, 45, 90: two triangles that meet at the
    // corner instead of one cutting it off.
    std::sort(steps.begin(), steps.end());
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        Vec2 p0 = RayToEdge(r, centre, (start + dir * steps[i]) * kDegToRad);
        Vec2 p1 = RayToEdge(r, centre, (start + dir * steps[i + 1]) * kDegToRad);
        ctx.list.Triangle(sprite.image, paint.AtRect(centre), paint.AtRect(p0), paint.AtRect(p1));
    }
}

ENGINE_REGISTER_COMPONENT_AS(UiImage, "Image")

}  // namespace engine
