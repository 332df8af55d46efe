#pragma once
// One stretch of track: its ground and scenery, and the obstacles and pickups placed on it. A pooled piece
// is reused many times; every time it is laid it puts its objects back where they were authored and lets
// each obstacle and pickup decide afresh whether it shows itself or its alternative.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/reflect.h"

namespace trombel {

class TerrainInformation : public engine::Component {
    ENGINE_COMPONENT(TerrainInformation)
public:
    std::string codeTerrain = "A00";
    float lengthTerrain = 5;  // along z; the piece's position is its centre
    std::vector<std::string> listTerrainRan;
    int percentRan = 0;
    bool supportMenu = true;  // may stand first in the track shown behind the menu
    engine::Ref<engine::Object> objectTwoSide;  // decoration left out when effects are reduced
    engine::Ref<engine::Object> containDisplays, containInsteads;
    // Groups of rows: the children of each row are displays (insteads).
    engine::Ref<engine::Object> coinDisplays, coinInsteads;
    // An object with an obstacle or pickup controller is a display; any other lends its children.
    std::vector<engine::Ref<engine::Object>> listObjectChilds;
    int handelPerTime = 10;  // objects reset per frame in a staged reset

    template <class V>
    void Fields(V& v) {
        v("codeTerrain", codeTerrain);
        v("lengthTerrain", lengthTerrain);
        v("listTerrainRan", listTerrainRan);
        v("percentRan", percentRan);
        v("supportMenu", supportMenu);
        v("objectTwoSide", objectTwoSide);
        v("containDisplays", containDisplays);
        v("containInsteads", containInsteads);
        v("coinDisplays", coinDisplays);
        v("coinInsteads", coinInsteads);
        v("listObjectChilds", listObjectChilds);
        v("handelPerTime", handelPerTime);
    }

    // Collects the displays and insteads and records their authored places; once per pooled copy.
    void GetStart();
    // Puts the piece's objects back: at once, or (handleSafe) spread over the next frames.
    void Restart(bool handleSafe);
    bool ResetRunning() const { return startReset; }
    size_t DisplayCount() const { return listDisplays.size(); }
    size_t InsteadCount() const { return listInsteads.size(); }

protected:
    void Update() override;

private:
    void ResetInstead(size_t i);
    void ResetDisplay(size_t i);
    void CollectRows(engine::Object* rows, std::vector<engine::Ref<engine::Object>>& into);

    std::vector<engine::Ref<engine::Object>> listDisplays, listInsteads;
    std::vector<engine::Vec3> listOriginPointDisplays, listOriginPointInsteads;
    bool startReset = false;
    int typeReset = 0;  // 0 insteads, 1 displays
    size_t runReset = 0;
    // The stream this lay's obstacles and pickups draw from, seeded when the piece is laid.
    engine::Random layoutRandom;
};

}  // namespace trombel
