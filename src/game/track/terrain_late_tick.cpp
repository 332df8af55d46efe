// The motion of the track, one fixed step at a time, and the knock-back after a crash, once a frame.
#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/track/terrain_controller.h"
#include "game/track/track_score.h"

namespace trombel {
namespace {

void MoveZ(TerrainInformation& piece, float dz) {
    engine::Vec3 p = piece.transform().LocalPosition();
    p.z += dz;
    piece.transform().SetLocalPosition(p);
}

float ZOf(const TerrainInformation& piece) { return piece.transform().LocalPosition().z; }

}  // namespace

void TerrainController::LateUpdate() { RunGameOverEffect(); }

void TerrainController::FixedUpdate() {
    if (!TrackMoves()) return;
    // The direction of this frame's motion, taken before a retirement can turn a bonus road around: the
    // frame that turns it ran backwards and scores nothing.
    bool forward = runFront >= 0;
    float distance = MoveTerrains();
    RetireTerrain();
    if (Modules::gameGuide != "YES" && forward) AddDistanceScore(distance);
}

// After a fatal crash the world is knocked back a few units, a fixed step per frame.
void TerrainController::RunGameOverEffect() {
    if (Modules::statusGame != StatusGame::over || Modules::runGameOverEffect) return;
    if (listShowTerrain.empty()) {
        Modules::runGameOverEffect = true;  // nothing to knock back; the revive offer must not wait for it
        return;
    }
    if (!Modules::getPointFirst) {
        Modules::getPointFirst = true;
        pointFirst = ZOf(*listShowTerrain.front());
    }
    for (auto& piece : listShowTerrain) MoveZ(*piece, speedEffect);
    if (ZOf(*listShowTerrain.front()) > pointFirst + distanEffect) Modules::runGameOverEffect = true;
}

bool TerrainController::TrackMoves() const {
    if (Modules::statusGame != StatusGame::play && Modules::statusGame != StatusGame::bonusEffect) return false;
    bool overlay = Modules::panelBGEffectBonus && Modules::panelBGEffectBonus->ActiveInHierarchy();
    if (overlay && !Modules::runAffterDownBonus) return false;
    return !listShowTerrain.empty();
}

float TerrainController::MoveTerrains() {
    float distance = numEditSpeed * Modules::speedGame * Modules::speedAddMoreUse * world().time().deltaTime;
    float dz = -distance * static_cast<float>(runFront);
    for (auto& piece : listShowTerrain) MoveZ(*piece, dz);
    return distance;
}

// One piece at most per frame.
void TerrainController::RetireTerrain() {
    const TerrainInformation& first = *listShowTerrain.front();
    bool passed = runFront >= 1 ? ZOf(first) <= -0.5f * first.lengthTerrain - destanShowMore
                                : ZOf(*listShowTerrain.back()) >= -destanShowMore;
    if (!passed) return;
    listShowTerrain.front()->object().SetActive(false);
    listShowTerrain.erase(listShowTerrain.begin());
    AddNewTerrain(true);
}

void TerrainController::AddDistanceScore(float distance) {
    Modules::scorePlayer += distance * pointBySpeed * static_cast<float>(Modules::xPointPlayer);
    if (Modules::textScorePlay) Modules::textScorePlay->text = ScoreText(Modules::scorePlayer);
    AdvanceRivalLadder();
}

}  // namespace trombel
