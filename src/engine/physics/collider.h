#pragma once
// The base of the box, sphere and capsule colliders. A collider with no body on its object or above it is
// static, yet follows its transform every step (track pieces move every frame). A solid collider on a
// body's object or below it becomes part of that body; a trigger stays a collider of its own that follows
// the body. The component's own enabled flag, and its object's activation, put it in or out of the world.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/bounds.h"
#include "engine/physics/collider_shape.h"

class btCollisionObject;
class btCollisionShape;

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    Vec3 center;  // in the object's local space
    bool isTrigger = false;

    template <class V>
    void Fields(V& v) {
        v("center", center);
        v("isTrigger", isTrigger);
    }

    // World axis-aligned box around the shape, from the current transform.
    engine::Bounds Bounds() const;
    // The body this collider moves with, if any (on its object or an ancestor).
    Rigidbody* AttachedRigidbody() const { return body_; }
    // True while the collider is part of the physics world.
    bool InWorld() const { return physics_ != nullptr; }

    Vec3 WorldCenter() const;
    Quat WorldRotation() const;
    ColliderShape WorldShape() const { return Shape(AbsScale()); }
    // Distance from a world point to the shape; 0 inside it.
    float Distance(Vec3 point) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // The shape for the given world scale (absolute values).
    virtual ColliderShape Shape(Vec3 scale) const = 0;

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    Vec3 AbsScale() const;
    // What the world copy was built from, to notice edits of the fields.
    struct Built {
        Vec3 center;
        ColliderShape shape;
        bool isTrigger = false;
        int layer = 0;
    };

    PhysicsWorld* physics_ = nullptr;
    Rigidbody* body_ = nullptr;
    uint64_t id_ = 0;  // new at each registration, so that events queued before a re-registration are dropped
    int slot_ = -1;    // index in the world's list of free colliders or in the body's list of parts
    uint32_t version_ = 0;
    bool awake_ = false;  // moved lately: active in Bullet until step awakeUntil_
    uint64_t awakeUntil_ = 0;
    Built built_;
    Vec3 builtScale_;
    Vec3 partPosition_;  // a body's part: placement relative to the body
    Quat partRotation_;
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // a free collider's own object; null for a body's part
};

}  // namespace engine
