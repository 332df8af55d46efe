/*
 * Compares the board count and the riding bone's children every fixed step, and calls SetActive
 * only when the mesh's state differs.
 */
#include "game/runner/check_use_skis.h"

#include "engine/core/object.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(CheckUseSkis)

void CheckUseSkis::FixedUpdate() {
    if (!meshShowSkis) return;
    const bool riding = boneControllSkis && boneControllSkis->ChildCount() > 0;
    const bool show = !riding && Modules::totalSkis > 0;
    if (meshShowSkis->ActiveSelf() != show) meshShowSkis->SetActive(show);
}

}  // namespace trombel
