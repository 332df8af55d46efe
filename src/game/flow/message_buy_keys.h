#pragma once
// The not-enough-keys dialog: the keys a revive needs and the keys owned, to pay or to give up. What opens
// it is the content's choice; the game runs without it.
#include "engine/core/reflect.h"

namespace trombel {

class MessageBuyKeys : public engine::Component {
    ENGINE_COMPONENT(MessageBuyKeys)
public:
    template <class V>
    void Fields(V&) {}
    static void Methods(engine::MethodTable<MessageBuyKeys>& m);

    void StartShowMessage();
    void ButtonApply();
    void ButtonCancel();
};

}  // namespace trombel
