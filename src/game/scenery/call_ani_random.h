#pragma once
// A home-page decoration that plays its animation now and then, only while the home page shows.
#include <string>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace engine {
class Animator;
}

namespace trombel {

class CallAniRandom : public engine::Component {
    ENGINE_COMPONENT(CallAniRandom)
public:
    engine::Ref<engine::Animator> myAnimator;
    std::string nameTrigger = "TriPlay";
    engine::Vec2 timeRandom{1, 5};  // seconds between tries

    template <class V>
    void Fields(V& v) {
        v("myAnimator", myAnimator);
        v("nameTrigger", nameTrigger);
        v("timeRandom", timeRandom);
    }
    static void Methods(engine::MethodTable<CallAniRandom>& m);

    void PlayAnimation();

protected:
    void OnEnable() override;

private:
    void ScheduleNext();
};

}  // namespace trombel
