#pragma once
// The scene's directional light, shining along its object's forward direction, and the ambient light.
#include "engine/core/reflect.h"

namespace engine {

class Light : public Component {
    ENGINE_COMPONENT(Light)
public:
    Color color = Color::White();
    float intensity = 1;
    Color ambient{0.4f, 0.4f, 0.45f, 1};

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("intensity", intensity);
        v("ambient", ambient);
    }
};

}  // namespace engine
