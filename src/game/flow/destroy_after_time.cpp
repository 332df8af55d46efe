/*
 * Destroys its object through a delayed call by name, or at once when the object is enabled again
 * after arming.
 */
#include "game/flow/destroy_after_time.h"

#include "engine/core/world.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(DestroyAfterTime)

void DestroyAfterTime::Methods(engine::MethodTable<DestroyAfterTime>& m) {
    m("DestroySelf", &DestroyAfterTime::DestroySelf);
}

void DestroyAfterTime::DestroyAfter(float seconds) {
    // Never cleared; an OnEnable before this point does nothing.
    armed = true;
    Invoke("DestroySelf", seconds);
}

void DestroyAfterTime::DestroySelf() { world().Destroy(&object()); }

void DestroyAfterTime::OnEnable() {
    if (armed) DestroySelf();
}

}  // namespace trombel
