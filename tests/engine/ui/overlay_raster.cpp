/*
 * Draws overlay triangles into a picture on the CPU and measures their area. Each triangle is cut
 * to its clip rectangle, and every pixel centre inside it gets a colour from texture and vertices,
 * blended over what is already there in list order. Positions have y growing upwards while the
 * picture's rows run downwards, so the row is flipped only when a pixel is read and written.
 */
#include "overlay_raster.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ui_graphic.h"

namespace trombel::test {
namespace {

using engine::Color;
using engine::Vec2;

// Twice the signed area of the triangle a, b, p: positive when p lies left of the way from a to b
// with y up, zero when it lies on the line.
float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

Color Sample(const engine::Image* texture, Vec2 uv) {
    // White leaves the vertex colour unchanged when multiplied, so untextured draws need no path
    // of their own.
    if (!texture || texture->Empty()) return Color::White();
    // Bilinear, as the renderer samples glyph pages and sprites.
    float x = uv.x * texture->width - 0.5f, y = uv.y * texture->height - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int px, int py) {
        return texture->Get(std::clamp(px, 0, texture->width - 1), std::clamp(py, 0, texture->height - 1));
    };
    Color a = engine::Lerp(at(x0, y0), at(x0 + 1, y0), fx), b = engine::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx);
    return engine::Lerp(a, b, fy);
}

}  // namespace

engine::Image RasterizeOverlay(const std::vector<engine::OverlayDraw>& draws, int width, int height,
                               Color background) {
    engine::Image out(width, height, background);
    for (const engine::OverlayDraw& draw : draws) {
        const auto& v = draw.triangles;
        for (size_t t = 0; t + 2 < v.size(); t += 3) {
            const auto &a = v[t], &b = v[t + 1], &c = v[t + 2];
            float area = Edge(a.position, b.position, c.position);
            // A triangle without area covers nothing, and the weights below divide by the area.
            if (std::fabs(area) < 1e-6f) continue;
            float x0 = std::min({a.position.x, b.position.x, c.position.x});
            float x1 = std::max({a.position.x, b.position.x, c.position.x});
            float y0 = std::min({a.position.y, b.position.y, c.position.y});
            float y1 = std::max({a.position.y, b.position.y, c.position.y});
            if (draw.clip) {
                x0 = std::max(x0, draw.clip->x);
                y0 = std::max(y0, draw.clip->y);
                x1 = std::min(x1, draw.clip->x + draw.clip->width);
                y1 = std::min(y1, draw.clip->y + draw.clip->height);
            }
            for (int py = std::max(0, static_cast<int>(y0)); py < std::min(height, static_cast<int>(std::ceil(y1))); ++py)
                for (int px = std::max(0, static_cast<int>(x0)); px < std::min(width, static_cast<int>(std::ceil(x1))); ++px) {
                    Vec2 p{px + 0.5f, py + 0.5f};
                    // The loop bounds are rounded outwards to whole pixels, so centres beyond the
                    // triangle's box or the clip rectangle are dropped here.
                    if (p.x < x0 || p.x > x1 || p.y < y0 || p.y > y1) continue;
                    // Dividing by the signed area makes the weights positive inside for either
                    // winding, so triangles are drawn whichever way they turn.
                    float wa = Edge(b.position, c.position, p) / area, wb = Edge(c.position, a.position, p) / area;
                    float wc = 1 - wa - wb;
                    if (wa < 0 || wb < 0 || wc < 0) continue;
                    Vec2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
                    Color col{a.color.r * wa + b.color.r * wb + c.color.r * wc,
                              a.color.g * wa + b.color.g * wb + c.color.g * wc,
                              a.color.b * wa + b.color.b * wb + c.color.b * wc,
                              a.color.a * wa + b.color.a * wb + c.color.a * wc};
                    Color s = engine::Multiply(Sample(draw.texture.get(), uv), col);
                    int row = height - 1 - py;  // the picture's rows run from the top
                    Color d = out.Get(px, row);
                    out.Set(px, row, {s.r * s.a + d.r * (1 - s.a), s.g * s.a + d.g * (1 - s.a),
                                      s.b * s.a + d.b * (1 - s.a), s.a + d.a * (1 - s.a)});
                }
        }
    }
    return out;
}

// Works on the triangles as handed over: clip rectangles are not applied, and overlapping parts
// count once per triangle.
float OverlayArea(const std::vector<engine::OverlayDraw>& draws) {
    float total = 0;
    for (const auto& draw : draws)
        for (size_t t = 0; t + 2 < draw.triangles.size(); t += 3)
            total += std::fabs(Edge(draw.triangles[t].position, draw.triangles[t + 1].position,
                                    draw.triangles[t + 2].position)) * 0.5f;
    return total;
}

}  // namespace trombel::test
