/*
 * Periodically looks for coins around its object and starts their pull by adding a MoveToMagnet to
 * each one selected. FixedUpdate limits the scan rate, gives way to stronger power-ups, then
 * filters the overlapping colliders. The component added to a coin also marks it as taken, so
 * later scans and other scanners pass it by.
 */
#include "game/runner/magnet_controller.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/core/modules.h"
#include "game/runner/move_to_magnet.h"
#include "game/track/item_information.h"

namespace trombel {
namespace {

constexpr double kScanEvery = 0.1;
constexpr float kSameLane = 0.5f;

// Accepts a coin that is not yet being pulled and whose first child is active; the child count is
// checked first because an item may have none.
bool Collectable(const engine::Object& o) {
    auto* item = o.GetComponent<ItemInformation>();
    if (!item || item->typeItem != TypeItems::coin || o.GetComponent<MoveToMagnet>()) return false;
    return o.ChildCount() > 0 && o.Child(0)->ActiveSelf();
}

}  // namespace

ENGINE_REGISTER_COMPONENT(MagnetController)

bool MagnetController::Overruled() const {
    // The magnet outranks the sneaker, and both outrank the hoverboard, so the weaker scanner
    // stays idle meanwhile.
    if (typeMagnet == TypeMagnet::sneaker) return Modules::useMagnet;
    if (typeMagnet == TypeMagnet::hoverboard) return Modules::useMagnet || Modules::usePower;
    return false;
}

bool MagnetController::PassedUnderRunner(const engine::Object& coin) const {
    engine::Object* hero = Modules::mainCharacter.get();
    if (!hero) return false;
    const engine::Vec3 h = hero->transform().Position(), c = coin.transform().Position();
    // The runner must be above and ahead of the coin. With the runner at x 2, a coin at 2.4 counts
    // as the same lane and one at 2.6 does not.
    return std::fabs(h.x - c.x) <= kSameLane && h.y > c.y && h.z > c.z;
}

void MagnetController::FixedUpdate() {
    const double now = world().time().time;
    if (now - oldTime < kScanEvery) return;
    oldTime = now;
    if (Overruled()) return;
    for (engine::Collider* collider : engine::Physics::OverlapSphere(world(), transform().Position(), radiusMagnet)) {
        engine::Object& coin = collider->object();
        if (!Collectable(coin)) continue;
        if (typeMagnet == TypeMagnet::magnet) SetupCoins(coin, &object());
        else if (PassedUnderRunner(coin)) SetupCoins(coin, Modules::mainCharacter.get());
    }
}

void MagnetController::SetupCoins(engine::Object& coin, engine::Object* objectFollow) {
    // Checked again because this method is public and can be called without the scan's filter.
    if (coin.GetComponent<MoveToMagnet>()) return;
    auto* pull = coin.AddComponent<MoveToMagnet>();
    pull->myMagnet = objectFollow;
    pull->speedMove = speedMove;
    pull->radiusEnd = radiusEnd;
}

}  // namespace trombel
