#pragma once
#include "engine/core/math.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;

struct RaycastHit {
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Object* object = nullptr;        // the collider's object
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
};

}  // namespace engine
