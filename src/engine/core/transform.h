#pragma once
// Placement of an object: local position, rotation and scale, and the world matrix they make with the parents'.
#include <cstdint>

#include "engine/core/math.h"

namespace engine {

class Object;

class Transform {
public:
    explicit Transform(Object& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Object& object() const { return owner_; }
    Transform* Parent() const;

    Vec3 LocalPosition() const { return position_; }
    Quat LocalRotation() const { return rotation_; }
    Vec3 LocalScale() const { return scale_; }
    Vec3 LocalEulerAngles() const { return rotation_.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
    void SetLocal(Vec3 position, Quat rotation, Vec3 scale);

    Vec3 Position() const { return LocalToWorld().Translation(); }
    Quat Rotation() const;
    Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
    // Product of the local scales up the hierarchy (exact without rotated, non-uniform parents).
    Vec3 LossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }

    Vec3 Forward() const { return Rotation() * Vec3::Forward(); }
    Vec3 Right() const { return Rotation() * Vec3::Right(); }
    Vec3 Up() const { return Rotation() * Vec3::Up(); }

    void Translate(Vec3 delta) { SetLocalPosition(position_ + delta); }
    // Rotates by Euler degrees about the local axes.
    void Rotate(Vec3 degrees) { SetLocalRotation((rotation_ * Quat::Euler(degrees)).Normalized()); }

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint(p); }
    Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocal().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return Rotation().Inverse() * d; }

    // Grows whenever the world placement may have changed (own or a parent's), so that
    // services such as physics can skip what did not move.
    uint32_t Version() const { return version_; }

    // Called by the hierarchy when the parent changes.
    void ParentChanged() { MarkDirty(); }

private:
    void LocalChanged();
    void MarkDirty();

    Object& owner_;
    Vec3 position_;
    Quat rotation_;
    Vec3 scale_ = Vec3::One();
    mutable Mat4 local_;
    mutable Mat4 world_;
    mutable bool localDirty_ = true;
    mutable bool dirty_ = true;
    uint32_t version_ = 1;
};

}  // namespace engine
