/*
 * Sets the sky material's rotation every frame, falling back on the scene's sky material at Start.
 */
#include "game/scenery/rotate_sky_box.h"

#include "engine/core/world.h"
#include "engine/render/render_settings.h"
#include "game/core/modules.h"

namespace trombel {
namespace {
constexpr int kEffectsReduced = 1;
}

ENGINE_REGISTER_COMPONENT(RotateSkyBox)

void RotateSkyBox::Start() {
    if (!myMatSky) myMatSky = engine::RenderSettings::Of(world()).skyMaterial;
}

void RotateSkyBox::Update() {
    if (Modules::reducedEffect > kEffectsReduced || !myMatSky) return;
    // Taken from the total time, not added up, so skipped frames leave no lag.
    myMatSky->rotation = static_cast<float>(world().time().time) * speed;
}

}  // namespace trombel
