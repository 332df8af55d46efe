#pragma once
// Physics for game code: the collision matrix of the layers, and the queries of a world's physics
// without a PhysicsWorld in hand.
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/math.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider;
class World;

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr Vec3 kEarthGravity{0, -9.81f, 0};

    // The collision matrix: every pair of layers collides unless told otherwise. It is shared by every
    // world; a change applies to pairs that meet after it.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static void IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore = true);
    static bool LayersCollide(int a, int b);
    // Every pair colliding again (tests).
    static void ResetCollisionMatrix();

    // The nearest hit along the ray; triggers only when hitTriggers.
    static std::optional<RaycastHit> Raycast(World& world, Vec3 origin, Vec3 direction,
                                             float maxDistance = kInfinity, unsigned layerMask = Layers::kAll,
                                             bool hitTriggers = false);
    // Every collider whose shape lies within radius of centre, triggers included unless told otherwise.
    static std::vector<Collider*> OverlapSphere(World& world, Vec3 centre, float radius,
                                                unsigned layerMask = Layers::kAll, bool hitTriggers = true);
};

}  // namespace engine
