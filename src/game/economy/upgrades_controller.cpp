/*
 * Ties an upgrade code to its stored level, its price and its bar. UpgradeLevel returns a
 * reference into Modules, so a caller can change the level in place, then has to call
 * SaveUpgradeLevel with the same code to store it and LoadDataNow to redraw the row.
 */
#include "game/economy/upgrades_controller.h"

#include <algorithm>

#include "engine/core/object.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(UpgradesController)

void UpgradesController::Methods(engine::MethodTable<UpgradesController>& m) {
    m("LoadDataNow", &UpgradesController::LoadDataNow);
}

int& UpgradeLevel(int codeItem) {
    switch (codeItem) {
        case 0: return Modules::levelUpgradeRocket;
        case 1: return Modules::levelUpgradePower;
        case 2: return Modules::levelUpgradeMagnet;
        case 3: return Modules::levelUpgradeXPoint;
        case 4: return Modules::levelUpgradeCable;
        default: return Modules::levelUpgradeSkis;
    }
}

void SaveUpgradeLevel(int codeItem) {
    // The cases must mirror UpgradeLevel, or one level would be changed and another saved.
    switch (codeItem) {
        case 0: Modules::SaveLevelRocket(); break;
        case 1: Modules::SaveLevelPower(); break;
        case 2: Modules::SaveLevelMagnet(); break;
        case 3: Modules::SaveLevelXPoint(); break;
        case 4: Modules::SaveLevelCable(); break;
        default: Modules::SaveLevelSkis(); break;
    }
}

int UpgradesController::PriceOfLevel(int level) {
    // 250 x 2^(level + 1) passes the cap at level 10; the shift stops there too, before it could overflow.
    int shift = std::clamp(level + 1, 0, 10);
    // Level 0 gives 250 << 1 = 500, level 8 gives 128000, and level 9 reaches the cap exactly.
    return std::min(250 << shift, maxCost);
}

void UpgradesController::OnEnable() {
    if (textNote) textNote->object().SetActive(false);
    LoadDataNow();
}

void UpgradesController::LoadDataNow() {
    int level = UpgradeLevel(codeItem);
    if (textCost) textCost->text = std::to_string(PriceOfLevel(level));
    // The clamp keeps the fill between 0 and 1, and the casts avoid an integer division that would
    // show only empty or full.
    if (progressBox)
        progressBox->fillAmount =
            static_cast<float>(std::clamp(level, 0, Modules::maxLevelItem)) / static_cast<float>(Modules::maxLevelItem);
}

}  // namespace trombel
