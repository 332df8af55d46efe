#pragma once
// A prize of the mystery box: its kind, the index of its name and description, and its amount range.
#include "engine/core/reflect.h"

namespace trombel {

class ItemBonusInformation : public engine::Component {
    ENGINE_COMPONENT(ItemBonusInformation)

public:
    // A reward kind: 0 coins, 1 keys, 2 hoverboards, 3 head starts, 4 score boosters.
    int codeItem = 0;
    int indexInfo = 0;
    // The smallest and the largest amount, both possible.
    engine::Vec2 valueItem{1, 1};

    template <class V>
    void Fields(V& v) {
        v("codeItem", codeItem);
        v("indexInfo", indexInfo);
        v("valueItem", valueItem);
    }
};

}  // namespace trombel
