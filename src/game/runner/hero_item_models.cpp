// Power-up models on a character's bones, by the placement table each model template carries.
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/runner/item_add_hero.h"

namespace trombel {

// The template's ItemAddHero table has a row for each supported body, giving the bone and the
// placement on it. If the table, the row or the bone is missing, the result is null and no copy is
// made.
engine::Object* Modules::SetModelUseItem(engine::Object* tran, const std::string& codeBody, engine::Object* itemAdd,
                                         const std::string& nameItem, bool autoScale) {
    if (!tran || !itemAdd) return nullptr;
    auto* table = itemAdd->GetComponent<ItemAddHero>();
    const SetupItemBody* place = table ? table->Find(codeBody) : nullptr;
    if (!place) return nullptr;
    engine::Object* bone = GetChildObject(tran, place->nameBoneAdd);
    if (!bone) return nullptr;
    engine::Object* copy = tran->world().Instantiate(*itemAdd, bone);
    // This name is the key by which RemoveModelUseItem and HideModelUseItem find the copy later.
    copy->name = nameItem;
    copy->transform().SetLocalPosition(place->localPoint);
    copy->transform().SetLocalEulerAngles(place->localAngle);
    if (autoScale) {
        // The table's scale multiplies the template's own: 2 with a table value of 0.5 gives 1.
        const engine::Vec3 s = copy->transform().LocalScale();
        copy->transform().SetLocalScale({s.x * place->localScale.x, s.y * place->localScale.y, s.z * place->localScale.z});
    }
    copy->SetActive(true);
    return copy;
}

void Modules::RemoveModelUseItem(engine::Object* tran, const std::string& nameItem) {
    if (engine::Object* model = tran ? GetChildObject(tran, nameItem) : nullptr) tran->world().Destroy(model);
}

// Keeps the copy and returns it, so that the caller can show it again, unlike RemoveModelUseItem.
engine::Object* Modules::HideModelUseItem(engine::Object* tran, const std::string& nameItem) {
    engine::Object* model = tran ? GetChildObject(tran, nameItem) : nullptr;
    if (model) model->SetActive(false);
    return model;
}

}  // namespace trombel
