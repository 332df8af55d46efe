#pragma once
// What a camera can see, as six planes taken from its view-projection matrix; used to leave out meshes
// that would not touch the screen, whose vertices a software rasteriser would still shade.
#include "engine/core/math.h"

namespace engine {

class RenderSettings;

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    // False only when the ball lies wholly outside.
    bool Sees(Vec3 centre, float radius) const;
    // A ball that holds the given one once the curved world has bent it, for a camera at eye.
    static void Bend(const RenderSettings& settings, Vec3 eye, Vec3& centre, float& radius);

private:
    struct Plane {
        float x, y, z, w;
    };
    Plane planes_[6];
};

}  // namespace engine
