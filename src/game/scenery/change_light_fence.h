#pragma once
// A traffic light's lamp: red and green take turns at random intervals, with one yellow phase after the
// first green when the light has a yellow at all.
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "engine/render/material.h"

namespace engine {
class MeshRenderer;
}

namespace trombel {

class ChangeLightFence : public engine::Component {
    ENGINE_COMPONENT(ChangeLightFence)
public:
    engine::MaterialRef lightRed, lightGreen, lightYellow;
    engine::Vec2 timeChange{5, 10};  // seconds between changes
    bool lightRedNow = true;

    template <class V>
    void Fields(V& v) {
        v("lightRed", lightRed);
        v("lightGreen", lightGreen);
        v("lightYellow", lightYellow);
        v("timeChange", timeChange);
        v("lightRedNow", lightRedNow);
        v("lightYellowNow", lightYellowNow);
    }
    static void Methods(engine::MethodTable<ChangeLightFence>& m);

    void UpdateNewLight();

protected:
    void OnEnable() override;

private:
    void Show(const engine::MaterialRef& light);
    void ScheduleNext();

    bool lightYellowNow = false;
};

}  // namespace trombel
