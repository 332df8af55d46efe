#pragma once
// The runner's blob shadow, laid on whatever is below it by a ray straight down, so that it sits on train
// roofs and drops away over gaps; hidden during the bonus road's transitions.
#include "engine/core/reflect.h"
#include "engine/render/layer_mask.h"

namespace trombel {

class ShadowFixed : public engine::Component {
    ENGINE_COMPONENT(ShadowFixed)
public:
    engine::Ref<engine::Object> fakeShadow;
    // Where the ray starts; the object itself when not set.
    engine::Ref<engine::Object> pointRaycast;
    engine::LayerMask colliderAllow;

    template <class V>
    void Fields(V& v) {
        v("fakeShadow", fakeShadow);
        v("pointRaycast", pointRaycast);
        v("colliderAllow", colliderAllow);
    }
    static void Methods(engine::MethodTable<ShadowFixed>& m);

    void RemoveShadow();
    void SetActiveShadow(bool value);
    engine::Object* Shadow() const { return shadow.get(); }

protected:
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Hide();

    engine::Ref<engine::Object> shadow;
};

}  // namespace trombel
