/*
 * FixedUpdate adds a small turn about z while startStatus is set, which StartRotate and StopRotate
 * switch.
 */
#include "game/economy/rotate_z_models.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(RotateZModels)

void RotateZModels::Methods(engine::MethodTable<RotateZModels>& m) {
    m("StartRotate", &RotateZModels::StartRotate);
    m("StopRotate", &RotateZModels::StopRotate);
}

void RotateZModels::StartRotate() { startStatus = true; }

void RotateZModels::StopRotate() {
    startStatus = false;
    // Nothing here reads originAngle from the model, so it must be set beforehand.
    transform().SetLocalEulerAngles(originAngle);
}

void RotateZModels::FixedUpdate() {
    if (!startStatus) return;
    // At 100 degrees per second and a 0.02 s tick this adds 2 degrees.
    transform().Rotate({0, 0, speedRotate * world().time().fixedDeltaTime});
}

}  // namespace trombel
