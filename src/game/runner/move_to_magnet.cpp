/*
 * Carries one coin to the object it follows, counts it on arrival and then takes itself off the
 * coin. Awake detaches the coin from its parent and turns its colliders off; DestroyMe undoes
 * both, so the coin object can be used again.
 */
#include "game/runner/move_to_magnet.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/track/high_items_controller.h"
#include "game/track/item_information.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(MoveToMagnet)

void MoveToMagnet::SetColliders(bool enabled) {
    std::vector<engine::Collider*> colliders;
    object().GetComponents(colliders);
    for (engine::Collider* c : colliders) c->SetEnabled(enabled);
}

void MoveToMagnet::Awake() {
    oldParent = object().Parent();
    object().SetParent(nullptr, true);
    SetColliders(false);
}

void MoveToMagnet::FixedUpdate() {
    if (done) return;
    // With no target left, or once the game is over, the coin is put away without being counted.
    if (!myMagnet || Modules::statusGame == StatusGame::over) return DestroyMe();
    const engine::Vec3 target = myMagnet->transform().Position();
    const engine::Vec3 here = transform().Position();
    const engine::Vec3 gap = target - here;
    const float distance = gap.Length();
    if (distance > radiusEnd) {
        // The step has length speedMove, capped at the distance left so it cannot overshoot: at
        // speed 0.1 and distance 2 the gap is scaled by 0.05.
        transform().SetPosition(here + gap * (std::min(speedMove, distance) / distance));
        return;
    }
    if (HighItemsController* fx = HighItemsController::Instance.get()) fx->PlayEffectEatCoins(here);
    Modules::coinPlayer += 1;
    if (Modules::textCoinPlay) Modules::textCoinPlay->text = std::to_string(Modules::coinPlayer);
    DestroyMe();
}

void MoveToMagnet::DestroyMe() {
    if (done) return;
    // Set first so that the cleanup runs once and FixedUpdate does nothing more.
    done = true;
    object().SetParent(oldParent.get(), true);
    SetColliders(true);
    if (auto* item = object().GetComponent<ItemInformation>()) item->ResetItem();
    object().SetActive(false);
    world().Destroy(this);
}

}  // namespace trombel
