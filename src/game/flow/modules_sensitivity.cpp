// The sensitivity setting turned into the main page's swipe thresholds.
#include <cmath>

#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"

namespace trombel {
namespace {
constexpr int kNeutralSensitivity = 50;
}  // namespace

// 0 lengthens both thresholds by 10 reference pixels, 100 shortens them by 10, 50 keeps the authored ones.
void Modules::UpdateValueSensitivity() {
    engine::World* world = engine::World::Current();
    PageMainGame* page = world ? world->FindComponent<PageMainGame>() : nullptr;
    if (!page) return;
    // The quotient never ends in .5, so the rounding rule never decides.
    float d = std::nearbyint(2.0f * static_cast<float>(kNeutralSensitivity - valueSensitivity) / 10.0f);
    page->minSwipeDistX = page->originSwipeDistX + d;
    page->minSwipeDistY = page->originSwipeDistY + d;
}

}  // namespace trombel
