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

}  // namespace trombel
