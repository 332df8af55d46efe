#pragma once
// The Bullet world of an engine World, made by the first collider or body that needs it.
//
// Each fixed step (AfterFixedTick): colliders and bodies whose transforms moved are copied into Bullet
// (only those: unmoved ones are left asleep, so Bullet neither refreshes their bounds nor tests them
// against each other; a moved free collider carries the velocity of its move into the solver), fast
// bodies are swept so that none crosses a thin collider, the world steps once by the fixed step, dynamic bodies are
// written back to their transforms, and the contact and trigger pairs that began or ended are delivered to the live
// components of both objects (a collider's object, and its body's object when that is another one).
//
// Pairs: free colliders never meet each other; a pair needs a body on at least one side, and a contact
// (both solid) needs a dynamic body. Delivery runs from a list made after the step, so handlers may move,
// deactivate or destroy objects: a collider that leaves the world gets no later event of that list, and
// its pairs are dropped without end or exit events (the game does not rely on them).
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/system.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics.h"

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class Rigidbody;
class World;

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;
    SystemOrder Order() const override { return SystemOrder::physics; }

    void AfterFixedTick() override;
    void AfterFixedSteps() override;
    // One step of dt seconds: sync, step, write back, deliver.
    void Step(float dt);

    Vec3 Gravity() const { return gravity_; }
    void SetGravity(Vec3 gravity);

    // Queries see the current placements: they first copy what moved since the last step (the step
    // would have to do that work anyway).
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = Physics::kInfinity,
                                      unsigned layerMask = Layers::kAll, bool hitTriggers = false);
    std::vector<Collider*> OverlapSphere(Vec3 centre, float radius, unsigned layerMask = Layers::kAll,
                                         bool hitTriggers = true);
    // What the queries do first.
    void SyncTransforms();

    size_t FreeColliderCount() const { return free_.size(); }
    size_t BodyCount() const { return bodies_.size(); }
    // Pairs touching after the last step.
    size_t PairCount() const { return pairs_.size(); }

private:
    friend class Collider;
    friend class Rigidbody;

    struct Pair {
        uint64_t a = 0, b = 0;  // collider ids, a < b
        Collider* ca = nullptr;
        Collider* cb = nullptr;
        bool trigger = false;
        bool operator<(const Pair& o) const { return a != o.a ? a < o.a : b < o.b; }
    };
    struct Event;
    struct Swept {
        Rigidbody* body = nullptr;
        Vec3 after;  // the velocity the body leaves the step with
    };

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);
    void AttachPart(Rigidbody& b, Collider& c);
    void DetachPart(Collider& c);
    void AddFree(Collider& c);
    void RemoveFree(Collider& c);
    void DropPairs(uint64_t id);

    // Copies what moved or changed into Bullet; between steps (for a query) it refreshes bounds itself.
    void Sync(bool stepping);
    void SyncColliders(bool stepping);
    void RefreshFree(Collider& c, bool stepping);
    void SyncBody(Rigidbody& b, bool stepping);
    void RefreshPart(Collider& c, Rigidbody& b, bool& rebuild, bool& moved);
    void RebuildBodyShape(Rigidbody& b);
    void ApplyBodySettings(Rigidbody& b);
    void WriteBack();
    // Fast bodies stop at the first solid on their way instead of crossing it in one step.
    void SweepFastBodies(float dt, std::vector<Swept>& swept);
    void EndSweeps(const std::vector<Swept>& swept);
    // Finds the pairs touching now and delivers the ones that began or ended.
    void UpdatePairs();
    void CollectPairs(std::vector<Pair>& now, std::vector<Event>& events);
    void Deliver(std::vector<Event>& events);
    void Notify(const Event& e, bool toFirst);

    static Rigidbody* FindBody(const Collider& c);
    static Rigidbody* BodyOf(const btCollisionObject* o);
    static int LayerOf(const btCollisionObject* o);
    static Collider* PartOf(const btCollisionObject* o, int index);
    static bool Accepts(const Collider& c, unsigned layerMask, bool hitTriggers);

    World& world_;
    Vec3 gravity_ = Physics::kEarthGravity;
    uint64_t nextId_ = 1;
    uint64_t stepCount_ = 0;
    std::unique_ptr<btCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
    std::vector<Collider*> free_;    // colliders with their own Bullet object
    std::vector<Rigidbody*> bodies_;
    std::vector<Collider*> resync_;  // free colliders whose trigger flag changed
    std::vector<Pair> pairs_;        // sorted
    std::vector<std::unique_ptr<btCollisionShape>> retired_;  // replaced part shapes, until the rebuild
};

}  // namespace engine
