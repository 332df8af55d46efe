/*
 * Holds the layer collision matrix that all worlds share, and passes ray and sphere queries on to
 * the given world's PhysicsWorld. A world without that system answers as if nothing were hit.
 */
#include "engine/physics/physics.h"

#include <array>
#include <cstdint>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// Bit b of row a: layers a and b collide.
std::array<uint32_t, Layers::kCount>& Matrix() {
    // Built on first use, with all bits set, so it is ready whenever the first caller comes.
    static std::array<uint32_t, Layers::kCount> rows = [] {
        std::array<uint32_t, Layers::kCount> r;
        r.fill(Layers::kAll);
        return r;
    }();
    return rows;
}

bool InRange(int layer) { return layer >= 0 && layer < Layers::kCount; }

}  // namespace

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) return;
    auto& m = Matrix();
    if (ignore) {
        // Both rows are written, so the order of the layers in a lookup does not matter: ignoring
        // 2 and 5 clears bit 5 of row 2 and bit 2 of row 5.
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
}

void Physics::IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
    IgnoreLayerCollision(Layers::NameToLayer(a), Layers::NameToLayer(b), ignore);
}

bool Physics::LayersCollide(int a, int b) {
    // A layer outside the range collides with everything, since IgnoreLayerCollision stores
    // nothing for it.
    if (!InRange(a) || !InRange(b)) return true;
    return (Matrix()[a] >> b) & 1u;
}

void Physics::ResetCollisionMatrix() { Matrix().fill(Layers::kAll); }

std::optional<RaycastHit> Physics::Raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance,
                                           unsigned layerMask, bool hitTriggers) {
    PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
    if (!physics) return std::nullopt;
    return physics->Raycast(origin, direction, maxDistance, layerMask, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(World& world, Vec3 centre, float radius, unsigned layerMask,
                                              bool hitTriggers) {
    PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
    if (!physics) return {};
    return physics->OverlapSphere(centre, radius, layerMask, hitTriggers);
}

}  // namespace engine
