#pragma once
// Turns a display model about its own forward axis, one step per fixed tick, while it is the selected one;
// stopping puts it back at its resting angles.
#include "engine/core/reflect.h"

namespace trombel {

class RotateZModels : public engine::Component {
    ENGINE_COMPONENT(RotateZModels)
public:
    // Degrees per second.
    float speedRotate = 100;
    bool startStatus = false;
    engine::Vec3 originAngle;

    template <class V>
    void Fields(V& v) {
        v("speedRotate", speedRotate);
        v("startStatus", startStatus);
        v("originAngle", originAngle);
    }
    static void Methods(engine::MethodTable<RotateZModels>& m);

    void StartRotate();
    void StopRotate();

protected:
    void FixedUpdate() override;
};

}  // namespace trombel
