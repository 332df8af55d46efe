/*
 * Builds a part's triangles from its shape name. Build picks a generator, which works in a unit
 * cube centred on the origin and passes corners to an Emitter. The Emitter tapers, sizes, offsets
 * and colours them, then appends to the parallel arrays of one MeshData. Generators hand over
 * corners counter-clockwise from outside, because the face normal comes from that order alone.
 */
#include "model_gen/mesh_builder.h"

#include <cmath>
#include <stdexcept>

namespace content {
namespace {

// Shapes are built in a unit frame (size 1 along each axis, centred); this places, tapers and colours them.
struct Emitter {
    const PartSpec& part;
    MeshData& out;
    // Converted from sRGB once per part, since the vertex colours are written as linear values.
    Rgba linear;

    Emitter(const PartSpec& p, MeshData& o)
        : part(p), out(o), linear{SrgbToLinear(p.color.r), SrgbToLinear(p.color.g), SrgbToLinear(p.color.b), 1} {}

    // Taper blends from 1 at the bottom to the full factor at the top, before sizing. With a taper
    // of 0.5, x shrinks to 0.75 at mid height (t = 0.5) and to 0.5 at the top.
    Vec3 Place(Vec3 unit) const {
        double t = unit.y + 0.5;
        double sx = 1 + (part.taper[0] - 1) * t, sz = 1 + (part.taper[1] - 1) * t;
        return Vec3{unit.x * sx * part.size.x, unit.y * part.size.y, unit.z * sz * part.size.z} + part.at;
    }
    void Triangle(Vec3 a, Vec3 b, Vec3 c) {
        a = Place(a), b = Place(b), c = Place(c);
        Vec3 n = (b - a).Cross(c - a);
        // Drops triangles with no area, which have no normal to compute. Lathe relies on this
        // where a profile touches the axis and two corners of a quad coincide.
        if (n.Length() < 1e-12) return;
        n = n.Normalized();
        for (Vec3 v : {a, b, c}) {
            out.positions.insert(out.positions.end(), {float(v.x), float(v.y), float(v.z)});
            out.normals.insert(out.normals.end(), {float(n.x), float(n.y), float(n.z)});
            out.colors.insert(out.colors.end(), {float(linear.r), float(linear.g), float(linear.b)});
        }
    }
    // Corners counter-clockwise seen from outside.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

}  // namespace

MeshData MeshBuilder::Build(const PartSpec& part) {
    MeshData out;
    const std::string& s = part.shape;
    if (s == "bone") return out;
    if (s == "box") Box(part, out);
    else if (s == "wedge") Wedge(part, out);
    else if (s == "rbox") SuperEllipsoid(part, 0.3, out);
    else if (s == "sphere") SuperEllipsoid(part, 1.0, out);
    else if (s == "cylinder") Lathe(part, {{0, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {0, 0.5}}, out);
    else if (s == "cone") Lathe(part, {{0, -0.5}, {0.5, -0.5}, {0, 0.5}}, out);
    else if (s == "capsule") {
        // Hemispherical ends as wide as the part, inside its height.
        double r = 0.5 * std::min(1.0, part.size.x / std::max(part.size.y, 1e-6));
        // Profile points are radius and height, from bottom to top. For a part 1 wide and 2 high,
        // r is 0.25, which the height scales back to 0.5, half the width. A part wider than high
        // gets r = 0.5, so the two ends meet in the middle.
        std::vector<std::pair<double, double>> profile{{0, -0.5}};
        for (int i = 1; i <= 3; ++i) {
            double a = kPi / 2 * i / 3;
            profile.push_back({0.5 * std::sin(a), -0.5 + r * (1 - std::cos(a))});
        }
        for (int i = 0; i < 3; ++i) {
            double b = kPi / 2 * i / 3;
            profile.push_back({0.5 * std::cos(b), 0.5 - r + r * std::sin(b)});
        }
        profile.push_back({0, 0.5});
        Lathe(part, profile, out);
    } else throw std::runtime_error("part \"" + part.name + "\": unknown shape \"" + s + "\"");
    return out;
}

void MeshBuilder::Box(const PartSpec& part, MeshData& out) {
    Emitter e(part, out);
    auto P = [](double x, double y, double z) { return Vec3{x - 0.5, y - 0.5, z - 0.5}; };
    e.Quad(P(0, 0, 1), P(1, 0, 1), P(1, 1, 1), P(0, 1, 1));  // +z
    e.Quad(P(1, 0, 0), P(0, 0, 0), P(0, 1, 0), P(1, 1, 0));  // -z
    e.Quad(P(1, 0, 1), P(1, 0, 0), P(1, 1, 0), P(1, 1, 1));  // +x
    e.Quad(P(0, 0, 0), P(0, 0, 1), P(0, 1, 1), P(0, 1, 0));  // -x
    e.Quad(P(0, 1, 1), P(1, 1, 1), P(1, 1, 0), P(0, 1, 0));  // +y
    e.Quad(P(0, 0, 0), P(1, 0, 0), P(1, 0, 1), P(0, 0, 1));  // -y
}

// Full height at the back (-z), sloping down to the front edge (+z): ramps, noses, shoe toes.
void MeshBuilder::Wedge(const PartSpec& part, MeshData& out) {
    Emitter e(part, out);
    // a to d go round the bottom from the back left corner; ta and tb are the top back edge.
    Vec3 a{-0.5, -0.5, -0.5}, b{0.5, -0.5, -0.5}, c{0.5, -0.5, 0.5}, d{-0.5, -0.5, 0.5};
    Vec3 ta{-0.5, 0.5, -0.5}, tb{0.5, 0.5, -0.5};
    e.Quad(a, b, c, d);
    e.Quad(b, a, ta, tb);
    e.Quad(d, c, tb, ta);
    e.Triangle(b, tb, c);
    e.Triangle(a, d, ta);
}

// Spins the profile round the y axis, one band of quads per pair of points. The points must run
// from bottom to top, or the faces turn inwards. A cylinder with 8 segments has three bands: 8
// triangles for each cap and 16 for the side, 32 in all.
void MeshBuilder::Lathe(const PartSpec& part, const std::vector<std::pair<double, double>>& profile, MeshData& out) {
    Emitter e(part, out);
    int n = std::max(3, part.segments);
    auto P = [&](size_t i, int k) {
        double a = 2 * kPi * k / n;
        return Vec3{profile[i].first * std::sin(a), profile[i].second, profile[i].first * std::cos(a)};
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int k = 0; k < n; ++k) {
            Vec3 a = P(i, k), b = P(i, k + 1), c = P(i + 1, k + 1), d = P(i + 1, k);
            e.Quad(a, b, c, d);
        }
}

// |x|^(2/e) + ... = 1 sampled on a latitude-longitude grid; e = 1 is a sphere, small e a rounded box.
void MeshBuilder::SuperEllipsoid(const PartSpec& part, double exponent, MeshData& out) {
    Emitter e(part, out);
    // With 8 segments a sphere gets 4 rings and a rounded box 6.
    int n = std::max(4, part.segments), rings = std::max(3, n / 2 + (exponent < 1 ? 2 : 0));
    // The sign is kept apart because pow of a negative number with a fractional exponent is not a
    // number.
    auto F = [exponent](double v) { return (v < 0 ? -1 : 1) * std::pow(std::fabs(v), exponent); };
    auto P = [&](int r, int k) {
        // A rounded box is turned by half a step so that samples straddle the axes: with 4
        // segments they fall at 45, 135, 225 and 315 degrees, on its upright edges rather than
        // mid-face.
        double lat = -kPi / 2 + kPi * r / rings, lon = 2 * kPi * k / n + (exponent < 1 ? kPi / n : 0);
        double cl = std::cos(lat);
        return Vec3{0.5 * F(cl) * F(std::sin(lon)), 0.5 * F(std::sin(lat)), 0.5 * F(cl) * F(std::cos(lon))};
    };
    for (int r = 0; r < rings; ++r)
        for (int k = 0; k < n; ++k) e.Quad(P(r, k), P(r, k + 1), P(r + 1, k + 1), P(r + 1, k));
}

}  // namespace content
