/*
 * Paints JSON-described shapes onto a grid of RGBA pixels. Paint asks ShapeDistance for a function
 * that is negative inside the shape and positive outside, in recipe units. Fill samples it at each
 * pixel centre, turns the distance into coverage and blends the colour through Over. Pixels start
 * transparent and each call blends onto what is there, so the order of Paint calls decides what
 * lies on top. Rgba8 converts the result to bytes and leaves the canvas unchanged.
 */
#include "sprite_gen/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace content {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct P {
    double x, y;
};

P ReadPoint(const nlohmann::json& j) { return {j.at(0).get<double>(), j.at(1).get<double>()}; }

// Keeps the smallest squared distance to an edge and takes the root once at the end. The sign
// flips at each edge crossed by a horizontal ray from the point, so an odd number of crossings
// means inside, for either winding. Here j trails i, starting at the last vertex to close the
// outline.
double PolygonDistance(const std::vector<P>& v, double x, double y) {
    double d = 1e30, s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        double ex = v[j].x - v[i].x, ey = v[j].y - v[i].y, wx = x - v[i].x, wy = y - v[i].y;
        double t = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0, 1.0);
        double bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

// Colours are stored without alpha multiplied in, so the blend divides by the resulting alpha.
// Half-covered red over a transparent pixel stays full red at alpha 0.5; zero alpha returns early
// to avoid dividing by zero.
Rgba Over(Rgba dst, Rgba src, double a) {
    double sa = src.a * a, oa = sa + dst.a * (1 - sa);
    if (oa <= 0) return {0, 0, 0, 0};
    auto ch = [&](double s, double d) { return (s * sa + d * dst.a * (1 - sa)) / oa; };
    return {ch(src.r, dst.r), ch(src.g, dst.g), ch(src.b, dst.b), oa};
}

}  // namespace

Canvas::Canvas(int width, int height, double scale)
    : width_(width), height_(height), scale_(scale), pixels_(size_t(width) * height, Rgba{0, 0, 0, 0}) {}

// The returned functions capture their values by copy, so they don't depend on the JSON staying
// alive.
Canvas::Distance Canvas::ShapeDistance(const nlohmann::json& s) {
    std::string type = s.at("type");
    if (type == "circle" || type == "ring") {
        P c = ReadPoint(s.at("center"));
        double r = s.at("radius");
        if (type == "ring") {
            double w = s.value("width", 4.0);
            // The band straddles the radius: radius 20 and width 4 cover 18 to 22.
            return [c, r, w](double x, double y) { return std::fabs(std::hypot(x - c.x, y - c.y) - r) - w / 2; };
        }
        return [c, r](double x, double y) { return std::hypot(x - c.x, y - c.y) - r; };
    }
    if (type == "ellipse") {
        P c = ReadPoint(s.at("center")), r = ReadPoint(s.at("radii"));
        return [c, r](double x, double y) {
            // An estimate that is zero on the outline and exact only when both radii are equal.
            double k = std::hypot((x - c.x) / r.x, (y - c.y) / r.y);
            return (k - 1) * std::min(r.x, r.y);
        };
    }
    if (type == "rect") {
        const auto& a = s.at("rect");
        double x0 = a.at(0), y0 = a.at(1), w = a.at(2), h = a.at(3), r = s.value("radius", 0.0);
        return [=](double x, double y) {
            // Measures from the centre of the corner circle. With width 40 and radius 5, a point
            // 20 from the middle gives qx = 5, and 5 - 5 = 0 puts it on the edge.
            double qx = std::fabs(x - (x0 + w / 2)) - w / 2 + r, qy = std::fabs(y - (y0 + h / 2)) - h / 2 + r;
            return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
        };
    }
    if (type == "polygon" || type == "star") {
        std::vector<P> pts;
        if (type == "polygon") {
            for (const auto& p : s.at("points")) pts.push_back(ReadPoint(p));
        } else {
            P c = ReadPoint(s.at("center"));
            int n = s.value("points", 5);
            double outer = s.at("outer"), inner = s.at("inner"), rot = s.value("rotation", 0.0) * kPi / 180;
            for (int i = 0; i < n * 2; ++i) {
                // Outer and inner vertices alternate, starting straight up because y grows
                // downwards; five points give ten vertices 36 degrees apart.
                double a = rot - kPi / 2 + kPi * i / n, r = i % 2 ? inner : outer;
                pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
            }
        }
        if (pts.size() < 3) throw std::runtime_error("a polygon needs three points");
        return [pts](double x, double y) { return PolygonDistance(pts, x, y); };
    }
    if (type == "line") {
        P a = ReadPoint(s.at("from")), b = ReadPoint(s.at("to"));
        double w = s.value("width", 4.0);
        return [a, b, w](double x, double y) {
            double ex = b.x - a.x, ey = b.y - a.y, wx = x - a.x, wy = y - a.y;
            // Clamping t to the segment gives round ends, and the floor lets equal endpoints draw
            // a dot.
            double t = std::clamp((wx * ex + wy * ey) / std::max(ex * ex + ey * ey, 1e-9), 0.0, 1.0);
            return std::hypot(wx - ex * t, wy - ey * t) - w / 2;
        };
    }
    throw std::runtime_error("unknown shape \"" + type + "\"");
}

