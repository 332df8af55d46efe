#pragma once
// Hides its own object when an animation event asks (the end of a one-shot effect).
#include "engine/core/reflect.h"

namespace trombel {

class DisableMe : public engine::Component {
    ENGINE_COMPONENT(DisableMe)
public:
    static void Methods(engine::MethodTable<DisableMe>& m);
    void DisableObjects();
};

}  // namespace trombel
