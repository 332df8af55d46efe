/*
 * Checks the scene codes against the piece templates, then builds the copies one by one into
 * listUseTerrain. Awake indexes the templates, CallStart counts the work and opens it, and
 * FixedUpdate or BuildNow calls MakeNextCopy until runTime reaches totalObject. indexI and indexJ
 * name the next scene and code, while listTerrainNow gathers the current scene's copies.
 */
#include "game/track/create_pool_terrains.h"

#include "engine/core/field_io.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/track/terrain_information.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(CreatePoolTerrains)

void CreatePoolTerrains::Awake() {
    // Indexing comes first because it can throw, which then leaves the earlier pool and Instance
    // untouched.
    IndexTemplates();
    if (Instance && Instance.get() != this) world().Destroy(&Instance->object());
    object().survive = true;
    Instance = this;
}

void CreatePoolTerrains::IndexTemplates() {
    templateByCode.clear();
    for (auto& t : listTypeTerrain) {
        auto* info = t ? t->GetComponent<TerrainInformation>() : nullptr;
        if (!info) throw engine::LoadError("CreatePoolTerrains: a piece template without a TerrainInformation");
        // emplace keeps an existing key, which is how the first of two equal codes wins.
        templateByCode.emplace(info->codeTerrain, t.get());
    }
    int codes = 0;
    for (size_t s = 0; s < listSceneTerrain.size(); ++s)
        for (const std::string& code : listSceneTerrain[s].listTerrain) {
            ++codes;
            if (!templateByCode.count(code))
                throw engine::LoadError("CreatePoolTerrains: code \"" + code + "\" of scene " + std::to_string(s) +
                                        " has no piece template");
        }
    // Without a single code the loading screen would wait for ever.
    if (codes == 0) throw engine::LoadError("CreatePoolTerrains: no scene lists a piece code");
}

void CreatePoolTerrains::CallStart() {
    if (templateByCode.empty()) IndexTemplates();
    indexI = 0;
    indexJ = 0;
    runTime = 0;
    listTerrainNow.clear();
    totalObject = 0;
    for (auto& scene : listSceneTerrain) totalObject += static_cast<int>(scene.listTerrain.size());
    mesStart = true;
}

float CreatePoolTerrains::GetPercent() const {
    // Before CallStart the total is 0 and must not be divided by; later, 3 of 12 copies give 0.25.
    if (totalObject == 0) return 0;
    return static_cast<float>(runTime) / static_cast<float>(totalObject);
}

void CreatePoolTerrains::FixedUpdate() {
    if (!mesStart || runTime >= totalObject) return;
    MakeNextCopy();
}

void CreatePoolTerrains::BuildNow() {
    if (!mesStart) CallStart();
    while (runTime < totalObject) MakeNextCopy();
}

// Needs runTime below totalObject: a code is then still left, so the skip below stops inside the
// list. With 2, 0 and 1 codes, the third call first stores an empty list for scene 1, then makes
// the copy for scene 2.
void CreatePoolTerrains::MakeNextCopy() {
    // Scenes with no codes hold no copies; skip past them so that indexJ always names a code.
    while (indexJ >= listSceneTerrain[indexI].listTerrain.size()) {
        listUseTerrain.emplace_back(std::move(listTerrainNow));
        listTerrainNow.clear();
        ++indexI;
        indexJ = 0;
    }
    const std::string& code = listSceneTerrain[indexI].listTerrain[indexJ];
    engine::Object* copy = world().Instantiate(*templateByCode.find(code)->second, &object());
    auto* piece = copy->GetComponent<TerrainInformation>();
    piece->GetStart();
    copy->SetActive(false);
    listTerrainNow.emplace_back(piece);
    ++runTime;
    ++indexJ;
    if (indexJ < listSceneTerrain[indexI].listTerrain.size()) return;
    listUseTerrain.emplace_back(std::move(listTerrainNow));
    // A moved-from vector has no guaranteed content, so it is cleared before the next scene fills
    // it.
    listTerrainNow.clear();
    ++indexI;
    indexJ = 0;
}

}  // namespace trombel