void Canvas::Fill(const Distance& d, const std::function<Rgba(double, double)>& color, double opacity) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            double cx = (x + 0.5) / scale_, cy = (y + 0.5) / scale_;
            // Scaling turns recipe units into pixels, so the soft edge stays one pixel wide at any
            // size. At scale 2, a centre 0.1 units outside is 0.2 pixels away and gets 0.3
            // coverage.
            double cover = std::clamp(0.5 - d(cx, cy) * scale_, 0.0, 1.0);
            if (cover <= 0) continue;
            Rgba& px = pixels_[size_t(y) * width_ + x];
            px = Over(px, color(cx, cy), cover * opacity);
        }
}

void Canvas::Paint(const nlohmann::json& s) {
    Distance d = ShapeDistance(s);
    double opacity = s.value("opacity", 1.0);
    if (s.contains("outline")) {
        Rgba line = ParseHexColor(s["outline"].at("color"));
        Fill(d, [line](double, double) { return line; }, opacity);
        double w = s["outline"].value("width", 4.0);
        Distance inner = d;
        // Adding w moves the edge inwards, so the next fill leaves a border of the outline colour
        // painted just before. The old function is captured by copy, since d itself is replaced.
        d = [inner, w](double x, double y) { return inner(x, y) + w; };
    }
    if (s.contains("gradient")) {
        // A vertical gradient between two rows (default: the whole picture).
        const auto& g = s["gradient"];
        Rgba a = ParseHexColor(g.at("from")), b = ParseHexColor(g.at("to"));
        // Rows are in recipe units, like the y that Fill passes, hence the division by scale.
        double y0 = g.value("top", 0.0), y1 = g.value("bottom", height_ / scale_);
        Fill(d, [=](double, double y) { return Mix(a, b, std::clamp((y - y0) / std::max(y1 - y0, 1e-9), 0.0, 1.0)); }, opacity);
    } else if (s.contains("fill")) {
        Rgba c = ParseHexColor(s["fill"]);
        Fill(d, [c](double, double) { return c; }, opacity);
    }
}

std::vector<uint8_t> Canvas::Rgba8() const {
    std::vector<uint8_t> out(pixels_.size() * 4);
    for (size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        for (int k = 0; k < 4; ++k) {
            double v = k == 0 ? p.r : k == 1 ? p.g : k == 2 ? p.b : p.a;
            out[i * 4 + k] = uint8_t(std::lround(std::clamp(v, 0.0, 1.0) * 255));
        }
    }
    return out;
}

}  // namespace content
