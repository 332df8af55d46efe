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
    std::string mesh;  // "models/skis_003.gltf#0"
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

// Restarts the sparks at one edge of the board (a wall ride starts).
class PlaySparksSkis : public engine::Component {
    ENGINE_COMPONENT(PlaySparksSkis)
public:
    engine::Ref<engine::Object> parLeft, parRight;

    template <class V>
    void Fields(V& v) {
        v("parLeft", parLeft);
        v("parRight", parRight);
    }

    void PlayParticle(bool leftSide);
};

// Shows a board on the character while boards are owned but none is ridden.
class CheckUseSkis : public engine::Component {
    ENGINE_COMPONENT(CheckUseSkis)
public:
    engine::Ref<engine::Object> boneControllSkis, meshShowSkis;

    template <class V>
    void Fields(V& v) {
        v("boneControllSkis", boneControllSkis);
        v("meshShowSkis", meshShowSkis);
    }

protected:
    void FixedUpdate() override;
};

// Adds a copy of a template below its object when activated.
class AddChangeMesh : public engine::Component {
    ENGINE_COMPONENT(AddChangeMesh)
public:
    engine::Ref<engine::Object> objectCheck;

    template <class V>
    void Fields(V& v) {
        v("objectCheck", objectCheck);
    }

protected:
    void Awake() override;
};

}  // namespace trombel
