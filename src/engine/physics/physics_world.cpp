/*
 * Runs Bullet for one world and keeps it in step with transforms and component fields. A step
 * syncs edits into Bullet, sweeps fast bodies, simulates, writes results back, then finds touching
 * pairs and delivers events. Between steps, interpolated bodies are shown part of the way along
 * their last move. Triggers and colliders without a body are kinematic objects of their own in
 * free_; solid colliders under a body are children of its compound shape. Edits are noticed by
 * comparing versions and recorded values, so code here that moves a transform must record its new
 * version.
 */
#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {

// Bullet takes mass 0 to mean a static object, so a dynamic body is held above it.
constexpr float kMinMass = 1e-3f;
constexpr float kMinSize = 1e-4f;
// Bullet's default margin, made smaller for thin boxes (a margin larger than half the box turns it inside out).
constexpr float kBoxMargin = 0.04f;
// Part placements closer than this to the last one are left alone.
constexpr float kPartEpsilon = 1e-5f;
// Farther than a free collider moves in one step: the track at its top speed in a flight runs about 2.2.
constexpr float kTeleport = 6.0f;

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s) {
    switch (s.kind) {
        case ColliderShape::Kind::box: {
            Vec3 h{std::max(s.halfExtents.x, kMinSize), std::max(s.halfExtents.y, kMinSize),
                   std::max(s.halfExtents.z, kMinSize)};
            auto box = std::make_unique<btBoxShape>(ToBt(h));
            // At most a quarter of the smallest half extent: a half extent of 0.1 gives a margin
            // of 0.025, while a box with 0.5 on all sides keeps 0.04.
            box->setMargin(std::min(kBoxMargin, 0.25f * std::min({h.x, h.y, h.z})));
            return box;
        }
        case ColliderShape::Kind::sphere: return std::make_unique<btSphereShape>(std::max(s.radius, kMinSize));
        case ColliderShape::Kind::capsule: {
            // Bullet's capsule height is the distance between the centres of the caps, so a
            // halfHeight of 0.5 becomes 1 and the caps add a radius at each end.
            float r = std::max(s.radius, kMinSize), h = 2 * s.halfHeight;
            if (s.axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (s.axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return nullptr;
}

bool Near(Vec3 a, Vec3 b) { return (a - b).LengthSquared() <= kPartEpsilon * kPartEpsilon; }
bool Near(Quat a, Quat b) {
    return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) + std::fabs(a.z - b.z) + std::fabs(a.w - b.w) <= kPartEpsilon;
}

btTransform BodyPose(const Transform& t) { return ToBt(t.Rotation(), t.Position()); }

// Reads the version, then cleans the world matrix, so that the next move of a parent bumps it again.
uint32_t Seen(Transform& t) {
    uint32_t v = t.Version();
    (void)t.LocalToWorld();
    return v;
}

}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : world_(world) {
    struct PairFilter : btOverlapFilterCallback {
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
            auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
            Rigidbody* ra = BodyOf(a);
            // For two free colliders without a body both sides are null and thus equal. The same
            // test keeps a body's triggers from meeting the body itself.
            Rigidbody* rb = BodyOf(b);
            // Free colliders never meet: hundreds of moving track colliders would pair up otherwise.
            if (ra == rb) return false;
            return Physics::LayersCollide(LayerOf(a), LayerOf(b));
        }
    };
    // The dynamics world is built on raw pointers to the objects made before it, so they come
    // first and must outlive it.
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    auto dbvt = std::make_unique<btDbvtBroadphase>();
    // Moved bounds then do not search for pairs one by one; the search is made in the broadphase
    // pass of collision detection.
    dbvt->m_deferedcollide = true;
    broadphase_ = std::move(dbvt);
    filter_ = std::make_unique<PairFilter>();
    // With a callback set, Bullet asks it instead of comparing filter groups and masks, so the
    // layer matrix decides and the groups given to addRigidBody do not.
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                          config_.get());
    dynamics_->setGravity(ToBt(gravity_));
    // Only objects that moved refresh their bounds; the sync below keeps the unmoved ones asleep.
    dynamics_->setForceUpdateAllAabbs(false);
}

