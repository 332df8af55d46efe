#pragma once
// How a collider the runner can hit treats a contact: which side counts, what crash a frontal hit causes,
// and whether the hoverboard may ride along it.
#include "engine/core/reflect.h"
#include "game/core/enums.h"

namespace trombel {

class BarrierInformation : public engine::Component {
    ENGINE_COMPONENT(BarrierInformation)
public:
    bool supportSkis = false;
    TypeBarrier typeBarrier = TypeBarrier::normal;
    TypeFalling typeFalling = TypeFalling::back;
    bool isWallLeft = false, isWallRight = false;
    // Its top is ground for the runner's ground probe, and the hoverboard save leaves it standing.
    bool neverDestroy = false;
    // The whole obstacle group; its own object when unset.
    engine::Ref<engine::Object> parentBarrier;

    template <class V>
    void Fields(V& v) {
        v("supportSkis", supportSkis);
        v("typeBarrier", typeBarrier);
        v("typeFalling", typeFalling);
        v("isWallLeft", isWallLeft);
        v("isWallRight", isWallRight);
        v("neverDestroy", neverDestroy);
        v("parentBarrier", parentBarrier);
    }

protected:
    void OnEnable() override {
        if (!parentBarrier) parentBarrier = &object();
    }
};

}  // namespace trombel
