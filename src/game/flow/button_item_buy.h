#pragma once
// A boost button of the play screen. Only its kind for now; the click and the counts come with the pause
// and boost panels.
#include <string>

#include "engine/core/reflect.h"

namespace trombel {

class ButtonItemBuy : public engine::Component {
    ENGINE_COMPONENT(ButtonItemBuy)
public:
    // "headStart" or "scoreBooster".
    std::string codeItem;

    template <class V>
    void Fields(V& v) {
        v("codeItem", codeItem);
    }
};

}  // namespace trombel
