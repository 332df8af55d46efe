/*
 * Works in two steps: the first goes through the colliders inside the sphere, resets each obstacle
 * or pickup it accepts and notes its object, and the second hides the noted objects. The save
 * effect shares no state with this and may be called before or after it.
 */
#include "game/track/track_clearing.h"

#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/particle_system.h"
#include "game/core/modules.h"
#include "game/track/barrier_controller.h"
#include "game/track/barrier_information.h"
#include "game/track/item_information.h"

namespace trombel {
namespace {
bool KeptItem(TypeItems type) {
    return type == TypeItems::nextGate || type == TypeItems::startTunner || type == TypeItems::endTunner;
}
}  // namespace

void ClearTrackAround(engine::World& world, engine::Vec3 centre, float radius) {
    std::vector<engine::Ref<engine::Object>> hide;
    for (engine::Collider* c : engine::Physics::OverlapSphere(world, centre, radius)) {
        engine::Object& o = c->object();
        // The collider's object carries only the information; what is reset and hidden is the
        // parent it points to. An obstacle with three such colliders in the sphere is therefore
        // reset three times and listed three times.
        if (auto* info = o.GetComponent<BarrierInformation>(); info && info->parentBarrier && !info->neverDestroy) {
            if (auto* barrier = info->parentBarrier->GetComponent<BarrierController>()) barrier->ResetBarrier();
            hide.emplace_back(info->parentBarrier.get());
        }
        if (auto* item = o.GetComponent<ItemInformation>(); item && !KeptItem(item->typeItem)) {
            item->ResetItem();
            hide.emplace_back(&o);
        }
    }
    // Hidden after the query: hiding takes colliders out of the world the query walks.
    for (auto& o : hide)
        if (o) o->SetActive(false);
}

void PlaySaveEffect(engine::Object* effect, const engine::AudioClipRef& sound) {
    Modules::PlayAudioClipFree(sound, false);
    // Tested after the sound has started, so a save without an effect object is still heard.
    if (!effect) return;
    effect->SetActive(true);
    if (auto* p = effect->GetComponent<engine::ParticleSystem>()) p->Play();
    for (size_t i = 0; i < effect->ChildCount(); ++i)
        if (auto* p = effect->Child(i)->GetComponent<engine::ParticleSystem>()) p->Play();
}

}  // namespace trombel
