#pragma once
#include "engine/core/reflect.h"

namespace trombel {

// Adds a copy of a template below its object when activated.
class AddChangeMesh : public engine::Component {
    ENGINE_COMPONENT(AddChangeMesh)
public:
    engine::Ref<engine::Object> objectCheck;

    template <class V>
    void Fields(V& v) {
        v("objectCheck", objectCheck);
    }

protected:
    void Awake() override;
};

}  // namespace trombel
