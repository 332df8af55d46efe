#pragma once
// Shows the pooled track pieces together with the game's main container, and hides them with it.
#include "engine/core/reflect.h"

namespace trombel {

class CheckActiveMain : public engine::Component {
    ENGINE_COMPONENT(CheckActiveMain)
public:
    template <class V>
    void Fields(V&) {}

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace trombel
