#pragma once
#include "engine/core/reflect.h"
#include "engine/physics/collider.h"

namespace engine {

// Stays round under a non-uniform scale: the largest axis of the scale sizes it.
class SphereCollider : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("radius", radius);
    }

protected:
    ColliderShape Shape(Vec3 scale) const override;
};

}  // namespace engine
