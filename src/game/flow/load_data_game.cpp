/*
 * Prepares the global state in Modules when the loading scene wakes: the clock, the start count,
 * the saved profile and the resources.
 */
#include "game/flow/load_data_game.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(LoadDataGame)

void LoadDataGame::Awake() {
    world().screen().neverSleep = false;
    world().time().timeScale = 1;

    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    Modules::totalUseGame = store.GetInt(kUseGameKey, 0);
    if (Modules::totalUseGame == 0) {
        Modules::SaveNewDateTime("GetSkis");
        Modules::SaveNewDateTime("GetKey");
    }
    // The first start stores 1 and the count stays at 1000 once there, so the zero branch above is
    // not taken again with this store.
    Modules::totalUseGame = std::min(Modules::totalUseGame + 1, kMaxUseGame);
    store.SetInt(kUseGameKey, Modules::totalUseGame);
    store.Flush();

    Modules::LoadDataSave();
    Modules::listResources = listResources;
}

}  // namespace trombel
