#include "game/runner/change_mesh_hoverboard.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_loader.h"
#include "engine/render/particle_system.h"
#include "game/core/modules.h"

namespace trombel {
namespace {

// A model's meshes exist once its file has been read.
void LoadMeshFile(const std::string& mesh) {
    const size_t hash = mesh.rfind('#');
    if (hash != std::string::npos) engine::ModelLoader::Meshes(mesh.substr(0, hash));
}

void Restart(engine::Object* effect) {
    if (!effect) return;
    std::vector<engine::ParticleSystem*> systems;
    effect->GetComponentsInChildren(systems, true);
    for (engine::ParticleSystem* p : systems) {
        p->Stop();
        p->Play();
    }
}

}  // namespace

ENGINE_REGISTER_COMPONENT(ChangeMeshHoverboard)
ENGINE_REGISTER_COMPONENT(PlaySparksSkis)
ENGINE_REGISTER_COMPONENT(CheckUseSkis)
ENGINE_REGISTER_COMPONENT(AddChangeMesh)

void ChangeMeshHoverboard::OnEnable() {
    engine::Object* part = object().Parent();
    auto* renderer = part ? part->GetComponent<engine::MeshRenderer>() : nullptr;
    if (!renderer) return;
    for (const SetupMeshHoverboard& look : listHoverboard) {
        if (look.id != Modules::codeSkisUse) continue;
        LoadMeshFile(look.mesh);
        renderer->mesh = look.mesh;
        if (look.material) renderer->material = look.material;
        return;
    }
}

void PlaySparksSkis::PlayParticle(bool leftSide) { Restart(leftSide ? parLeft.get() : parRight.get()); }

void CheckUseSkis::FixedUpdate() {
    if (!meshShowSkis) return;
    const bool riding = boneControllSkis && boneControllSkis->ChildCount() > 0;
    const bool show = !riding && Modules::totalSkis > 0;
    if (meshShowSkis->ActiveSelf() != show) meshShowSkis->SetActive(show);
}

void AddChangeMesh::Awake() {
    if (!objectCheck) return;
    engine::Object* copy = world().Instantiate(*objectCheck, &object());
    copy->SetActive(true);
}

}  // namespace trombel
