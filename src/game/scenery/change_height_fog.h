#pragma once
// On the main camera, enabled by the balloon flight: the higher the runner climbs, the closer the fog and
// the fainter the backdrop city, so the change of scenery up there goes unseen.
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/render/material.h"

namespace trombel {

class ChangeHeightFog : public engine::Component {
    ENGINE_COMPONENT(ChangeHeightFog)
public:
    // The runner's height at which the fog is closest and the city gone.
    float maxHeight = 50;
    // Fog start and end distance on the ground, and the closest they come.
    engine::Vec2 fogOrigin{70, 130};
    engine::Vec2 fogMinValue{0, 30};
    engine::MaterialRef matBGFakeCity;
    engine::Color colorOrigin = engine::Color::White();

    template <class V>
    void Fields(V& v) {
        v("maxHeight", maxHeight);
        v("fogOrigin", fogOrigin);
        v("fogMinValue", fogMinValue);
        v("matBGFakeCity", matBGFakeCity);
        v("colorOrigin", colorOrigin);
    }
    static void Methods(engine::MethodTable<ChangeHeightFog>& m);

    // The ground-level fog and the whole city back (the way home from a flight).
    void ResetValue();

protected:
    void FixedUpdate() override;
};

}  // namespace trombel
