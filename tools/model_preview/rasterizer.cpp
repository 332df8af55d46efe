/*
 * Render goes over the triangles twice, first to frame them and then to draw them. Vertices are
 * projected onto two axes perpendicular to the view direction, and their bounds set the scale into
 * a buffer of double size. That buffer starts as the backdrop, and each triangle is tested against
 * one shared depth buffer, so list order matters only for equal depths. Last, each block of four
 * samples is averaged into one output pixel. An empty list gives just the backdrop.
 */
#include "model_preview/rasterizer.h"

#include <algorithm>
#include <cmath>

#include "common/color.h"

namespace content {

std::vector<uint8_t> Rasterizer::Render(const std::vector<Triangle>& tris, double yawDeg, double pitchDeg,
                                        double zoom) const {
    const int ss = 2, w = width_ * ss, h = height_ * ss;
    double yaw = yawDeg * kDegToRad, pitch = pitchDeg * kDegToRad;
    // The camera sits in front of the model (+z) at yaw 0 and looks back at it.
    Vec3 f{-std::sin(yaw) * std::cos(pitch), -std::sin(pitch), -std::cos(yaw) * std::cos(pitch)};
    Vec3 r = Vec3{0, 1, 0}.Cross(f).Normalized(), u = f.Cross(r);
    Vec3 sun = Vec3{0.5, 0.9, 0.6}.Normalized();

    double x0 = 1e30, x1 = -1e30, y0 = 1e30, y1 = -1e30;
    for (const auto& t : tris)
        for (const auto& v : t.v) {
            x0 = std::min(x0, v.Dot(r)), x1 = std::max(x1, v.Dot(r));
            y0 = std::min(y0, v.Dot(u)), y1 = std::max(y1, v.Dot(u));
        }
    // The tighter direction sets one scale for both, which keeps proportions. A model 4 wide and 2
    // high in a 512 by 512 buffer gets 0.9 * min(128, 256) = 115.2 at zoom 1, so it spans about
    // 461 samples. The 1e-6 floor prevents division by zero when the view has no extent.
    double scale = 0.9 * zoom * std::min(w / std::max(x1 - x0, 1e-6), h / std::max(y1 - y0, 1e-6));
    double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;

    std::vector<Vec3> color(size_t(w) * h);
    std::vector<double> depth(size_t(w) * h, 1e30);
    for (int y = 0; y < h; ++y) {
        double t = double(y) / h;
        Vec3 c = Vec3{0.55, 0.78, 0.98} * (1 - t) + Vec3{0.98, 0.93, 0.82} * t;
        for (int x = 0; x < w; ++x) color[size_t(y) * w + x] = c;
    }
    for (const auto& tri : tris) {
        double px[3], py[3], pz[3];
        for (int k = 0; k < 3; ++k) {
            px[k] = w / 2.0 + (tri.v[k].Dot(r) - cx) * scale;
            py[k] = h / 2.0 - (tri.v[k].Dot(u) - cy) * scale;
            pz[k] = tri.v[k].Dot(f);
        }
        double area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
        // A triangle seen edge-on covers nothing, and its area is a divisor below.
        if (std::fabs(area) < 1e-12) continue;
        double light = 0.45 + 0.6 * std::max(0.0, tri.normal.Dot(sun));
        // Faces seen from behind are drawn dark so inverted winding shows up at once.
        if (tri.normal.Dot(f) > 0) light = 0.15;
        Vec3 shade = tri.color * light;
        int bx0 = std::max(0, int(std::floor(std::min({px[0], px[1], px[2]}))));
        int bx1 = std::min(w - 1, int(std::ceil(std::max({px[0], px[1], px[2]}))));
        int by0 = std::max(0, int(std::floor(std::min({py[0], py[1], py[2]}))));
        int by1 = std::min(h - 1, int(std::ceil(std::max({py[0], py[1], py[2]}))));
        for (int y = by0; y <= by1; ++y)
            for (int x = bx0; x <= bx1; ++x) {
                double sx = x + 0.5, sy = y + 0.5;
                // Dividing by the signed area makes all three weights positive inside the triangle
                // for either winding, so back faces are drawn too.
                double w0 = ((px[1] - sx) * (py[2] - sy) - (px[2] - sx) * (py[1] - sy)) / area;
                double w1 = ((px[2] - sx) * (py[0] - sy) - (px[0] - sx) * (py[2] - sy)) / area;
                double w2 = 1 - w0 - w1;
                if (w0 < 0 || w1 < 0 || w2 < 0) continue;
                double z = w0 * pz[0] + w1 * pz[1] + w2 * pz[2];
                size_t i = size_t(y) * w + x;
                // Depth grows along f, away from the viewer, so the smaller value wins.
                if (z >= depth[i]) continue;
                depth[i] = z;
                color[i] = shade;
            }
    }
    std::vector<uint8_t> out(size_t(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Vec3 sum;
            for (int dy = 0; dy < ss; ++dy)
                for (int dx = 0; dx < ss; ++dx) {
                    size_t i = size_t(y * ss + dy) * w + x * ss + dx;
                    // A depth still at its starting value means no triangle was drawn here.
                    // Backdrop colours are already display values, so only shaded samples are
                    // converted.
                    bool sky = depth[i] >= 1e30;
                    const Vec3& c = color[i];
                    sum = sum + (sky ? c : Vec3{LinearToSrgb(std::min(1.0, c.x)), LinearToSrgb(std::min(1.0, c.y)),
                                                LinearToSrgb(std::min(1.0, c.z))});
                }
            sum = sum * (1.0 / (ss * ss));
            uint8_t* p = &out[(size_t(y) * width_ + x) * 4];
            p[0] = uint8_t(std::lround(sum.x * 255)), p[1] = uint8_t(std::lround(sum.y * 255));
            p[2] = uint8_t(std::lround(sum.z * 255)), p[3] = 255;
        }
    return out;
}

}  // namespace content
