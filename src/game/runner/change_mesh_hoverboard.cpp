/*
 * Looks up the chosen board's id in listHoverboard each time the component is enabled and puts the
 * first matching look on the parent's renderer. Without a parent, a renderer or a match, the
 * present look stays.
 */
#include "game/runner/change_mesh_hoverboard.h"

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_loader.h"
#include "game/core/modules.h"

namespace trombel {
namespace {

// A model's meshes exist once its file has been read.
void LoadMeshFile(const std::string& mesh) {
    const size_t hash = mesh.rfind('#');
    if (hash != std::string::npos) engine::ModelLoader::Meshes(mesh.substr(0, hash));
}

}  // namespace

ENGINE_REGISTER_COMPONENT(ChangeMeshHoverboard)

void ChangeMeshHoverboard::OnEnable() {
    engine::Object* part = object().Parent();
    auto* renderer = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    for (const SetupMeshHoverboard& look : listHoverboard) {
        if (look.id != Modules::codeSkisUse) continue;
        LoadMeshFile(look.mesh);
        // Set only after LoadMeshFile, which reads the part before the '#', here
        // "models/skis_003.glb".
        renderer->mesh = look.mesh;
        if (look.material) renderer->material = look.material;
        return;
    }
}

}  // namespace trombel
