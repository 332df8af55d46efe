// Laying the next piece of the current scene at the far end of the queue.
#include <algorithm>

#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/track/layout_random.h"
#include "game/track/terrain_controller.h"

namespace trombel {
namespace {

constexpr int kBonusMessageForward = 2;

// The first ';'-separated part of codes, which loses it.
std::string TakeFirstCode(std::string& codes) {
    size_t cut = codes.find(';');
    std::string first = codes.substr(0, cut);
    codes = cut == std::string::npos ? std::string() : codes.substr(cut + 1);
    return first;
}

}  // namespace

void TerrainController::AddNewTerrain(bool handleSafe) {
    if (!poolTerrains) return;
    int count = static_cast<int>(SceneCodes().size());
    if (runCodeTerrain >= count) {
        if (Modules::useBonus) return;  // the bonus road has run out
        runCodeTerrain = 0;
    } else if (runCodeTerrain < 0) {
        if (TurnRunAround(handleSafe)) return;
    }
    if (Modules::gameGuide == "YES" && runCodeTerrain >= maxShowTerrainFront) runCodeTerrain = 0;
    int index = runCodeTerrain;
    if (runFront >= 1) index = PickVariant(index);
    PlaceTerrain(*ScenePieces()[static_cast<size_t>(index)], handleSafe);
    runCodeTerrain += runFront >= 1 ? 1 : -1;
}

// The backward phase of a bonus road has laid its first code: run the same pieces forwards from there.
bool TerrainController::TurnRunAround(bool handleSafe) {
    runCodeTerrain = static_cast<int>(listShowTerrain.size());
    std::reverse(listShowTerrain.begin(), listShowTerrain.end());
    CancelInvoke("UpdateSpeedBack");
    Modules::speedGame = oldSpeedGame;
    Modules::startBonusRoad = true;
    runFront = 1;
    AddNewTerrain(handleSafe);
    Modules::ShowMessageBonusRoad(kBonusMessageForward);
    return true;
}

// The position of the piece to lay instead of the one at index, or index itself.
int TerrainController::PickVariant(int index) {
    const TerrainInformation& base = *ScenePieces()[static_cast<size_t>(index)];
    const auto& alternatives = base.listTerrainRan;
    int pick = -1;
    if (listCodeTerrain.empty()) {
        int r = LayoutRandom::Stream().Range(0, 100);
        if (r < base.percentRan && !alternatives.empty())
            pick = LayoutRandom::Stream().Range(0, static_cast<int>(alternatives.size()));
    } else {
        // A saved track replays its variants: one code per piece, matched only against its own list.
        std::string code = TakeFirstCode(listCodeTerrain);
        auto it = std::find(alternatives.begin(), alternatives.end(), code);
        if (it != alternatives.end()) pick = static_cast<int>(it - alternatives.begin());
    }
    if (pick < 0) return index;
    int found = FindFreeVariant(alternatives[static_cast<size_t>(pick)], index);
    return found >= 0 ? found : index;
}

// A pooled piece of the scene with the code that is not in use, outside the window of pieces about to be
// laid (so the variant is not needed again a moment later).
int TerrainController::FindFreeVariant(const std::string& code, int index) const {
    const auto& pieces = ScenePieces();
    auto free = [&](int j) { return pieces[static_cast<size_t>(j)]->codeTerrain == code &&
                                    !pieces[static_cast<size_t>(j)]->object().ActiveSelf(); };
    for (int j = 0; j < index; ++j)
        if (free(j)) return j;
    for (int j = index + maxShowTerrainFront; j < static_cast<int>(pieces.size()); ++j)
        if (free(j)) return j;
    return -1;
}

void TerrainController::PlaceTerrain(TerrainInformation& piece, bool handleSafe) {
    float z = pointCodeTerrain;
    if (!listShowTerrain.empty()) {
        const TerrainInformation& last = *listShowTerrain.back();
        float half = 0.5f * static_cast<float>(runFront);
        z = last.transform().LocalPosition().z + half * last.lengthTerrain + half * piece.lengthTerrain;
    }
    piece.transform().SetLocalPosition({0, 0, z});
    piece.object().SetActive(true);
    piece.Restart(handleSafe);
    listShowTerrain.emplace_back(&piece);
}

}  // namespace trombel
