#pragma once
// Draws a mesh with a material at its object's placement.
#include <memory>
#include <string>

#include "engine/core/reflect.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

class MeshRenderer : public Component {
    ENGINE_COMPONENT(MeshRenderer)
public:
    // "builtin:box" and the like, or a model's mesh ("models/hero.glb#Body").
    std::string mesh;
    MaterialRef material = std::make_shared<Material>();

    template <class V>
    void Fields(V& v) {
        v("mesh", mesh);
        v("material", material);
    }

    // The mesh named by the field, looked up again whenever the name changes; empty for an unknown name.
    // Inline: the renderer asks every mesh renderer every frame.
    const std::shared_ptr<Mesh>& GetMesh() {
        if (ownMesh_ || resolvedName_ == mesh) return resolved_;
        return Resolve();
    }
    // Uses a mesh made in code; the name field is left as it is.
    void SetMesh(std::shared_ptr<Mesh> m);
    // Gives this renderer a material of its own, a copy of the shared one, and returns it.
    Material& UniqueMaterial();

private:
    const std::shared_ptr<Mesh>& Resolve();

    std::shared_ptr<Mesh> resolved_;
    std::string resolvedName_;
    bool ownMesh_ = false;
    bool warned_ = false;
};

}  // namespace engine
