/*
 * Copies its four values into the world's render settings on enable and whenever Apply is called,
 * and zeroes the bend on disable.
 */
#include "game/settings/curved_world_bend.h"

#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(CurvedWorldBend)

void CurvedWorldBend::Awake() {
    if (Modules::curvedWorld == 0) object().SetActive(false);
}

void CurvedWorldBend::OnEnable() {
    // Awake hides the object only once; this keeps the world straight if something activates it
    // later.
    if (Modules::curvedWorld == 0) return;
    Apply();
}

void CurvedWorldBend::Apply() {
    auto& look = engine::RenderSettings::Of(world());
    look.xBend = xBend;
    look.yBend = yBend;
    look.xBias = xBias;
    look.yBias = yBias;
}

void CurvedWorldBend::OnDisable() {
    auto& look = engine::RenderSettings::Of(world());
    look.xBend = look.yBend = 0;
}

}  // namespace trombel
