#pragma once
// What a camera can see, as six planes taken from its view-projection matrix; used to leave out meshes
// that would not touch the screen, whose vertices a software rasteriser would still shade.
#include <algorithm>
#include <cmath>

#include "engine/core/math.h"
#include "engine/render/render_settings.h"

namespace engine {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    // False only when the ball lies wholly outside. Inline: it runs for every mesh every frame.
    bool Sees(Vec3 c, float radius) const {
        for (const Plane& p : planes_)
            if (p.x * c.x + p.y * c.y + p.z * c.z + p.w < -radius) return false;
        return true;
    }
    // A ball that holds the given one once the curved world has bent it, for a camera at eye.
    static void Bend(const RenderSettings& s, Vec3 eye, Vec3& centre, float& radius) {
        // The shift only grows with the distance ahead, so across the ball it lies between its values at
        // the nearest and farthest point; the bent ball sits inside the middle shift plus half that range.
        float nearest = centre.z - radius - eye.z, farthest = centre.z + radius - eye.z;
        float x0 = Shift(s.xBend, s.xBias, nearest), x1 = Shift(s.xBend, s.xBias, farthest);
        float y0 = Shift(s.yBend, s.yBias, nearest), y1 = Shift(s.yBend, s.yBias, farthest);
        centre.x += (x0 + x1) * 0.5f;
        centre.y += (y0 + y1) * 0.5f;
        radius += std::fabs(x1 - x0) * 0.5f + std::fabs(y1 - y0) * 0.5f;
    }

private:
    struct Plane {
        float x, y, z, w;
    };
    // Sideways (or upward) shift of a point d units ahead of the camera, as the vertex shader bends it.
    static float Shift(float bend, float bias, float ahead) {
        float d = std::max(0.0f, ahead - bias);
        return bend * d * d * 0.001f;
    }

    Plane planes_[6];
};

}  // namespace engine
