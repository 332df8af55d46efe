/*
 * Adds a box size to the common collider and supplies the matching shape; Fields passes the base's
 * values on before its own.
 */
#pragma once
#include "engine/core/reflect.h"
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    Vec3 size = Vec3::One();  // in the object's local space

    template <class V>
    void Fields(V& v) {
        Collider::Fields(v);
        v("size", size);
    }

protected:
    ColliderShape Shape(Vec3 scale) const override;
};

}  // namespace engine
