/*
 * Gives the sphere its physics shape: a radius of -0.5 at scale (1, 2, 1) becomes 1.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ENGINE_REGISTER_COMPONENT(SphereCollider)

ColliderShape SphereCollider::Shape(Vec3 scale) const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::sphere;
    s.radius = std::fabs(radius) * std::max({scale.x, scale.y, scale.z});
    return s;
}

}  // namespace engine
