// Until the timer panels of the play screen arrive, the runner times its power-ups itself, as those panels
// will: a drawn duration in physics steps, restarted by a second pickup, paused during flights for the
// items that wait for the ground. The panels replace SetPanelShowItem and RemoveProgress.
#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {

bool RunsDuringFlight(TypeItems item) { return item == TypeItems::jetpack || item == TypeItems::hoverbike; }

bool Flying() { return Modules::useJumper || Modules::useRocket || Modules::useCable; }

int DrawSteps(TypeItems item) {
    const engine::Vec2 range = Modules::GetTimeItemUse(item);
    const float seconds = std::nearbyint(engine::Random::Global().Range(range.x, range.y));
    return Modules::SecondsToTimePerFrame(seconds);
}

}  // namespace

void HeroController::SetPanelShowItem(TypeItems codeItem, int iconIndex) {
    const int steps = DrawSteps(codeItem);
    for (ItemCountdown& c : itemCountdowns)
        if (c.item == codeItem) {
            c.stepsLeft = steps;
            return;
        }
    itemCountdowns.push_back({codeItem, iconIndex, steps});
}

void HeroController::RemoveProgress(TypeItems codeItem) {
    auto it = std::find_if(itemCountdowns.begin(), itemCountdowns.end(),
                           [codeItem](const ItemCountdown& c) { return c.item == codeItem; });
    if (it == itemCountdowns.end()) return;
    itemCountdowns.erase(it);
    EndCountdown(codeItem);
}

void HeroController::FixedUpdate() {
    if (onlyShowMenu > 0) return;
    RunItemCountdowns();
}

void HeroController::RunItemCountdowns() {
    std::vector<TypeItems> ended;
    for (ItemCountdown& c : itemCountdowns) {
        const bool runs = RunsDuringFlight(c.item) || (Modules::statusGame == StatusGame::play && !Flying());
        if (runs && --c.stepsLeft <= 0) ended.push_back(c.item);
    }
    for (TypeItems item : ended) {
        RemoveProgress(item);
        // The panels leave a flight's end to the top of the rise, which notices its panel gone; until
        // that exists the flight ends here when its own time is up.
        if (item == TypeItems::jetpack && Modules::useRocket) RemoveRocketItem(true);
        if (item == TypeItems::hoverbike && Modules::useCable) RemoveCableItem(true);
    }
}

void HeroController::EndCountdown(TypeItems codeItem) {
    switch (codeItem) {
        case TypeItems::sneaker: return RemovePowerItem();
        case TypeItems::magnet: return RemoveMagnetItem(true);
        case TypeItems::xpoint: return RemoveXPointItem();
        case TypeItems::hoverboard: return RemoveSkisItem(true);
        default: return;
    }
}

}  // namespace trombel
