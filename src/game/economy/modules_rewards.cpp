// The payout of a watched video or a finished wait: a few hoverboards or a key.
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/core/modules.h"

namespace trombel {
namespace {
// From the rounded minimum up to, but not including, the rounded maximum.
int DrawBonus(engine::Vec2 range) {
    int low = engine::RoundToInt(range.x), high = engine::RoundToInt(range.y);
    return high > low ? engine::Random::Global().Range(low, high) : low;
}
}  // namespace

void Modules::RewardKeysSkis() {
    if (itemBonusViewAds == "Skis") {
        totalSkis = std::min(totalSkis + DrawBonus(numberSkisBonus), maxHoverboard);
        SaveSkis();
    } else if (itemBonusViewAds == "Key") {
        totalKey += DrawBonus(numberKeyBonus);
        SaveKey();
    }
}

}  // namespace trombel
