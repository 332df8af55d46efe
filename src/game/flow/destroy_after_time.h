#pragma once
// Removes its object a while after it was shown. A hidden page cancels the delayed call, so an effect
// that was hidden before its time goes as soon as it is shown again rather than showing stale.
#include "engine/core/reflect.h"

namespace trombel {

class DestroyAfterTime : public engine::Component {
    ENGINE_COMPONENT(DestroyAfterTime)
public:
    static void Methods(engine::MethodTable<DestroyAfterTime>& m);

    void DestroyAfter(float seconds);
    void DestroySelf();

protected:
    void OnEnable() override;

private:
    bool armed = false;
};

}  // namespace trombel
