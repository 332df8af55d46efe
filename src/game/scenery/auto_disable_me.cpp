/*
 * Checks at each physics step whether the watched image has a sprite, then deactivates its own
 * object.
 */
#include "game/scenery/auto_disable_me.h"

#include "engine/core/object.h"
#include "engine/ui/ui_image.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(AutoDisableMe)

void AutoDisableMe::FixedUpdate() {
    if (imageCheck && imageCheck->sprite) object().SetActive(false);
}

}  // namespace trombel
