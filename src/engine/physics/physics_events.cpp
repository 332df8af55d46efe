// The pairs that touch after a step, and the delivery of the ones that began or ended.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// A change found after a step, held until delivery. The ids are kept beside the refs because a
// handler of an earlier event may remove a collider and register it again under a new id.
struct PhysicsWorld::Event {
    enum class Kind { contactBegin, contactEnd, triggerEnter, triggerExit };
    Kind kind;
    Ref<Collider> a, b;
    uint64_t ida = 0, idb = 0;
    std::vector<ContactPoint> points;  // normals toward a
};

namespace {

// One manifold point with its colliders in id order, a below b, so that the points of a pair sort
// together whichever side Bullet lists first.
struct Found {
    uint64_t a = 0, b = 0;
    Collider* ca = nullptr;
    Collider* cb = nullptr;
    ContactPoint point;
};

}  // namespace

void PhysicsWorld::UpdatePairs() {
    std::vector<Pair> now;
    std::vector<Event> events;
    CollectPairs(now, events);
    // The new list is in place before any handler runs: a handler that removes a collider reaches
    // DropPairs, which must edit the list the next step compares with.
    pairs_.swap(now);
    Deliver(events);
}

void PhysicsWorld::CollectPairs(std::vector<Pair>& now, std::vector<Event>& events) {
    std::vector<Found> found;
    for (int i = 0, n = dispatcher_->getNumManifolds(); i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        for (int j = 0, k = m->getNumContacts(); j < k; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            Collider* ca = PartOf(m->getBody0(), pt.m_index0);
            Collider* cb = PartOf(m->getBody1(), pt.m_index1);
            if (!ca || !cb || ca == cb) continue;
            // Bullet's normal on B points toward A, which is the side ca comes from, so it already
            // fits the rule that normals point toward the first collider.
            ContactPoint cp{FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f),
                            FromBt(pt.m_normalWorldOnB), pt.getDistance()};
            if (ca->id_ > cb->id_) {
                std::swap(ca, cb);
                cp.normal = -cp.normal;
            }
            found.push_back({ca->id_, cb->id_, ca, cb, cp});
        }
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const Found& x, const Found& y) { return x.a != y.a ? x.a < y.a : x.b < y.b; });

    auto dynamic = [](const Collider* c) { return c->body_ && !c->body_->applied_.isKinematic; };
    // Each pass handles one run of equal pairs. With points for (3,5), (3,5) and (4,5), the first
    // pass ends at 2 and makes one pair with two points, the next ends at 3.
    for (size_t i = 0; i < found.size();) {
        size_t end = i;
        while (end < found.size() && found[end].a == found[i].a && found[end].b == found[i].b) ++end;
        const Found& f = found[i];
        Pair pair{f.a, f.b, f.ca, f.cb, f.ca->built_.isTrigger || f.cb->built_.isTrigger};
        // Unity-like: a trigger needs a body on either side, a contact a dynamic body.
        bool counts = pair.trigger ? (f.ca->body_ || f.cb->body_) : (dynamic(f.ca) || dynamic(f.cb));
        if (counts) {
            // Added in the sorted order of found, which the binary searches here and in the next
            // step depend on.
            now.push_back(pair);
            if (!std::binary_search(pairs_.begin(), pairs_.end(), pair)) {
                Event e{pair.trigger ? Event::Kind::triggerEnter : Event::Kind::contactBegin, f.ca, f.cb, f.a, f.b, {}};
                for (size_t j = i; j < end; ++j) e.points.push_back(found[j].point);
                events.push_back(std::move(e));
            }
        }
        i = end;
    }
    // Begins before ends: a runner stepping from one floor piece onto the next stands on the new one first.
    for (const Pair& p : pairs_) {
        if (std::binary_search(now.begin(), now.end(), p)) continue;
        events.push_back({p.trigger ? Event::Kind::triggerExit : Event::Kind::contactEnd, p.ca, p.cb, p.a, p.b, {}});
    }
}

void PhysicsWorld::Deliver(std::vector<Event>& events) {
    for (const Event& e : events) {
        Notify(e, true);
        Notify(e, false);
    }
}

// Tells one side of the pair about the event: first the components of the collider's own object,
// then those of its body's object. Deliver calls it once for each side.
void PhysicsWorld::Notify(const Event& e, bool toFirst) {
    // Both colliders must still be in the world as they were when the event was found.
    auto valid = [&e] {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        return a && b && a->id_ == e.ida && b->id_ == e.idb;
    };
    if (!valid()) return;
    Collider* self = toFirst ? e.a.get() : e.b.get();
    Collider* other = toFirst ? e.b.get() : e.a.get();
    Contact contact{other, self, &other->object(), e.points};
    // Stored normals point toward a, so the copy for b is turned round: (0, 1, 0) becomes (0, -1,
    // 0).
    if (!toFirst)
        for (ContactPoint& p : contact.points) p.normal = -p.normal;

    Object* receivers[2] = {&self->object(), nullptr};
    // A collider on the body's own object would otherwise be told twice.
    if (self->body_ && &self->body_->object() != receivers[0]) receivers[1] = &self->body_->object();
    for (Object* o : receivers) {
        if (!o) continue;
        Ref<Object> alive(o);
        for (size_t i = 0; alive && i < o->ComponentCount(); ++i) {
            // Checked again before each component, since the handler just called may have taken
            // either collider out of the world.
            if (!valid()) return;
            Component* c = o->ComponentAt(i);
            if (!c->IsActiveAndEnabled()) continue;
            switch (e.kind) {
                case Event::Kind::contactBegin: c->OnContactBegin(contact); break;
                case Event::Kind::contactEnd: c->OnContactEnd(contact); break;
                case Event::Kind::triggerEnter: c->OnTriggerEnter(*other); break;
                case Event::Kind::triggerExit: c->OnTriggerExit(*other); break;
            }
        }
    }
}

}  // namespace engine
