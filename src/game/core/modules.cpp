#include "game/core/modules.h"

#include <cmath>

#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace trombel {
namespace {
constexpr float kDefaultFixedStep = 0.02f;
}  // namespace

void Modules::ResetGame() {
    statusGame = StatusGame::menu;
    startBonusRoad = false;
    speedGame = 0.78f;
    speedAddMoreUse = 1;
    coinPlayer = 0;
    scorePlayer = 0;
    xPointPlayer = 1;
    numberXpoint = 1;
    useSkis = usePower = useMagnet = useRocket = useJumper = useXPoint = useCable = useBonus = false;
    allowUseHoverbike = true;
    distanceEnemy = 1;
    timeSaveMe = 0;
    totalMysteryBox = 0;
    pitchCoin = 0.95f;
    oldTime = 0;
    showScorePlay = false;
    runGameOverEffect = false;
    getPointFirst = false;
    startViewOnline = false;
}

engine::Vec2 Modules::GetTimeItemUse(TypeItems codeItem) {
    engine::Vec2 range = timeUseSkis;
    int level = levelUpgradeSkis;
    switch (codeItem) {
        case TypeItems::sneaker: range = timeUsePower, level = levelUpgradePower; break;
        case TypeItems::magnet: range = timeUseMagnet, level = levelUpgradeMagnet; break;
        case TypeItems::jetpack: range = timeUseRocket, level = levelUpgradeRocket; break;
        case TypeItems::xpoint: range = timeUseXPoint, level = levelUpgradeXPoint; break;
        case TypeItems::hoverbike: range = timeUseCable, level = levelUpgradeCable; break;
        default: break;
    }
    float added = timeAddPerLevel * static_cast<float>(level);
    return {range.x + added, range.y + added};
}

int Modules::SecondsToTimePerFrame(float seconds) {
    engine::World* world = engine::World::Current();
    double step = world ? world->time().fixedDeltaTime : kDefaultFixedStep;
    // The step is a float (0.02 is a hair below 0.02): without the tolerance 3 s would cover 151 steps.
    return static_cast<int>(std::ceil(static_cast<double>(seconds) / step - 1e-4));
}

int Modules::IntParseFast(std::string_view value) {
    // Unsigned so that long or odd texts wrap around like 32-bit integers instead of overflowing.
    uint32_t result = 0;
    for (char c : value) result = result * 10u + static_cast<uint32_t>(c - '0');
    return static_cast<int32_t>(result);
}

engine::Object* Modules::GetChildObject(engine::Object* obj, std::string_view name) {
    if (!obj) return nullptr;
    return obj->FindDeep(name);
}

void Modules::SetLayer(engine::Object* parent, std::string_view layerName, bool includeChildren) {
    if (!parent) return;
    int layer = engine::Layers::NameToLayer(layerName);
    if (layer < 0) {
        engine::log::Warning(engine::Cat("no layer named ", layerName));
        return;
    }
    parent->layer = layer;
    if (!includeChildren) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) SetLayer(parent->Child(i), layerName, true);
}

}  // namespace trombel
