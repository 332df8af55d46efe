/*
 * Stores a box as center and full size and works out its corners on each call. The tests need a
 * size that is not negative, or the low and high corners would swap.
 */
#pragma once
// A world axis-aligned box.
#include "engine/core/math.h"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 size;

    Vec3 Extents() const { return size * 0.5f; }
    Vec3 Min() const { return center - Extents(); }
    Vec3 Max() const { return center + Extents(); }
    // Inclusive of the faces.
    bool Contains(Vec3 p) const {
        Vec3 lo = Min(), hi = Max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Touching counts: spans 0 to 1 and 1 to 2 overlap.
    bool Intersects(const Bounds& o) const {
        Vec3 a = Min(), b = Max(), c = o.Min(), d = o.Max();
        return a.x <= d.x && b.x >= c.x && a.y <= d.y && b.y >= c.y && a.z <= d.z && b.z >= c.z;
    }
};

}  // namespace engine
