#include "game/track/terrain_controller.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/core/modules.h"
#include "game/track/layout_random.h"

namespace trombel {
namespace {

constexpr float kSpeedBackStep = 0.75f;
constexpr float kSpeedBackTop = 10;
constexpr float kSpeedBackRate = 0.25f;

}  // namespace

ENGINE_REGISTER_COMPONENT(TerrainController)

void TerrainController::Methods(engine::MethodTable<TerrainController>& m) {
    m("UpdateSpeedMap", &TerrainController::UpdateSpeedMap);
    m("UpdateSpeedBack", &TerrainController::UpdateSpeedBack);
    m("ResetTerrain", &TerrainController::ResetTerrain);
    m("SetNewScene", &TerrainController::SetNewScene);
    m("SetBonusScene", &TerrainController::SetBonusScene);
}

TerrainController* TerrainController::OnMainCamera() {
    engine::World* world = engine::World::Current();
    engine::Camera* camera = world ? engine::Camera::Main(*world) : nullptr;
    return camera ? camera->object().GetComponent<TerrainController>() : nullptr;
}

void TerrainController::FindPool() {
    engine::Object* pool = Modules::poolTerrains.get();
    // Without a loading scene before it (a demo scene) the surviving pool is the one to use.
    poolTerrains = pool ? pool->GetComponent<CreatePoolTerrains>() : CreatePoolTerrains::Instance.get();
}

void TerrainController::Awake() {
    FindPool();
    originMaxShowFront = maxShowTerrainFront;
    originMaxShowBack = maxShowTerrainBack;
}

const std::vector<engine::Ref<TerrainInformation>>& TerrainController::ScenePieces() const {
    return poolTerrains->listUseTerrain[static_cast<size_t>(indexScenesNow)].listTerrain;
}

const std::vector<std::string>& TerrainController::SceneCodes() const {
    return poolTerrains->listSceneTerrain[static_cast<size_t>(indexScenesNow)].listTerrain;
}

void TerrainController::ClearQueue() {
    for (auto& piece : listShowTerrain)
        if (piece) piece->object().SetActive(false);
    listShowTerrain.clear();
}

void TerrainController::RestoreQueueSizes() {
    maxShowTerrainFront = originMaxShowFront;
    maxShowTerrainBack = originMaxShowBack;
}

void TerrainController::ShowFakeCity(bool show) {
    if (Modules::panelFakeCity) Modules::panelFakeCity->SetActive(show);
}

void TerrainController::ResetTerrain() {
    if (!poolTerrains) FindPool();
    if (!poolTerrains) return;
    CancelInvoke("UpdateSpeedBack");
    CancelInvoke("UpdateSpeedMap");
    oldIndexScenesNow = -1;
    ShowFakeCity(true);
    RestoreQueueSizes();
    indexScenesNow = Modules::indexTypeTerrain;
    // A resume point saved by an older track may name a scene that is gone; start on the first one then.
    if (indexScenesNow < 0 || indexScenesNow >= static_cast<int>(poolTerrains->listUseTerrain.size()))
        indexScenesNow = 0;
    runCodeTerrain = Modules::indexRunTerrain;
    pointCodeTerrain = Modules::pointRunTerrain;
    listCodeTerrain = Modules::listCodeTerrain;
    runFront = 1;
    ClearQueue();
    LayoutRandom::Begin(engine::Random::Global().NextBits());
    LayStartingTrack();
}

void TerrainController::ResetTerrainRace(uint64_t seed) {
    if (!poolTerrains) FindPool();
    if (!poolTerrains) return;
    CancelInvoke("UpdateSpeedBack");
    CancelInvoke("UpdateSpeedMap");
    oldIndexScenesNow = -1;
    ShowFakeCity(true);
    RestoreQueueSizes();
    runFront = 1;
    ClearQueue();
    LayoutRandom::Begin(seed);
    indexScenesNow = DrawNormalScene(-1);
    runCodeTerrain = 0;
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
    LayStartingTrack();
}

void TerrainController::LayStartingTrack() {
    // Only the first piece is ready in this frame; the others reset while the menu shows.
    for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(i > 0);
    Invoke("UpdateSpeedMap", timeChangeSpeed);
}

int TerrainController::DrawNormalScene(int previous) {
    std::vector<int> others;
    for (int s : listIndexScenesNormal)
        if (s != previous) others.push_back(s);
    // With no other normal scene the current one is run again rather than drawing for ever.
    if (others.empty()) return previous < 0 ? 0 : previous;
    auto& random = LayoutRandom::Stream();
    for (;;) {
        int s = listIndexScenesNormal[static_cast<size_t>(random.Range(0, static_cast<int>(listIndexScenesNormal.size())))];
        if (s != previous) return s;
    }
}

void TerrainController::SetNewScene(int indexScene) {
    if (!poolTerrains) return;
    ShowFakeCity(true);
    RestoreQueueSizes();
    runFront = 1;
    ClearQueue();
    int previous = indexScenesNow;
    if (oldIndexScenesNow == -1) {
        indexScenesNow = indexScene;
    } else {
        indexScenesNow = oldIndexScenesNow;
        oldIndexScenesNow = -1;
    }
    if (indexScenesNow < 0) indexScenesNow = DrawNormalScene(previous);
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
    // runCodeTerrain carries over; past the new scene's end it wraps at the first piece.
    for (int i = 0; i < maxShowTerrainFront; ++i) AddNewTerrain(true);
}

void TerrainController::SetBonusScene() {
    if (!poolTerrains || listIndexScenesBonus.empty()) return;
    ShowFakeCity(false);
    maxShowTerrainFront = originMaxShowFront + 1;
    maxShowTerrainBack = originMaxShowBack + 1;
    oldSpeedGame = Modules::speedGame;
    Modules::speedGame = 0;
    runFront = -1;
    ClearQueue();
    oldIndexScenesNow = indexScenesNow;
    auto& random = LayoutRandom::Stream();
    indexScenesNow = listIndexScenesBonus[static_cast<size_t>(random.Range(0, static_cast<int>(listIndexScenesBonus.size())))];
    runCodeTerrain = static_cast<int>(SceneCodes().size()) - 1;
    pointCodeTerrain = 0;
    listCodeTerrain.clear();
    // The road's last code lands at z = 0 and the others go toward -z in decreasing code order.
    for (int i = 0; i < maxShowTerrainBack; ++i) AddNewTerrain(true);
    Invoke("UpdateSpeedBack", Modules::timeShowChest);
}

void TerrainController::UpdateSpeedMap() {
    if (Modules::statusGame == StatusGame::play) {
        if (Modules::speedGame > Modules::maxSpeedGame) {
            // The top speed holds until the next reset: the rise is not armed again.
            Modules::speedGame = Modules::maxSpeedGame;
            return;
        }
        Modules::speedGame += stepSpeedMove;
    }
    Invoke("UpdateSpeedMap", timeChangeSpeed);
}

void TerrainController::UpdateSpeedBack() {
    Modules::speedGame += kSpeedBackStep;
    if (Modules::speedGame < kSpeedBackTop) Invoke("UpdateSpeedBack", kSpeedBackRate);
}

}  // namespace trombel
