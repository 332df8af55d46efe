/*
 * While the game is in flyScene, each physics step turns the runner's height into a fraction of
 * maxHeight and shrinks the fog distances and the backdrop's alpha by it. The last values stay
 * when the state changes, until ResetValue restores them.
 */
#include "game/scenery/change_height_fog.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ChangeHeightFog)

void ChangeHeightFog::Methods(engine::MethodTable<ChangeHeightFog>& m) {
    m("ResetValue", &ChangeHeightFog::ResetValue);
}

void ChangeHeightFog::FixedUpdate() {
    if (!Modules::mainCharacter || Modules::statusGame != StatusGame::flyScene) return;
    const float h = Modules::mainCharacter->transform().Position().y / maxHeight;
    auto& look = engine::RenderSettings::Of(world());
    // With the defaults, height 25 gives h = 0.5, so the fog runs from 35 to 65.
    look.fogStart = std::max(fogMinValue.x, fogOrigin.x * (1 - h));
    look.fogEnd = std::max(fogMinValue.y, fogOrigin.y * (1 - h));
    if (!matBGFakeCity) return;
    matBGFakeCity->color = colorOrigin;
    matBGFakeCity->color.a = std::max(0.0f, 1 - h);
}

void ChangeHeightFog::ResetValue() {
    auto& look = engine::RenderSettings::Of(world());
    look.fogStart = fogOrigin.x;
    look.fogEnd = fogOrigin.y;
    if (matBGFakeCity) matBGFakeCity->color = colorOrigin;
}

}  // namespace trombel
