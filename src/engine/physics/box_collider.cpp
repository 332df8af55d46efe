/*
 * Builds a box shape from half the absolute size times the scale: a size of -2 at scale 3 gives 3.
 */
#include "engine/physics/box_collider.h"

#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider)

ColliderShape BoxCollider::Shape(Vec3 scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::box;
    s.halfExtents = Vec3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)} * 0.5f;
    s.halfExtents = engine::Scale(s.halfExtents, scale);
    return s;
}

}  // namespace engine
