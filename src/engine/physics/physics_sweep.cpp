// Fast bodies are swept along their coming motion before a step. A step moves a body by its velocity and
// only then finds what it overlaps, so a runner slammed down at 60 units a second (1.2 in a step) would
// cross a 1-unit road, and a landing at 30 would sink 0.6 into it before being pushed out. A body whose
// sweep meets a solid is let travel to it and no farther; the part of its velocity that drove it into the
// surface is dropped, as the solver would on contact, and the contact itself is found by the next step.
#include <algorithm>

#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Slower motions are left to the solver: they sink less than a box margin.
constexpr float kSweepFrom = 0.05f;
// The swept box is a little thinner than the body, so that what it already touches beside it is no hit.
constexpr float kSweepShrink = 0.02f;
// How far the body is let into the surface it meets, so that the next step finds a contact with it.
constexpr float kSink = 0.005f;

}  // namespace

void PhysicsWorld::SweepFastBodies(float dt, std::vector<Swept>& swept) {
    struct Closest : btCollisionWorld::ConvexResultCallback {
        const Rigidbody* body = nullptr;
        btVector3 motion;
        btVector3 normal;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (!o->hasContactResponse() || BodyOf(o) == body) return false;
            return Physics::LayersCollide(LayerOf(o), body->object().layer);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            btVector3 n = normalInWorldSpace
                              ? r.m_hitNormalLocal
                              : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Only what the motion drives into: a wall beside a falling body is no stop.
            if (n.dot(motion) >= 0 || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            normal = n;
            return r.m_hitFraction;
        }
    };
    for (Rigidbody* b : bodies_) {
        if (b->isKinematic || b->parts_.empty()) continue;
        btRigidBody& r = *b->body_;
        if (!r.isActive()) continue;
        btVector3 gravity = b->useGravity ? r.getGravity() : btVector3(0, 0, 0);
        btVector3 velocity = (r.getLinearVelocity() + gravity * dt) * r.getLinearFactor();
        btVector3 motion = velocity * dt;
        if (motion.length() < kSweepFrom) continue;
        btVector3 low, high;
        b->shape_->getAabb(btTransform::getIdentity(), low, high);
        btVector3 half = ((high - low) * 0.5f - btVector3(kSweepShrink, kSweepShrink, kSweepShrink)).absolute();
        btBoxShape box(half);
        btTransform from = r.getWorldTransform() * btTransform(btQuaternion::getIdentity(), (low + high) * 0.5f);
        btTransform to = from;
        to.setOrigin(from.getOrigin() + motion);
        Closest closest;
        closest.body = b;
        closest.motion = motion;
        dynamics_->convexSweepTest(&box, from, to, closest);
        if (!closest.hasHit()) continue;
        float length = motion.length();
        float fraction = std::min(1.0f, closest.m_closestHitFraction + kSink / length);
        // Gravity is added again by the step.
        r.setLinearVelocity(velocity * fraction - gravity * dt * r.getLinearFactor());
        r.activate(true);
        btVector3 n = closest.normal.normalized();
        swept.push_back({b, FromBt(velocity - n * std::min(0.0f, velocity.dot(n)))});
    }
}

void PhysicsWorld::EndSweeps(const std::vector<Swept>& swept) {
    for (const Swept& s : swept) {
        if (!s.body->body_) continue;
        s.body->body_->setLinearVelocity(ToBt(s.after) * s.body->body_->getLinearFactor());
    }
}

}  // namespace engine