// Detaches the components but does not own them. With physics_ null, InWorld() turns false and a
// later RemoveCollider returns at once.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : free_) {
        dynamics_->removeCollisionObject(c->object_.get());
        c->object_.reset();
        c->physics_ = nullptr;
        c->body_ = nullptr;
    }
    for (Rigidbody* b : bodies_) {
        dynamics_->removeRigidBody(b->body_.get());
        for (Collider* c : b->parts_) {
            c->physics_ = nullptr;
            c->body_ = nullptr;
        }
        b->parts_.clear();
        b->physics_ = nullptr;
    }
}

void PhysicsWorld::SetGravity(Vec3 gravity) {
    gravity_ = gravity;
    dynamics_->setGravity(ToBt(gravity));
    // Bullet's own setGravity passes over sleeping bodies. Making applied_ differ sends each body
    // through ApplyBodySettings, which also wakes it.
    for (Rigidbody* b : bodies_) b->applied_.useGravity = !b->useGravity;  // re-applied by the next sync
}

void PhysicsWorld::AfterFixedTick() { Step(world_.time().fixedDeltaTime); }

// Shows each interpolated body between the start and end of its last step; only the transform
// changes, while Bullet's pose stays at the end. With a share of 0.25, a step from 2 to 4 is shown
// at 2.5.
void PhysicsWorld::AfterFixedSteps() {
    float share = std::clamp(world_.FixedStepShare(), 0.0f, 1.0f);
    for (Rigidbody* b : bodies_) {
        if (!b->interpolate || b->isKinematic) continue;
        Transform& t = b->transform();
        // Moved by hand since: that placement stands until the next step takes it.
        if (t.Version() != b->version_) continue;
        b->shown_ = b->steppedFrom_ + (b->steppedTo_ - b->steppedFrom_) * share;
        b->shownBetween_ = true;
        // Parts changed by hand since the step (a roll halves the runner) keep that news for the next step.
        std::vector<Collider*> clean;
        for (Collider* c : b->parts_)
            if (c->transform().Version() == c->version_) clean.push_back(c);
        t.SetPosition(b->shown_);
        // Recorded so that the next sync does not take the shown position for a move by hand.
        b->version_ = Seen(t);
        for (Collider* c : clean) c->version_ = Seen(c->transform());
    }
}

// The order matters. Edits must be in Bullet before the sweep reads poses and velocities,
// EndSweeps must set the final velocities before WriteBack copies them out, and events come after
// WriteBack so that handlers see the new transforms.
void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    Sync(true);
    std::vector<Swept> swept;
    SweepFastBodies(dt, swept);
    for (Rigidbody* b : bodies_) b->steppedFrom_ = FromBt(b->body_->getWorldTransform().getOrigin());
    // No sub-steps: the engine's fixed step is the physics step.
    dynamics_->stepSimulation(dt, 0, dt);
    EndSweeps(swept);
    WriteBack();
    UpdatePairs();
    ++stepCount_;
}

void PhysicsWorld::SyncTransforms() { Sync(false); }

// Brings Bullet up to date with the components, before a step or before a query. Only a step may
// put resting colliders to sleep; a query instead refreshes the bounds of moved objects at once,
// as no simulation follows to do it.
void PhysicsWorld::Sync(bool stepping) {
    SyncColliders(stepping);
    for (Rigidbody* b : bodies_) SyncBody(*b, stepping);
    // The old shapes can go now: each body that replaced one has rebuilt its compound in SyncBody.
    retired_.clear();
    // Registered again only after the loops, because removal and adding reorder the lists that
    // those loops walk.
    for (Collider* c : resync_) {
        RemoveCollider(*c);
        AddCollider(*c);
    }
    resync_.clear();
}

// Finds the nearest registered body, going up from the collider's own object. A body with physics_
// null is passed over, so the collider falls to one further up, or to none.
Rigidbody* PhysicsWorld::FindBody(const Collider& c) {
    for (Object* o = &c.object(); o; o = o->Parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i)
            if (auto* rb = ComponentAs<Rigidbody>(o->ComponentAt(i)); rb && rb->physics_) return rb;
    }
    return nullptr;
}

