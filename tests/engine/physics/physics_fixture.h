#pragma once
// A headless world with real Bullet, and helpers that build colliders and bodies in it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/contact.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace physics_test {

// Records the physics events its object gets, as "begin NAME", "end NAME", "enter NAME", "exit NAME".
class EventLog : public engine::Component {
    ENGINE_COMPONENT(EventLog)
public:
    std::vector<std::string> events;
    std::vector<engine::Contact> begins;
    std::vector<std::string>* sink = nullptr;  // also written here, for a log that outlives its object
    void OnContactBegin(const engine::Contact& c) override {
        Add("begin " + c.otherObject->name);
        begins.push_back(c);
    }
    void OnContactEnd(const engine::Contact& c) override { Add("end " + c.otherObject->name); }
    void OnTriggerEnter(engine::Collider& other) override { Add("enter " + other.object().name); }
    void OnTriggerExit(engine::Collider& other) override { Add("exit " + other.object().name); }

private:
    void Add(const std::string& e) {
        events.push_back(e);
        if (sink) sink->push_back(e);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    void TearDown() override { engine::Physics::ResetCollisionMatrix(); }

    engine::Object* Make(const std::string& name, engine::Vec3 position, engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject(name, parent);
        o->transform().SetLocalPosition(position);
        return o;
    }
    engine::BoxCollider* Box(engine::Object* o, engine::Vec3 size, bool trigger = false) {
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->size = size;
        c->isTrigger = trigger;
        return c;
    }
    engine::Object* Floor(const std::string& layer = "Default") {
        engine::Object* floor = Make("floor", {0, -0.5f, 0});
        floor->layer = engine::Layers::NameToLayer(layer);
        Box(floor, {10, 1, 10});
        return floor;
    }
    // A unit box with a body, its bottom at the given height.
    engine::Rigidbody* Crate(float bottom, engine::Vec3 at = {}) {
        engine::Object* o = Make("crate", {at.x, bottom + 0.5f, at.z});
        Box(o, engine::Vec3::One());
        auto* body = o->AddComponent<engine::Rigidbody>();
        body->constraints = engine::Rigidbody::kFreezeRotation;
        return body;
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(0.02f);
    }
    engine::PhysicsWorld& physics() { return world.GetOrAddSystem<engine::PhysicsWorld>(); }

    engine::World world;
};

}  // namespace physics_test
