/*
 * Builds the camera's matrices and picks the main camera of a world.
 */
#include "engine/render/camera.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera)

Mat4 Camera::ViewMatrix() const {
    Mat4 flip;
    flip.at(2, 2) = -1;
    // Scale is ignored: a scaled camera parent must not squash the picture.
    const Transform& t = transform();
    Mat4 worldFromCamera = Mat4::TRS(t.Position(), t.Rotation(), Vec3::One());
    return flip * worldFromCamera.Inverse();
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    float f = 1.0f / std::tan(fieldOfView * kDegToRad * 0.5f);
    float n = nearClipPlane, fa = farClipPlane;
    Mat4 p;
    // An aspect of zero or less, as from an empty window, counts as 1.
    p.at(0, 0) = f / (aspect > 0 ? aspect : 1);
    p.at(1, 1) = f;
    p.at(2, 2) = (fa + n) / (n - fa);
    // With the entry above, this maps the near plane to depth -1 and the far plane to 1 after the
    // divide by w.
    p.at(2, 3) = 2 * fa * n / (n - fa);
    p.at(3, 2) = -1;
    p.at(3, 3) = 0;
    return p;
}

Camera* Camera::Main(const World& world) {
    Camera* best = nullptr;
    // On equal depth the first one in the live list wins.
    for (Component* live : world.Live<Camera>())
        if (auto* c = static_cast<Camera*>(live); !c->targetTexture && (!best || c->depth < best->depth)) best = c;
    return best;
}

}  // namespace engine
