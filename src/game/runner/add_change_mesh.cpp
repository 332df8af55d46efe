/*
 * Instantiates the template under its own object on Awake and activates the copy, so an inactive
 * template works too.
 */
#include "game/runner/add_change_mesh.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(AddChangeMesh)

void AddChangeMesh::Awake() {
    if (!objectCheck) return;
    engine::Object* copy = world().Instantiate(*objectCheck, &object());
    copy->SetActive(true);
}

}  // namespace trombel
