#pragma once
// One resume count (3, 2, 1). Its animation calls UpdateValueCount once per step; below 1 the game
// clock runs again and the countdown panel goes away.
#include "engine/core/reflect.h"

namespace trombel {

class UpdateCountTime : public engine::Component {
    ENGINE_COMPONENT(UpdateCountTime)
public:
    // The countdown panel to hide at the end.
    engine::Ref<engine::Object> parentMe;
    // The number shown.
    int timeBegin = 3;

    template <class V>
    void Fields(V& v) {
        v("parentMe", parentMe);
        v("timeBegin", timeBegin);
    }
    static void Methods(engine::MethodTable<UpdateCountTime>& m);

    void UpdateValueCount();

protected:
    void Start() override;

private:
    void ShowValue();
    bool finished = false;
};

}  // namespace trombel
