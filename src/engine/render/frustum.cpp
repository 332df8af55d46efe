#include "engine/render/frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Mat4& m) {
    // Each clip-space bound -w <= x, y, z <= w is a plane in world space: row 4 plus or minus rows 1-3.
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            float s = side == 0 ? 1.0f : -1.0f;
            Plane p{m.at(3, 0) + s * m.at(axis, 0), m.at(3, 1) + s * m.at(axis, 1), m.at(3, 2) + s * m.at(axis, 2),
                    m.at(3, 3) + s * m.at(axis, 3)};
            float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (length > 0) p = {p.x / length, p.y / length, p.z / length, p.w / length};
            planes_[axis * 2 + side] = p;
        }
}

}  // namespace engine
