#pragma once
// A view into the world. Cameras draw in order of depth; one with a target texture draws into it instead
// of the window. A camera over the interface draws after it (3D models inside a page's lists), and a clip
// rectangle keeps it to part of the window without changing its picture.
#include <memory>

#include "engine/core/reflect.h"
#include "engine/render/layer_mask.h"

namespace engine {

class RenderTexture;

enum class ClearFlags { skybox, color, depth, nothing };
template <>
struct EnumNames<ClearFlags> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"skybox", "color", "depth", "nothing"};
};

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    LayerMask cullingMask;
    ClearFlags clearFlags = ClearFlags::skybox;
    Color clearColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;
    bool overInterface = false;
    // Fractions of the window: x, y of the bottom left corner, width, height.
    Vec4 clipRect{0, 0, 1, 1};
    // The street's bend and fog; off for views that are not of the street (a page's models seen from afar).
    bool streetEffects = true;
    // Distances from the camera where surfaces with a fadeNear material are gone (x) and whole again (y);
    // no fade while y <= x.
    Vec2 nearFade{0, 0};
    std::shared_ptr<RenderTexture> targetTexture;  // set in code

    template <class V>
    void Fields(V& v) {
        v("fieldOfView", fieldOfView);
        v("nearClipPlane", nearClipPlane);
        v("farClipPlane", farClipPlane);
        v("cullingMask", cullingMask);
        v("clearFlags", clearFlags);
        v("clearColor", clearColor);
        v("depth", depth);
        v("overInterface", overInterface);
        v("clipRect", clipRect);
        v("streetEffects", streetEffects);
        v("nearFade", nearFade);
    }

    // World to GL eye space: the world is left-handed and GL looks down -z, so z is flipped here.
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;
    // The camera that draws to the window first among the enabled ones (lowest depth); nullptr if none.
    static Camera* Main(const World& world);
};

}  // namespace engine
