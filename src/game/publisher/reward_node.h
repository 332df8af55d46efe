#pragma once
// The receiver of the publisher layer's reward message: it lives across scene loads and pays the
// callback of the last rewarded video asked for.
#include "engine/core/reflect.h"

namespace trombel {

class RewardNode : public engine::Component {
    ENGINE_COMPONENT(RewardNode)
public:
    template <class V>
    void Fields(V&) {}
    static void Methods(engine::MethodTable<RewardNode>& m) { m("RewardSuccess", &RewardNode::RewardSuccess); }

    void RewardSuccess();

protected:
    void Awake() override;
};

}  // namespace trombel
