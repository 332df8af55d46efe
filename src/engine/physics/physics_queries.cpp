// Ray and sphere queries.
#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {
namespace {
// Bullet needs an end point; farther than any track.
constexpr float kLongestRay = 1e5f;
}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance, unsigned layerMask,
                                                bool hitTriggers) {
    struct Nearest : btCollisionWorld::RayResultCallback {
        unsigned mask = 0;
        bool triggers = false;
        Collider* collider = nullptr;
        btVector3 normal;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            // A body's parts share one Bullet object but may differ in layer, so a body passes
            // here and addSingleResult tests the part that was hit.
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // A body's parts are told apart when hit.
            return o->getUserIndex() == kBodyTag || Accepts(*PartOf(o, 0), mask, triggers);
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            int part = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            Collider* c = PartOf(r.m_collisionObject, part);
            // Returning the old fraction leaves the ray's reach as it was, so a rejected part does
            // not hide what lies behind it.
            if (!c || !Accepts(*c, mask, triggers) || r.m_hitFraction >= m_closestHitFraction)
                return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_collisionObject = r.m_collisionObject;
            collider = c;
            normal = normalInWorldSpace ? r.m_hitNormalLocal
                                        : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            return r.m_hitFraction;
        }
    };
    Vec3 dir = direction.Normalized();
    // Written as a negated comparison so that a NaN distance is turned away along with zero and
    // negative ones.
    if (dir == Vec3::Zero() || !(maxDistance > 0)) return std::nullopt;
    // Takes in moves made since the last step, so the ray meets objects where their transforms now
    // are.
    SyncTransforms();
    float length = std::isfinite(maxDistance) ? std::min(maxDistance, kLongestRay) : kLongestRay;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    Nearest nearest;
    nearest.mask = layerMask;
    nearest.triggers = hitTriggers;
    dynamics_->rayTest(from, to, nearest);
    if (!nearest.collider) return std::nullopt;
    RaycastHit hit;
    // dir has length 1, so the fraction scales to world units: 0.2 of a ray 50 long is a distance
    // of 10.
    hit.distance = nearest.m_closestHitFraction * length;
    hit.point = origin + dir * hit.distance;
    hit.normal = FromBt(nearest.normal.normalized());
    hit.collider = nearest.collider;
    hit.object = &nearest.collider->object();
    hit.rigidbody = nearest.collider->body_;
    return hit;
}

// Works in two passes: the broadphase gathers objects whose bounds touch the cube around the
// sphere, then Distance measures the real shapes. With radius 2 at the origin, a shape whose
// nearest point is (1.9, 1.9, 0) is inside the cube but 2.69 away, so it is left out.
std::vector<Collider*> PhysicsWorld::OverlapSphere(Vec3 centre, float radius, unsigned layerMask,
                                                   bool hitTriggers) {
    struct Candidates : btBroadphaseAabbCallback {
        std::vector<const btCollisionObject*> objects;
        bool process(const btBroadphaseProxy* proxy) override {
            objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
    };
    std::vector<Collider*> out;
    // Radius 0 is allowed and finds the shapes that contain the point; a negative or NaN radius
    // finds nothing.
    if (!(radius >= 0)) return out;
    SyncTransforms();
    Candidates candidates;
    Vec3 r{radius, radius, radius};
    broadphase_->aabbTest(ToBt(centre - r), ToBt(centre + r), candidates);
    auto consider = [&](Collider* c) {
        if (Accepts(*c, layerMask, hitTriggers) && c->Distance(centre) <= radius) out.push_back(c);
    };
    for (const btCollisionObject* o : candidates.objects) {
        if (o->getUserIndex() == kBodyTag) {
            // The bounds belong to the whole body, so its parts are measured one by one. Triggers
            // on the body are not among them and come up as candidates of their own.
            for (Collider* c : static_cast<Rigidbody*>(o->getUserPointer())->parts_) consider(c);
        } else {
            consider(PartOf(o, 0));
        }
    }
    // Registration order, so that runs repeat exactly.
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
    return out;
}

}  // namespace engine