void PhysicsWorld::AddCollider(Collider& c) {
    c.physics_ = this;
    c.id_ = nextId_++;
    c.version_ = Seen(c.transform());
    c.builtScale_ = c.AbsScale();
    c.built_ = {c.center, c.Shape(c.builtScale_), c.isTrigger, c.object().layer};
    c.shape_ = MakeShape(c.built_.shape);
    c.body_ = FindBody(c);
    // A trigger keeps body_ too, for AttachedRigidbody and for events, yet gets an object of its
    // own.
    if (c.body_ && !c.isTrigger)
        AttachPart(*c.body_, c);
    else
        AddFree(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.physics_) return;
    // The pairs go without an end event. If the collider is added again it has a new id, so pairs
    // still touching begin anew.
    DropPairs(c.id_);
    // Having an object of its own marks a free collider, and this must be asked before body_,
    // since a body's trigger has both.
    if (c.object_)
        RemoveFree(c);
    else if (c.body_)
        DetachPart(c);
    c.shape_.reset();
    c.physics_ = nullptr;
    c.body_ = nullptr;
    c.id_ = 0;
    c.slot_ = -1;
}

void PhysicsWorld::AddFree(Collider& c) {
    // A kinematic body rather than a bare collision object: Bullet then derives its velocity from its moves,
    // and the solver lets a moving ramp lift a body instead of only pushing it out of an overlap.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.shape_.get());
    auto body = std::make_unique<btRigidBody>(info);
    btRigidBody& o = *body;
    c.object_ = std::move(body);
    int flags = btCollisionObject::CF_KINEMATIC_OBJECT;
    if (c.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o.setCollisionFlags(flags);
    o.setUserIndex(kFreeColliderTag);
    o.setUserPointer(&c);
    btTransform pose = ToBt(c.WorldRotation(), c.WorldCenter());
    o.setWorldTransform(pose);
    // Bullet derives a kinematic object's velocity from the difference between these two poses, so
    // equal poses mean it appears at rest.
    o.setInterpolationWorldTransform(pose);
    dynamics_->addRigidBody(&o, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    // Awake for its first step, so that a sleeping body it appears on is woken.
    o.forceActivationState(ACTIVE_TAG);
    c.awake_ = true;
    c.awakeUntil_ = stepCount_ + 1;
    c.slot_ = static_cast<int>(free_.size());
    free_.push_back(&c);
}

// Fills the gap with the last entry, which takes over the slot: removing A from A, B, C leaves C,
// B, with C's slot_ now 0. This also works when the removed collider is the last.
void PhysicsWorld::RemoveFree(Collider& c) {
    dynamics_->removeRigidBody(static_cast<btRigidBody*>(c.object_.get()));
    c.object_.reset();
    Collider* last = free_.back();
    free_[c.slot_] = last;
    last->slot_ = c.slot_;
    free_.pop_back();
}

// Stores the collider's placement in the body's frame, then rebuilds the compound. For an
// unrotated body at (10, 0, 0), a collider centred at (10, 1, 0) gets (0, 1, 0). Scale is not
// divided out, because shapes are built in world units and the body's pose carries no scale.
void PhysicsWorld::AttachPart(Rigidbody& b, Collider& c) {
    const Transform& bt = b.transform();
    Quat inverse = bt.Rotation().Inverse();
    c.partPosition_ = inverse * (c.WorldCenter() - bt.Position());
    c.partRotation_ = (inverse * c.WorldRotation()).Normalized();
    c.slot_ = static_cast<int>(b.parts_.size());
    b.parts_.push_back(&c);
    RebuildBodyShape(b);
}

void PhysicsWorld::DetachPart(Collider& c) {
    Rigidbody& b = *c.body_;
    Collider* last = b.parts_.back();
    b.parts_[c.slot_] = last;
    last->slot_ = c.slot_;
    b.parts_.pop_back();
    if (b.physics_) RebuildBodyShape(b);
}

// Registers the body with an empty compound and then draws in the colliders below it that belong
// to it. physics_ is set first, because FindBody sees only registered bodies.
void PhysicsWorld::AddBody(Rigidbody& b) {
    b.physics_ = this;
    b.shape_ = std::make_unique<btCompoundShape>();
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, b.shape_.get());
    b.body_ = std::make_unique<btRigidBody>(info);
    btRigidBody& r = *b.body_;
    r.setUserIndex(kBodyTag);
    r.setUserPointer(&b);
    b.version_ = Seen(b.transform());
    // Equal ends, so interpolation before the first step leaves the body where it is.
    b.steppedFrom_ = b.steppedTo_ = b.transform().Position();
    b.shownBetween_ = false;
    btTransform pose = BodyPose(b.transform());
    r.setWorldTransform(pose);
    r.setInterpolationWorldTransform(pose);
    b.applied_ = {};
    ApplyBodySettings(b);
    if (!b.isKinematic) {
        r.setLinearVelocity(ToBt(b.velocity));
        r.setAngularVelocity(ToBt(b.angularVelocity));
    }
    // Marked as already pushed, so that the next sync sends only later edits.
    b.pushedVelocity_ = b.velocity;
    b.pushedAngular_ = b.angularVelocity;
    dynamics_->addRigidBody(&r);
    if (!b.useGravity) r.setGravity(btVector3(0, 0, 0));
    b.slot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    // Colliders that were enabled before the body now belong to it.
    std::vector<Collider*> colliders;
    b.object().GetComponentsInChildren(colliders);
    for (Collider* c : colliders) {
        // Skips colliders outside the world, ones already with this body, and ones that have a
        // nearer body of their own.
        if (!c->physics_ || c->body_ == &b || FindBody(*c) != &b) continue;
        RemoveCollider(*c);
        AddCollider(*c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
    // A copy, as DetachPart shrinks parts_ while the colliders are removed. The loop below adds
    // the body's triggers, which are in free_ and also hold a pointer to it.
    std::vector<Collider*> colliders = b.parts_;
    for (Collider* c : free_)
        if (c->body_ == &b) colliders.push_back(c);
    dynamics_->removeRigidBody(b.body_.get());
    b.physics_ = nullptr;  // no rebuilds while its parts leave
    for (Collider* c : colliders) RemoveCollider(*c);
    Rigidbody* last = bodies_.back();
    bodies_[b.slot_] = last;
    last->slot_ = b.slot_;
    bodies_.pop_back();
    b.body_.reset();
    b.shape_.reset();
    b.parts_.clear();
    b.slot_ = -1;
    // The colliders stay in the world: free, or parts of a body further up.
    for (Collider* c : colliders)
        if (c->IsActiveAndEnabled()) AddCollider(*c);
}

// Refills the compound from parts_, keeping child i equal to parts_[i]. PartOf relies on this to
// turn Bullet's child index back into a collider, and updateChildTransform relies on it through
// slot_.
void PhysicsWorld::RebuildBodyShape(Rigidbody& b) {
    btCompoundShape& shape = *b.shape_;
    while (shape.getNumChildShapes() > 0) shape.removeChildShapeByIndex(shape.getNumChildShapes() - 1);
    for (size_t i = 0; i < b.parts_.size(); ++i) {
        Collider* c = b.parts_[i];
        c->slot_ = static_cast<int>(i);
        shape.addChildShape(ToBt(c->partRotation_, c->partPosition_), c->shape_.get());
    }
    b.partsDirty_ = false;
    b.applied_.mass = -1;  // the inertia follows the shape
    ApplyBodySettings(b);
    btRigidBody& r = *b.body_;
    if (!r.getBroadphaseHandle()) return;
    // Pair algorithms and manifolds refer to the old parts by index.
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(r.getBroadphaseHandle(), dispatcher_.get());
    dynamics_->updateSingleAabb(&r);
}

// Carries mass, kinematic state, gravity and constraints into Bullet when they differ from
// applied_. Callers force a full pass by putting a value there that does not match.
void PhysicsWorld::ApplyBodySettings(Rigidbody& b) {
    Rigidbody::Applied want{b.mass, b.isKinematic, b.useGravity, b.constraints};
    if (want == b.applied_) return;
    btRigidBody& r = *b.body_;
    int flags = r.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.isKinematic) {
        r.setMassProps(0, btVector3(0, 0, 0));
        // Mass 0 has just made Bullet mark the body static; writing the flags prepared above
        // replaces that mark with the kinematic one.
        r.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        r.setLinearVelocity(btVector3(0, 0, 0));
        r.setAngularVelocity(btVector3(0, 0, 0));
    } else {
        float mass = std::max(b.mass, kMinMass);
        btVector3 inertia(0, 0, 0);
        // An empty compound has no extent to compute from, so the inertia stays zero until a part
        // arrives.
        if (b.shape_->getNumChildShapes() > 0) b.shape_->calculateLocalInertia(mass, inertia);
        r.setMassProps(mass, inertia);
        r.setCollisionFlags(flags);
        // Turning kinematic zeroed Bullet's velocities, while WriteBack left the fields alone, so
        // a body made dynamic again goes on with the velocities in its fields.
        if (b.applied_.isKinematic) {
            r.setLinearVelocity(ToBt(b.velocity));
            r.setAngularVelocity(ToBt(b.angularVelocity));
        }
    }
    auto factor = [&](unsigned x, unsigned y, unsigned z) {
        // A factor of 0 stops motion along its axis: with only X frozen, the result is (0, 1, 1).
        return btVector3((b.constraints & x) ? 0 : 1, (b.constraints & y) ? 0 : 1, (b.constraints & z) ? 0 : 1);
    };
    r.setLinearFactor(factor(Rigidbody::kFreezePositionX, Rigidbody::kFreezePositionY, Rigidbody::kFreezePositionZ));
    r.setAngularFactor(factor(Rigidbody::kFreezeRotationX, Rigidbody::kFreezeRotationY, Rigidbody::kFreezeRotationZ));
    r.updateInertiaTensor();
    if (b.useGravity) {
        r.setFlags(r.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(ToBt(gravity_));
    } else {
        // Without this flag Bullet would hand the world's gravity to the body when it is added or
        // when the world's gravity changes.
        r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        r.setGravity(btVector3(0, 0, 0));
    }
    r.activate(true);
    b.applied_ = want;
}

void PhysicsWorld::SyncColliders(bool stepping) {
    for (Collider* c : free_) {
        bool moved = c->transform().Version() != c->version_;
        if (!moved && c->center == c->built_.center && c->isTrigger == c->built_.isTrigger &&
            c->object().layer == c->built_.layer && c->Shape(c->builtScale_) == c->built_.shape) {
            // A collider moved before step 7 has awakeUntil_ 8. It stays active through that step
            // and is put to rest by the sync of the next one, when stepCount_ is 8. Queries in
            // between leave it awake.
            if (stepping && c->awake_ && stepCount_ >= c->awakeUntil_) {
                // At rest: no velocity left over from its last move.
                auto& o = static_cast<btRigidBody&>(*c->object_);
                o.setLinearVelocity(btVector3(0, 0, 0));
                o.setAngularVelocity(btVector3(0, 0, 0));
                o.setInterpolationWorldTransform(o.getWorldTransform());
                o.forceActivationState(ISLAND_SLEEPING);
                c->awake_ = false;
            }
            continue;
        }
        // The trigger flag is set when the object is made, and the layer is tested when pairs
        // form, so a change of either needs a new registration.
        if (c->isTrigger != c->built_.isTrigger || c->object().layer != c->built_.layer) {
            resync_.push_back(c);
            continue;
        }
        RefreshFree(*c, stepping);
    }
}

void PhysicsWorld::RefreshFree(Collider& c, bool stepping) {
    c.version_ = Seen(c.transform());
    c.builtScale_ = c.AbsScale();
    c.built_.center = c.center;
    ColliderShape shape = c.Shape(c.builtScale_);
    btCollisionObject& o = *c.object_;
    if (shape != c.built_.shape) {
        c.built_.shape = shape;
        auto fresh = MakeShape(shape);
        // The object must point at the new shape before the next line frees the old one.
        o.setCollisionShape(fresh.get());
        c.shape_ = std::move(fresh);
        // Cached pair algorithms and manifolds were made for the old shape, so they are dropped
        // and found again.
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(o.getBroadphaseHandle(), dispatcher_.get());
    }
    btTransform pose = ToBt(c.WorldRotation(), c.WorldCenter());
    // Bullet takes the velocity from the last stepped pose to this one; a jump farther than anything on
    // the track moves in a step is a placement, not a motion.
    auto& body = static_cast<btRigidBody&>(o);
    // Compared as squares: a move of 2.2 gives 4.84 against 36 and counts as motion, while a jump
    // of 10 gives 100 and leaves no velocity.
    if ((pose.getOrigin() - body.getInterpolationWorldTransform().getOrigin()).length2() > kTeleport * kTeleport)
        body.setInterpolationWorldTransform(pose);
    o.setWorldTransform(pose);
    // Awake for the coming step only: Bullet refreshes the bounds of active objects alone, and an active
    // kinematic object wakes the bodies it touches.
    o.forceActivationState(ACTIVE_TAG);
    c.awake_ = true;
    c.awakeUntil_ = stepCount_ + 1;
    if (!stepping) dynamics_->updateSingleAabb(&o);
}

// Pushes settings, a pose changed by hand, part changes and edited velocities into Bullet, in that
// order.
void PhysicsWorld::SyncBody(Rigidbody& b, bool stepping) {
    ApplyBodySettings(b);
    btRigidBody& r = *b.body_;
    Transform& t = b.transform();
    // The second case is a body made kinematic while it shows an interpolated position: it takes
    // the pose shown.
    if (t.Version() != b.version_ || (b.shownBetween_ && b.isKinematic)) {
        btTransform pose = BodyPose(t);
        if (b.shownBetween_ && !b.isKinematic) {
            // A move by hand of a transform that shows an interpolated position moves the body by as much.
            Vec3 moved = t.Position() - b.shown_;
            // If the body is shown at 2.5 while Bullet has it at 4, moving the transform to 3.5
            // shifts Bullet's body by 1, to 5. Taking 3.5 itself would throw away the unshown part
            // of the step.
            pose.setOrigin(r.getWorldTransform().getOrigin() + ToBt(moved));
            b.steppedFrom_ += moved;
            b.steppedTo_ += moved;
            b.shown_ = t.Position();
        } else {
            b.shownBetween_ = false;
        }
        b.version_ = Seen(t);
        r.setWorldTransform(pose);
        r.setInterpolationWorldTransform(pose);
        r.activate(true);
        if (!stepping) dynamics_->updateSingleAabb(&r);
    }
    bool rebuild = b.partsDirty_, moved = false;
    for (Collider* c : b.parts_) RefreshPart(*c, b, rebuild, moved);
    // A rebuild places all parts from their stored placements, so it covers the moved ones as
    // well.
    if (rebuild) {
        RebuildBodyShape(b);
    } else if (moved) {
        b.shape_->recalculateLocalAabb();
        dynamics_->updateSingleAabb(&r);
        r.activate(true);
    }
    if (b.isKinematic) return;
    // WriteBack sets both values alike, so a difference means game code changed the field. Without
    // the comparison, each sync would write the velocity and wake a sleeping body.
    if (b.velocity != b.pushedVelocity_) {
        r.setLinearVelocity(ToBt(b.velocity));
        b.pushedVelocity_ = b.velocity;
        r.activate(true);
    }
    if (b.angularVelocity != b.pushedAngular_) {
        r.setAngularVelocity(ToBt(b.angularVelocity));
        b.pushedAngular_ = b.angularVelocity;
        r.activate(true);
    }
}

// Checks one part for edits and reports through rebuild and moved, so that SyncBody does the
// costly work once for the whole body.
void PhysicsWorld::RefreshPart(Collider& c, Rigidbody& b, bool& rebuild, bool& moved) {
    Transform& t = c.transform();
    bool changed = t.Version() != c.version_ || c.center != c.built_.center ||
                   c.Shape(c.builtScale_) != c.built_.shape;
    if (c.isTrigger != c.built_.isTrigger || c.object().layer != c.built_.layer) {
        resync_.push_back(&c);
        return;
    }
    if (!changed) return;
    c.version_ = Seen(t);
    c.builtScale_ = c.AbsScale();
    c.built_.center = c.center;
    ColliderShape shape = c.Shape(c.builtScale_);
    if (shape != c.built_.shape) {
        c.built_.shape = shape;
        retired_.push_back(std::move(c.shape_));  // the compound points at it until the rebuild
        c.shape_ = MakeShape(shape);
        rebuild = true;
    }
    const Transform& bt = b.transform();
    Quat inverse = bt.Rotation().Inverse();
    Vec3 position = inverse * (c.WorldCenter() - bt.Position());
    Quat rotation = (inverse * c.WorldRotation()).Normalized();
    // When the body moves and carries the part along, the part's version changes but its placement
    // in the body does not, so nothing needs doing.
    if (Near(position, c.partPosition_) && Near(rotation, c.partRotation_)) return;
    c.partPosition_ = position;
    c.partRotation_ = rotation;
    // The false leaves the compound's bounds stale; SyncBody recalculates them once after the last
    // part.
    if (!rebuild) b.shape_->updateChildTransform(c.slot_, ToBt(rotation, position), false);
    moved = true;
}

// Copies the results of the step into the components. Kinematic bodies follow their transforms, so
// nothing is copied for them.
void PhysicsWorld::WriteBack() {
    for (Rigidbody* b : bodies_) {
        if (b->isKinematic) {
            b->steppedTo_ = b->steppedFrom_;
            continue;
        }
        btRigidBody& r = *b->body_;
        b->velocity = b->pushedVelocity_ = FromBt(r.getLinearVelocity());
        b->angularVelocity = b->pushedAngular_ = FromBt(r.getAngularVelocity());
        const btTransform& pose = r.getWorldTransform();
        b->steppedTo_ = FromBt(pose.getOrigin());
        b->shownBetween_ = false;
        if (!r.isActive()) {
            // A sleeping body has no motion left to interpolate, so both ends meet at its resting
            // place.
            b->steppedFrom_ = b->steppedTo_;
            continue;
        }
        Transform& t = b->transform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        // Records the versions after its own writes, for the body and for the parts that moved
        // with it, so that the next sync sees only changes made by others.
        b->version_ = Seen(t);
        for (Collider* c : b->parts_) c->version_ = Seen(c->transform());
    }
}

void PhysicsWorld::DropPairs(uint64_t id) {
    std::erase_if(pairs_, [id](const Pair& p) { return p.a == id || p.b == id; });
}

// The user index tells what the user pointer holds, a Rigidbody or a Collider, so it must be read
// before the cast. The result is null for a free collider without a body.
Rigidbody* PhysicsWorld::BodyOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) return static_cast<Rigidbody*>(o->getUserPointer());
    return static_cast<Collider*>(o->getUserPointer())->body_;
}

// A body meets others by its own object's layer, whatever layers the objects of its parts have.
int PhysicsWorld::LayerOf(const btCollisionObject* o) {
    if (o->getUserIndex() == kBodyTag) return static_cast<Rigidbody*>(o->getUserPointer())->object().layer;
    return static_cast<Collider*>(o->getUserPointer())->object().layer;
}

// Turns a Bullet object and child index into a collider; a free collider ignores the index. An
// index out of range still names the part if the body has just one; otherwise the result is null
// and callers must check for it.
Collider* PhysicsWorld::PartOf(const btCollisionObject* o, int index) {
    if (o->getUserIndex() != kBodyTag) return static_cast<Collider*>(o->getUserPointer());
    auto& parts = static_cast<Rigidbody*>(o->getUserPointer())->parts_;
    if (index >= 0 && index < static_cast<int>(parts.size())) return parts[index];
    return parts.size() == 1 ? parts[0] : nullptr;
}

bool PhysicsWorld::Accepts(const Collider& c, unsigned layerMask, bool hitTriggers) {
    return (layerMask & Layers::Mask(c.object().layer)) && (hitTriggers || !c.isTrigger);
}

}  // namespace engine
