#pragma once
// Clips the drawing and the pointer hits of everything below this object to its rectangle (scroll viewports).
#include "engine/core/reflect.h"

namespace engine {

class RectMask2D : public Component {
    ENGINE_COMPONENT(RectMask2D)
public:
    template <class V>
    void Fields(V&) {}
};

}  // namespace engine
