/*
 * Swaps the materials of renderers below an object for fading copies, each kept on its original so
 * that renderers sharing a material still share one.
 */
#include "engine/render/near_fade.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(NearFade)

void NearFade::Awake() {
    std::vector<MeshRenderer*> renderers;
    object().GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) {
        // Skipping materials that already fade keeps twins from getting twins.
        if (!r->material || r->material->fadeNear) continue;
        MaterialRef& twin = r->material->nearFadeTwin;
        if (!twin) {
            twin = std::make_shared<Material>(*r->material);
            twin->fadeNear = true;
            twin->nearFadeTwin = nullptr;
        }
        r->material = twin;
    }
}

}  // namespace engine
