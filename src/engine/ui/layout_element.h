#pragma once
// The size a list layout gives this child; a negative value means "not set" (the child's own size is used).
#include "engine/core/reflect.h"

namespace engine {

class LayoutElement : public Component {
    ENGINE_COMPONENT(LayoutElement)
public:
    float preferredWidth = -1;
    float preferredHeight = -1;
    bool ignoreLayout = false;

    template <class V>
    void Fields(V& v) {
        v("preferredWidth", preferredWidth);
        v("preferredHeight", preferredHeight);
        v("ignoreLayout", ignoreLayout);
    }
};

}  // namespace engine
