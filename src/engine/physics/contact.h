#pragma once
// What a contact event tells each of the two objects.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider;
class Object;

struct ContactPoint {
    Vec3 point;   // world, midway between the two surfaces
    Vec3 normal;  // world, from the other collider toward this one
    float separation = 0;  // negative while the shapes overlap
};

struct Contact {
    Collider* other = nullptr;
    Collider* self = nullptr;
    // The other collider's own object (not its body's, when the collider sits on a child of the body).
    Object* otherObject = nullptr;
    // Empty on contact end.
    std::vector<ContactPoint> points;
};

}  // namespace engine
