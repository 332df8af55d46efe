/*
 * Ties a collider to the physics world while it is enabled and answers bounds and distance queries
 * from its shape. Both queries take the shape from WorldShape and place it with the transform's
 * rotation and center, without asking the physics engine.
 */
#include "engine/physics/collider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

Vec3 Abs(Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

float AxisOf(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vec3 UnitAxis(int axis) { return axis == 0 ? Vec3::Right() : axis == 1 ? Vec3::Up() : Vec3::Forward(); }

}  // namespace

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::OnEnable() { world().GetOrAddSystem<PhysicsWorld>().AddCollider(*this); }

void Collider::OnDisable() {
    if (physics_) physics_->RemoveCollider(*this);
}

Vec3 Collider::AbsScale() const { return Abs(transform().LossyScale()); }

Vec3 Collider::WorldCenter() const { return transform().TransformPoint(center); }

Quat Collider::WorldRotation() const { return transform().Rotation(); }

engine::Bounds Collider::Bounds() const {
    ColliderShape s = WorldShape();
    Quat q = WorldRotation();
    Vec3 extents;
    switch (s.kind) {
        case ColliderShape::Kind::box: {
            Vec3 x = Abs(q * Vec3::Right()), y = Abs(q * Vec3::Up()), z = Abs(q * Vec3::Forward());
            // Each rotated axis adds its reach along the world axes: half extents of 1 turned 45
            // degrees about z reach about 1.41 on x and y.
            extents = x * s.halfExtents.x + y * s.halfExtents.y + z * s.halfExtents.z;
            break;
        }
        case ColliderShape::Kind::sphere: extents = {s.radius, s.radius, s.radius}; break;
        case ColliderShape::Kind::capsule:
            // A capsule is a segment with a radius around it; only the segment's reach depends on
            // the rotation.
            extents = Abs(q * UnitAxis(s.axis)) * s.halfHeight + Vec3{s.radius, s.radius, s.radius};
            break;
    }
    return {WorldCenter(), extents * 2.0f};
}

float Collider::Distance(Vec3 point) const {
    ColliderShape s = WorldShape();
    // Moving the point into the collider's frame lets the cases below ignore rotation.
    Vec3 local = WorldRotation().Inverse() * (point - WorldCenter());
    switch (s.kind) {
        case ColliderShape::Kind::box: {
            Vec3 a = Abs(local) - s.halfExtents;
            // Axes on which the point lies within the box count as 0, so inside gives 0. Half
            // extents of 1 and a point at (4, 5, 0) give (3, 4, 0), a distance of 5.
            return Vec3{std::max(a.x, 0.0f), std::max(a.y, 0.0f), std::max(a.z, 0.0f)}.Length();
        }
        case ColliderShape::Kind::sphere: return std::max(local.Length() - s.radius, 0.0f);
        case ColliderShape::Kind::capsule: {
            // Finds the nearest point on the capsule's inner segment; the radius is then taken off
            // as for a sphere.
            float along = Clamp(AxisOf(local, s.axis), -s.halfHeight, s.halfHeight);
            return std::max((local - UnitAxis(s.axis) * along).Length() - s.radius, 0.0f);
        }
    }
    return 0;
}

}  // namespace engine
