// Where the track stands, so that the next reset shows it where the last run ended.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/persistence/save_load_data.h"
#include "game/track/runner_ground.h"
#include "game/track/terrain_controller.h"

namespace trombel {
namespace {

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

engine::Vec4 TerrainController::GetPointRunTerrain() {
    const auto& normal = listIndexScenesNormal;
    if (!poolTerrains || std::find(normal.begin(), normal.end(), indexScenesNow) == normal.end()) return {0, 0, 0, 0};
    engine::Vec4 report{static_cast<float>(indexScenesNow), 0, 0, RunnerGroundNear()};
    // Emptied up front because the step back to an earlier piece returns without refilling it; the
    // queue's codes would not line up with that start.
    listCodeTerrain.clear();
    // runCodeTerrain is the next index to lay, so a full queue's front lies maxShowTerrainFront
    // behind it. With 4 shown and 10 codes, a next index of 2 gives -2, which wraps to 8; the
    // guide repeats only the first 4 pieces, so there it wraps to 2.
    int first = runCodeTerrain - maxShowTerrainFront;
    if (first < 0) first += Modules::gameGuide == "YES" ? maxShowTerrainFront : static_cast<int>(SceneCodes().size());
    report.y = static_cast<float>(first);
    if (listShowTerrain.size() < 2) {
        report.z = listShowTerrain.empty() ? 0 : listShowTerrain.front()->transform().LocalPosition().z;
        GetListCodeTerrainNow();
        return report;
    }
    const TerrainInformation& one = *listShowTerrain[0];
    const TerrainInformation& two = *listShowTerrain[1];
    int y = RoundEven(report.y);
    if (!one.supportMenu) {
        // The menu must not open on this piece: go back to the nearest earlier piece that suits it.
        const auto& pieces = ScenePieces();
        int back = -1;
        for (int j = std::min(y - 1, static_cast<int>(pieces.size()) - 1); j >= 0; --j)
            if (pieces[static_cast<size_t>(j)]->supportMenu) {
                back = j;
                break;
            }
        // With no earlier piece that suits, y is -1 and UpdateIndexRunTerrain saves nothing.
        return {report.x, static_cast<float>(back), 0, 0};
    }
    float twoZ = two.transform().LocalPosition().z;
    // An unsuitable second piece counts as near below 17.5 with the defaults 5 and 15. Reporting z
    // as 0 then centres the first piece on the origin at the next reset.
    if (!two.supportMenu && twoZ < 0.5f * two.lengthTerrain + destanShowMore) {
        GetListCodeTerrainNow();
        return {report.x, static_cast<float>(y), 0, 0};
    }
    report.z = one.transform().LocalPosition().z;
    GetListCodeTerrainNow();
    return report;
}

void TerrainController::GetListCodeTerrainNow() {
    listCodeTerrain.clear();
    for (size_t i = 0; i < listShowTerrain.size(); ++i) {
        if (i > 0) listCodeTerrain += ';';
        listCodeTerrain += listShowTerrain[i]->codeTerrain;
    }
}

void Modules::UpdateIndexRunTerrain() {
    TerrainController* track = TerrainController::OnMainCamera();
    if (!track) return;
    engine::Vec4 report = track->GetPointRunTerrain();
    if (RoundEven(report.y) < 0) return;
    indexTypeTerrain = RoundEven(report.x);
    indexRunTerrain = RoundEven(report.y);
    pointRunTerrain = report.z;
    pointHeroTerrain = report.w;
    // Read only after GetPointRunTerrain, which rewrites the track's list to match its report.
    listCodeTerrain = track->listCodeTerrain;
    // A named local, so it lives until the function ends, across all the saves below.
    auto together = SaveLoadData::SaveTogether();
    SaveIndexTypeTerrain();
    SaveIndexRunTerrain();
    SavePointRunTerrain();
    SavePointHeroTerrain();
    SaveCodeRunTerrain();
}

}  // namespace trombel
