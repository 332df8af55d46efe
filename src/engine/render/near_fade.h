#pragma once
// Marks everything drawn below its object as fading near the camera (Material::fadeNear): each material
// is swapped for a shared twin that fades, so copies of one template still draw with one material.
#include "engine/core/reflect.h"

namespace engine {

class NearFade : public Component {
    ENGINE_COMPONENT(NearFade)
public:
    template <class V>
    void Fields(V&) {}

    void Awake() override;
};

}  // namespace engine
