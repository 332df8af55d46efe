/*
 * Builds a capsule shape, splitting the scale into a part along its axis and the larger part
 * across it.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(CapsuleCollider)

ColliderShape CapsuleCollider::Shape(Vec3 scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::capsule;
    s.axis = Clamp(direction, 0, 2);
    float along = s.axis == 0 ? scale.x : s.axis == 1 ? scale.y : scale.z;
    float across = s.axis == 0 ? std::max(scale.y, scale.z) : s.axis == 1 ? std::max(scale.x, scale.z)
                                                                           : std::max(scale.x, scale.y);
    s.radius = std::fabs(radius) * across;
    // Radius 0.5 and height 2 at scale 1 leave 0.5; a height of 1 or less leaves 0, a sphere.
    s.halfHeight = std::max(std::fabs(height) * along * 0.5f - s.radius, 0.0f);
    return s;
}

}  // namespace engine
