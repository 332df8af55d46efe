#pragma once
// Gives the hoverboard model the look of the board the player chose: sits on a child of the part whose
// mesh and material it replaces.
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/render/material.h"

namespace trombel {

struct SetupMeshHoverboard {
    std::string id;
    std::string mesh;  // "models/skis_003.glb#0"
    engine::MaterialRef material;

    SetupMeshHoverboard() = default;
    SetupMeshHoverboard(std::string i, std::string m, engine::MaterialRef mat)
        : id(std::move(i)), mesh(std::move(m)), material(std::move(mat)) {}
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("mesh", mesh);
        v("material", material);
    }
};

class ChangeMeshHoverboard : public engine::Component {
    ENGINE_COMPONENT(ChangeMeshHoverboard)
public:
    std::vector<SetupMeshHoverboard> listHoverboard;

    template <class V>
    void Fields(V& v) {
        v("listHoverboard", listHoverboard);
    }

protected:
    void OnEnable() override;
};

}  // namespace trombel
