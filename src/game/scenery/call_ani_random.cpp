/*
 * Runs as a chain of delayed calls: enabling schedules PlayAnimation, which fires the trigger if
 * everything is visible and then schedules itself again after a newly drawn delay.
 */
#include "game/scenery/call_ani_random.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/scenery/scenery_random.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(CallAniRandom)

void CallAniRandom::Methods(engine::MethodTable<CallAniRandom>& m) {
    m("PlayAnimation", &CallAniRandom::PlayAnimation);
}

void CallAniRandom::OnEnable() { ScheduleNext(); }

void CallAniRandom::PlayAnimation() {
    engine::Object* parent = object().Parent();
    const bool home = Modules::containMainGame && Modules::containMainGame->ActiveInHierarchy();
    if (object().ActiveInHierarchy() && (!parent || parent->ActiveInHierarchy()) && home && myAnimator)
        myAnimator->SetTrigger(nameTrigger);
    // Outside the condition, so that a try skipped while the page is hidden still leads to
    // another.
    ScheduleNext();
}

void CallAniRandom::ScheduleNext() { Invoke("PlayAnimation", SceneryRandom().Range(timeRandom.x, timeRandom.y)); }

}  // namespace trombel
