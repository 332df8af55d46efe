/*
 * Ties the active state of the shared terrain pool to this component's own, doing nothing while no
 * pool is published.
 */
#include "game/flow/check_active_main.h"

#include "engine/core/object.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(CheckActiveMain)

void CheckActiveMain::OnEnable() {
    if (Modules::poolTerrains) Modules::poolTerrains->SetActive(true);
}

void CheckActiveMain::OnDisable() {
    if (Modules::poolTerrains) Modules::poolTerrains->SetActive(false);
}

}  // namespace trombel
