#pragma once
#include "engine/core/reflect.h"

namespace trombel {

// Shows a board on the character while boards are owned but none is ridden.
class CheckUseSkis : public engine::Component {
    ENGINE_COMPONENT(CheckUseSkis)
public:
    engine::Ref<engine::Object> boneControllSkis, meshShowSkis;

    template <class V>
    void Fields(V& v) {
        v("boneControllSkis", boneControllSkis);
        v("meshShowSkis", meshShowSkis);
    }

protected:
    void FixedUpdate() override;
};

}  // namespace trombel
