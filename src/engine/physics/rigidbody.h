#pragma once
// A physics body on an object: dynamic (moved by Bullet, written back to the transform after each step)
// or kinematic (moved by its transform). Its shape is made of the solid colliders on its object and below
// it (down to the next body). Moving its transform by hand teleports it and wakes it.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"

class btRigidBody;
class btCompoundShape;

namespace engine {

class Collider;
class PhysicsWorld;

enum class ForceMode { force, impulse, velocityChange, acceleration };

class Rigidbody : public Component {
    ENGINE_COMPONENT(Rigidbody)
public:
    Rigidbody();
    ~Rigidbody() override;

    // Bits of constraints.
    static constexpr unsigned kFreezePositionX = 2, kFreezePositionY = 4, kFreezePositionZ = 8;
    static constexpr unsigned kFreezeRotationX = 16, kFreezeRotationY = 32, kFreezeRotationZ = 64;
    static constexpr unsigned kFreezePosition = 14, kFreezeRotation = 112;

    float mass = 1;
    bool isKinematic = false;
    bool useGravity = true;
    // A dynamic body's transform shows it between its last two steps, as far as game time has run past
    // the last one, so that a fall at 50 steps a second is smooth in 60 frames; the body itself stays
    // where it was stepped, and a move of the transform by hand moves it by as much.
    bool interpolate = false;
    unsigned constraints = 0;
    // Read after a step; a write is taken by the next step (and wakes the body).
    Vec3 velocity;
    Vec3 angularVelocity;  // radians per second

    template <class V>
    void Fields(V& v) {
        v("mass", mass);
        v("isKinematic", isKinematic);
        v("useGravity", useGravity);
        v("interpolate", interpolate);
        v("constraints", constraints);
        v("velocity", velocity);
        v("angularVelocity", angularVelocity);
    }

    // force and acceleration act over the next step; impulse and velocityChange change velocity at once.
    void AddForce(Vec3 value, ForceMode mode = ForceMode::force);
    // A sleeping body stays where it is (its velocity is dropped) until woken by a touch, a velocity, a
    // force or a move of its transform.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    struct Applied {
        float mass = -1;
        bool isKinematic = false;
        bool useGravity = false;
        unsigned constraints = ~0u;
        bool operator==(const Applied&) const = default;
    };

    PhysicsWorld* physics_ = nullptr;
    int slot_ = -1;
    uint32_t version_ = 0;
    bool partsDirty_ = true;
    Applied applied_;
    Vec3 pushedVelocity_, pushedAngular_;  // what Bullet had when the fields were last synced
    // Interpolation: positions before and after the last step, and the position shown between.
    Vec3 steppedFrom_, steppedTo_, shown_;
    bool shownBetween_ = false;
    std::vector<Collider*> parts_;
    std::unique_ptr<btCompoundShape> shape_;
    std::unique_ptr<btRigidBody> body_;
};

}  // namespace engine
