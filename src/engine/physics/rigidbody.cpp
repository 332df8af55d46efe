/*
 * Enrols the body with the world's physics system while it is enabled, and passes pushes, sleep
 * and waking on to its Bullet body. The speed lives in the public field and in Bullet, with a
 * pushed copy of what Bullet last had, so a change made here updates all three.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Rigidbody)

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { world().GetOrAddSystem<PhysicsWorld>().AddBody(*this); }

void Rigidbody::OnDisable() {
    if (physics_) physics_->RemoveBody(*this);
}

void Rigidbody::AddForce(Vec3 value, ForceMode mode) {
    // A mass of zero or less counts as 1, so the division stays finite; an impulse of 6 on mass 2
    // adds 3.
    float m = mass > 0 ? mass : 1;
    switch (mode) {
        case ForceMode::velocityChange: velocity += value; break;
        case ForceMode::impulse: velocity += value / m; break;
        case ForceMode::force:
        case ForceMode::acceleration:
            if (!body_ || isKinematic) return;
            body_->applyCentralForce(btVector3(value.x, value.y, value.z) * (mode == ForceMode::force ? 1 : m));
            body_->activate(true);
            return;
    }
    if (!body_ || isKinematic) return;
    // At once, so that the new speed is read back before the next step.
    body_->setLinearVelocity(btVector3(velocity.x, velocity.y, velocity.z));
    pushedVelocity_ = velocity;
    body_->activate(true);
}

void Rigidbody::Sleep() {
    if (!body_) return;
    // The pushed copies are cleared with the fields, so the zeroes do not pass for a new write,
    // which would wake the body.
    velocity = angularVelocity = pushedVelocity_ = pushedAngular_ = Vec3::Zero();
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->forceActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (body_) body_->activate(true);
}

bool Rigidbody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

}  // namespace engine
