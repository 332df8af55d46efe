/*
 * Adds a small turn to the local rotation at each physics step, scaled by the step's length to
 * keep the speed per second.
 */
#include "game/scenery/rotate_quads.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(RotateQuads)

void RotateQuads::FixedUpdate() {
    engine::Transform& t = transform();
    t.SetLocalRotation(t.LocalRotation() * engine::Quat::Euler({0, 0, speedRotate * world().time().fixedDeltaTime}));
}

}  // namespace trombel
