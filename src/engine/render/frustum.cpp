#include "engine/render/frustum.h"

#include <algorithm>
#include <cmath>

#include "engine/render/render_settings.h"

namespace engine {
namespace {

// Sideways (or upward) shift of a point d units ahead of the camera, as the vertex shader bends it.
float Shift(float bend, float bias, float ahead) {
    float d = std::max(0.0f, ahead - bias);
    return bend * d * d * 0.001f;
}

}  // namespace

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

bool Frustum::Sees(Vec3 c, float radius) const {
    for (const Plane& p : planes_)
        if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
    return true;
}

void Frustum::Bend(const RenderSettings& s, Vec3 eye, Vec3& centre, float& radius) {
    // The shift only grows with the distance ahead, so across the ball it lies between its values at the
    // nearest and farthest point; the bent ball sits inside the middle shift plus half that range.
    float nearest = centre.z - radius - eye.z, farthest = centre.z + radius - eye.z;
    float x0 = Shift(s.xBend, s.xBias, nearest), x1 = Shift(s.xBend, s.xBias, farthest);
    float y0 = Shift(s.yBend, s.yBias, nearest), y1 = Shift(s.yBend, s.yBias, farthest);
    centre.x += (x0 + x1) * 0.5f;
    centre.y += (y0 + y1) * 0.5f;
    radius += std::fabs(x1 - x0) * 0.5f + std::fabs(y1 - y0) * 0.5f;
}

}  // namespace engine
