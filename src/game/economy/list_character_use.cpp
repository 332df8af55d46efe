/*
 * Publishes the catalogue: the first component to wake copies its lists into Modules, and Find
 * then looks entries up there by name ending.
 */
#include "game/economy/list_character_use.h"

#include "engine/core/world.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ListCharacterUse)

void ListCharacterUse::Awake() {
    if (Instance && Instance.get() != this) {
        world().Destroy(&object());
        return;
    }
    Instance = this;
    object().survive = true;
    Modules::listHeroUse = listHeroUse;
    Modules::listSkisUse = listSkisUse;
}

engine::Object* ListCharacterUse::Find(const std::vector<engine::TemplateRef>& list, const std::string& code,
                                       size_t* index) {
    const std::string suffix = "_" + code;
    for (size_t i = 0; i < list.size(); ++i) {
        // The underscore keeps a short code from matching a longer one: "_01" does not end
        // "hero_001". An empty code would leave a bare "_", so it matches nothing.
        if (code.empty() || !list[i].Name().ends_with(suffix)) continue;
        if (index) *index = i;
        return list[i].get();
    }
    return nullptr;
}

}  // namespace trombel
