#pragma once
// A full-screen curtain: one that starts open plays its opening and goes; CallClose plays its closing.
#include "engine/core/reflect.h"

namespace trombel {

class RunEffectPanel : public engine::Component {
    ENGINE_COMPONENT(RunEffectPanel)
public:
    bool startOpen = true;
    float timeRun = 1.1f;

    template <class V>
    void Fields(V& v) {
        v("startOpen", startOpen);
        v("timeRun", timeRun);
    }
    static void Methods(engine::MethodTable<RunEffectPanel>& m);

    void CallClose();
    void DestroySelf();

protected:
    void OnEnable() override;
};

}  // namespace trombel
