#pragma once
// Small vector, quaternion and matrix types for the content tools. Same conventions as the game:
// +x right, +y up, +z forward, left-handed; Euler degrees applied z, then x, then y.
#include <array>
#include <cmath>

namespace content {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

struct Vec3 {
    double x = 0, y = 0, z = 0;
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(double s) const { return {x * s, y * s, z * s}; }
    Vec3 Mul(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
    double Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
    Vec3 Cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    double Length() const { return std::sqrt(Dot(*this)); }
    Vec3 Normalized() const {
        double l = Length();
        return l < 1e-12 ? Vec3{0, 1, 0} : *this * (1.0 / l);
    }
};

struct Quat {
    double x = 0, y = 0, z = 0, w = 1;
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
                w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
    }
    double Dot(Quat o) const { return x * o.x + y * o.y + z * o.z + w * o.w; }
    Quat Negated() const { return {-x, -y, -z, -w}; }
    Vec3 Rotate(Vec3 v) const {
        Vec3 u{x, y, z};
        Vec3 t = u.Cross(v) * 2.0;
        return v + t * w + u.Cross(t);
    }
    static Quat AngleAxis(double degrees, Vec3 axis) {
        double h = degrees * kDegToRad * 0.5, s = std::sin(h);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
    }
    static Quat Euler(Vec3 d) {
        return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
    }
    static Quat Slerp(Quat a, Quat b, double t) {
        if (a.Dot(b) < 0) b = b.Negated();
        Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        double l = std::sqrt(r.Dot(r));
        return {r.x / l, r.y / l, r.z / l, r.w / l};
    }
};

// Recipes are in the game's left-handed frame and glTF files are right-handed (+y up, front at +z in both):
// mirroring x converts one into the other, either way, as the engine does when it loads a file.
inline Vec3 MirrorX(Vec3 v) { return {-v.x, v.y, v.z}; }
// Rotations about y and z, which lie in the mirror, turn the other way.
inline Quat MirrorX(Quat q) { return {q.x, -q.y, -q.z, q.w}; }

// Column-major 4x4 affine transform.
struct Mat4 {
    std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    static Mat4 Trs(Vec3 t, Quat r, Vec3 s) {
        Mat4 o;
        Vec3 cx = r.Rotate({s.x, 0, 0}), cy = r.Rotate({0, s.y, 0}), cz = r.Rotate({0, 0, s.z});
        o.m = {cx.x, cx.y, cx.z, 0, cy.x, cy.y, cy.z, 0, cz.x, cz.y, cz.z, 0, t.x, t.y, t.z, 1};
        return o;
    }
    Mat4 operator*(const Mat4& b) const {
        Mat4 o;
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) {
                double s = 0;
                for (int k = 0; k < 4; ++k) s += m[k * 4 + r] * b.m[c * 4 + k];
                o.m[c * 4 + r] = s;
            }
        return o;
    }
    Vec3 Point(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
    }
    Vec3 Direction(Vec3 p) const {
        return {m[0] * p.x + m[4] * p.y + m[8] * p.z, m[1] * p.x + m[5] * p.y + m[9] * p.z,
                m[2] * p.x + m[6] * p.y + m[10] * p.z};
    }
};

}  // namespace content
