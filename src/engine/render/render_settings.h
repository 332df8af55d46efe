#pragma once
// The look of the whole scene: fog, sky and the curved-world bend. One per scene; game code changes it
// while running (the fog closes in during the balloon flight, the bend wanders).
#include "engine/core/reflect.h"
#include "engine/render/material.h"

namespace engine {

class RenderSettings : public Component {
    ENGINE_COMPONENT(RenderSettings)
public:
    bool fog = false;
    Color fogColor{0.75f, 0.82f, 0.9f, 1};
    float fogStart = 70;  // distance from the camera
    float fogEnd = 130;

    // The sky: a gradient from horizon to zenith (and to the nadir below), or, when the sky material has
    // a texture, that picture wrapped around the view (x: all the way round, y: bottom to top), turned by
    // the material's rotation.
    Color skyTop{0.35f, 0.55f, 0.85f, 1};
    Color skyHorizon{0.8f, 0.88f, 0.95f, 1};
    Color skyBottom{0.55f, 0.55f, 0.6f, 1};
    MaterialRef skyMaterial = std::make_shared<Material>();

    // The curved world: a vertex d units ahead of the camera (along +z) past the bias moves sideways by
    // xBend * (d - xBias)^2 / 1000 and up by yBend * (d - yBias)^2 / 1000; nothing moves before the bias.
    float xBend = 0;
    float yBend = 0;
    float xBias = 0;
    float yBias = 0;

    template <class V>
    void Fields(V& v) {
        v("fog", fog);
        v("fogColor", fogColor);
        v("fogStart", fogStart);
        v("fogEnd", fogEnd);
        v("skyTop", skyTop);
        v("skyHorizon", skyHorizon);
        v("skyBottom", skyBottom);
        v("skyMaterial", skyMaterial);
        v("xBend", xBend);
        v("yBend", yBend);
        v("xBias", xBias);
        v("yBias", yBias);
    }

    // The scene's settings; made on an object of their own when the scene has none, so game code can
    // always write to them.
    static RenderSettings& Of(World& world);
    // Where a point of the world is drawn once bent, as the vertex shader bends it.
    Vec3 Bend(Vec3 world, Vec3 cameraPosition) const;
};

}  // namespace engine
