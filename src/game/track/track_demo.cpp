/*
 * Sets the shared run state to the start of the chosen scene, then has the terrain controller lay
 * the track. The status changes last, once the track is laid; without a pool or a terrain
 * controller nothing is touched.
 */
#include "game/track/track_demo.h"

#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_controller.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(TrackDemo)

void TrackDemo::Start() {
    CreatePoolTerrains* pool = CreatePoolTerrains::Instance.get();
    TerrainController* track = TerrainController::OnMainCamera();
    if (!pool || !track) return;
    pool->BuildNow();
    Modules::gameGuide = "NO";
    Modules::indexTypeTerrain = indexScene;
    Modules::indexRunTerrain = 0;
    Modules::pointRunTerrain = 0;
    Modules::listCodeTerrain.clear();
    track->ResetTerrain();
    Modules::statusGame = runTrack ? StatusGame::play : StatusGame::menu;
}

}  // namespace trombel
