#pragma once
// The slowly wandering bend of the whole world, on the object that carries the curved-world look: each of
// its four values drifts from one authored limit toward the other at a rate drawn anew at every limit.
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace trombel {

class CurvedWorldBend;

class CurvedController : public engine::Component {
    ENGINE_COMPONENT(CurvedController)
public:
    float maxXBend = 0, minXBend = 0, maxXBias = 0, minXBias = 0;
    float maxYBend = 0, minYBend = 0, maxYBias = 0, minYBias = 0;
    // Each step is drawn between the two values and scaled by the world speed.
    engine::Vec2 speedXBend{-0.01f, 0.01f}, speedYBend{-0.01f, 0.01f};
    engine::Vec2 speedXBias{-0.01f, 0.01f}, speedYBias{-0.01f, 0.01f};

    template <class V>
    void Fields(V& v) {
        v("maxXBend", maxXBend);
        v("minXBend", minXBend);
        v("maxXBias", maxXBias);
        v("minXBias", minXBias);
        v("maxYBend", maxYBend);
        v("minYBend", minYBend);
        v("maxYBias", maxYBias);
        v("minYBias", minYBias);
        v("speedXBend", speedXBend);
        v("speedYBend", speedYBend);
        v("speedXBias", speedXBias);
        v("speedYBias", speedYBias);
    }

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    struct Drift {
        bool running = false;
        float step = 0;
    };
    void Wander(float& value, Drift& drift, engine::Vec2 speed, float min, float max);

    engine::Ref<CurvedWorldBend> bend;
    Drift xBend, yBend, xBias, yBias;
};

}  // namespace trombel
