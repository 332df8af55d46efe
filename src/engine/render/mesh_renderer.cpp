/*
 * Turns a mesh name into a shared mesh and caches the answer, misses included, until the name
 * changes.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(MeshRenderer)

const std::shared_ptr<Mesh>& MeshRenderer::Resolve() {
    resolvedName_ = mesh;
    resolved_ = mesh.empty() ? nullptr : Mesh::Find(mesh);
    if (!resolved_ && !mesh.empty() && !warned_) {
        warned_ = true;
        log::Warning(Cat("no mesh \"", mesh, "\" for ", object().Path()));
    }
    return resolved_;
}

// From here on GetMesh returns this mesh whatever the name field says, since ownMesh_ is never
// cleared.
void MeshRenderer::SetMesh(std::shared_ptr<Mesh> m) {
    resolved_ = std::move(m);
    ownMesh_ = true;
}

Material& MeshRenderer::UniqueMaterial() {
    material = std::make_shared<Material>(material ? *material : Material{});
    return *material;
}

}  // namespace engine
