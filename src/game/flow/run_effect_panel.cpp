/*
 * Drives a curtain through the Animator on its own object: enabling it with startOpen set triggers
 * the opening and schedules the destruction.
 */
#include "game/flow/run_effect_panel.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(RunEffectPanel)

void RunEffectPanel::Methods(engine::MethodTable<RunEffectPanel>& m) {
    m("CallClose", &RunEffectPanel::CallClose);
    m("DestroySelf", &RunEffectPanel::DestroySelf);
}

void RunEffectPanel::OnEnable() {
    if (!startOpen) return;
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
    // Scheduled even without an Animator, so the panel still goes after timeRun, 1.1 seconds by
    // default.
    Invoke("DestroySelf", timeRun);
}

void RunEffectPanel::CallClose() {
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriClose");
}

void RunEffectPanel::DestroySelf() { world().Destroy(&object()); }

}  // namespace trombel
