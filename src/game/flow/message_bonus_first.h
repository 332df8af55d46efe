#pragma once
// The welcome gift of a fresh profile, shown when its first run ends; closing it ends the run.
#include "engine/core/reflect.h"

namespace trombel {

class MessageBonusFirst : public engine::Component {
    ENGINE_COMPONENT(MessageBonusFirst)
public:
    template <class V>
    void Fields(V&) {}
    static void Methods(engine::MethodTable<MessageBonusFirst>& m);

    void ButtonCloseBox();
};

}  // namespace trombel
