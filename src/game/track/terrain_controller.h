#pragma once
// The endless track, on the main camera. It keeps a short queue of pooled pieces end to end along z and
// moves the queue toward the runner, who stays near the origin; a piece that has passed far enough behind
// is retired and the next piece of the current scene is laid at the far end. It also owns the world speed,
// the switch between scenes, the bonus road (scrolled backwards first, then run forwards), the knock-back
// after a fatal crash, the distance score and the report of where the track stands.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/ui/sprite.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_information.h"

namespace trombel {

class TerrainController : public engine::Component {
    ENGINE_COMPONENT(TerrainController)
public:
    int indexScenesNow = 0;
    std::vector<int> listIndexScenesNormal;
    std::vector<int> listIndexScenesBonus;
    int maxShowTerrainFront = 4;
    int maxShowTerrainBack = 4;
    // The queue, nearest piece first in forward running.
    std::vector<engine::Ref<TerrainInformation>> listShowTerrain;
    // While resuming: the codes still to replay, ';'-joined. After GetListCodeTerrainNow: the queue's codes.
    std::string listCodeTerrain;
    float numEditSpeed = 0.75f;  // world units per second per unit of Modules::speedGame
    float pointBySpeed = 1;      // score per world unit run
    float timeChangeSpeed = 3;
    float stepSpeedMove = 0.001f;
    float destanShowMore = 15;  // how far a piece passes behind the runner before it is retired
    engine::Ref<engine::Object> effectAvatar, containEffectAvatar;

    template <class V>
    void Fields(V& v) {
        v("indexScenesNow", indexScenesNow);
        v("listIndexScenesNormal", listIndexScenesNormal);
        v("listIndexScenesBonus", listIndexScenesBonus);
        v("maxShowTerrainFront", maxShowTerrainFront);
        v("maxShowTerrainBack", maxShowTerrainBack);
        v("listShowTerrain", listShowTerrain);
        v("listCodeTerrain", listCodeTerrain);
        v("numEditSpeed", numEditSpeed);
        v("pointBySpeed", pointBySpeed);
        v("timeChangeSpeed", timeChangeSpeed);
        v("stepSpeedMove", stepSpeedMove);
        v("destanShowMore", destanShowMore);
        v("effectAvatar", effectAvatar);
        v("containEffectAvatar", containEffectAvatar);
    }
    static void Methods(engine::MethodTable<TerrainController>& m);

    // The starting track, rebuilt from the resume values of Modules.
    void ResetTerrain();
    // A race's track: from the start of a normal scene, everything drawn from the race's seed, so both
    // runners get the same pieces in the same places.
    void ResetTerrainRace(uint64_t seed);
    // The start of another scene in place of the whole queue; -1: a random normal scene, or the one a
    // bonus road was entered from.
    void SetNewScene(int indexScene);
    // A random bonus road in place of the queue, scrolled backwards first.
    void SetBonusScene();
    // Lays one piece at the far end; handleSafe spreads the piece's reset over the next frames.
    void AddNewTerrain(bool handleSafe);
    void UpdateSpeedMap();
    void UpdateSpeedBack();
    // (scene, code index of the first piece, z of the first piece, ground height under the runner);
    // zeros during a bonus road.
    engine::Vec4 GetPointRunTerrain();
    // listCodeTerrain = the codes of the queue, ';'-joined.
    void GetListCodeTerrainNow();

    // The controller on the main camera, if any.
    static TerrainController* OnMainCamera();
    int RunCodeTerrain() const { return runCodeTerrain; }
    int RunFront() const { return runFront; }

protected:
    void Awake() override;
    // The track moves in the fixed step, with the obstacles on it, so that every physics step sees the
    // world where it is, however the frames fall.
    void FixedUpdate() override;
    void LateUpdate() override;

private:
    void LayStartingTrack();
    // Tick steps.
    void RunGameOverEffect();
    bool TrackMoves() const;
    float MoveTerrains();
    void RetireTerrain();
    void AddDistanceScore(float distance);
    // The rival panel's mark: the points still missing, and the next mark once it is passed.
    void AdvanceRivalLadder();
    void CreateEffectAvatar(const engine::Sprite& newSprite, const std::string& newName);
    // The next rival's picture into the panel; at most one download starts every 0.2 s.
    void LoadImage(const std::string& url);

    // Laying steps.
    bool TurnRunAround(bool handleSafe);
    int PickVariant(int index);
    int FindFreeVariant(const std::string& code, int index) const;
    void PlaceTerrain(TerrainInformation& piece, bool handleSafe);

    void FindPool();
    void ClearQueue();
    void RestoreQueueSizes();
    void ShowFakeCity(bool show);
    const std::vector<engine::Ref<TerrainInformation>>& ScenePieces() const;
    const std::vector<std::string>& SceneCodes() const;
    int DrawNormalScene(int previous);

    int originMaxShowFront = 4, originMaxShowBack = 4;
    int runFront = 1;
    int runCodeTerrain = 0;
    float pointCodeTerrain = 0;
    engine::Ref<CreatePoolTerrains> poolTerrains;
    float oldSpeedGame = 1;
    int oldIndexScenesNow = -1;
    float pointFirst = 0;
    float distanEffect = 3;
    float speedEffect = 0.25f;
    float oldTimeEffect = 0, oldTimeLoad = 0;
};

}  // namespace trombel
