#pragma once
// A collider's shape in world units: its fields with its object's world scale applied.
#include "engine/core/math.h"

namespace engine {

struct ColliderShape {
    enum class Kind { box, sphere, capsule };
    Kind kind = Kind::box;
    Vec3 halfExtents;      // box
    float radius = 0;      // sphere, capsule
    float halfHeight = 0;  // capsule: half of the straight part between the two caps
    int axis = 1;          // capsule: 0 x, 1 y, 2 z
    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
