#pragma once
#include "engine/core/reflect.h"
#include "engine/physics/collider.h"

namespace engine {

// height is the whole length, caps included, along direction (0 x, 1 y, 2 z); the scale along that axis
// stretches it and the larger of the other two sizes the radius.
class CapsuleCollider : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("radius", radius);
        v("height", height);
        v("direction", direction);
    }

protected:
    ColliderShape Shape(Vec3 scale) const override;
};

}  // namespace engine
