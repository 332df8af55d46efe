/*
 * Deactivates its own object through DisableObjects, which is registered so that it can be called
 * by name.
 */
#include "game/scenery/disable_me.h"

#include "engine/core/object.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(DisableMe)

void DisableMe::Methods(engine::MethodTable<DisableMe>& m) { m("DisableObjects", &DisableMe::DisableObjects); }

void DisableMe::DisableObjects() { object().SetActive(false); }

}  // namespace trombel
