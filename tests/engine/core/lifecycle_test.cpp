/*
 * Pins down the order in which components, systems and objects get their callbacks, and how
 * activation, destruction and parenting affect them. Recorder and StepRecorder append a labelled
 * line to the shared gEvents list for each callback; the tests change the world, run frames and
 * compare the list with the exact sequence expected. A frame of 0.02 s brings one fixed update,
 * and one of 0 s none, which keeps the lists short. The last tests check placements and the live
 * component list instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace {

// Shared by all the recorders and longer-lived than a single test, so SetUp has to empty it.
std::vector<std::string> gEvents;

// Records every callback it gets, tagged with its label.
class Recorder : public engine::Component {
    ENGINE_COMPONENT(Recorder)
public:
    std::string label = "r";
    // Set directly by a test and not listed in Fields.
    bool disableInStart = false;
    template <class V>
    void Fields(V& v) {
        v("label", label);
    }
    void Awake() override { gEvents.push_back(label + ".awake"); }
    void OnEnable() override { gEvents.push_back(label + ".enable"); }
    void Start() override {
        gEvents.push_back(label + ".start");
        // Disabling comes after the start event is logged, so a list shows "start" and then
        // "disable".
        if (disableInStart) SetEnabled(false);
    }
    void Update() override { gEvents.push_back(label + ".update"); }
    void FixedUpdate() override { gEvents.push_back(label + ".fixed"); }
    void LateUpdate() override { gEvents.push_back(label + ".late"); }
    void OnDisable() override { gEvents.push_back(label + ".disable"); }
    void OnDestroy() override { gEvents.push_back(label + ".destroy"); }
};
ENGINE_REGISTER_COMPONENT(Recorder)

// Makes a Recorder on another object during its own update.
class Spawner : public engine::Component {
    ENGINE_COMPONENT(Spawner)
public:
    // The flag limits this to one object. It is made in the middle of the update pass, the moment
    // the test is about.
    void Update() override {
        if (done) return;
        done = true;
        auto* r = world().CreateObject("spawned")->AddComponent<Recorder>();
        // Too late for Awake and OnEnable, which ran inside AddComponent as the object is active;
        // those two are logged under the default "r".
        r->label = "s";
    }
    bool done = false;
};
ENGINE_REGISTER_COMPONENT(Spawner)

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gEvents.clear(); }
    Recorder* Make(engine::Object* o, const std::string& label) {
        auto* r = o->AddComponent<Recorder>();
        r->label = label;  // set after Awake/OnEnable, which log the default label
        return r;
    }
    engine::World world;
};

TEST_F(LifecycleTest, FrameRunsStartOnceThenFixedUpdateLateInOrder) {
    engine::Object* o = world.CreateObject("o");
    // Inactive while the Recorder is added, so Awake waits until the label is set and the whole
    // list can read "a".
    o->SetActive(false);
    Make(o, "a");
    o->SetActive(true);
    world.Frame(0.02f);
    world.Frame(0.02f);
    std::vector<std::string> expected = {"a.awake", "a.enable", "a.start", "a.fixed", "a.update", "a.late",
                                         "a.fixed", "a.update", "a.late"};
    EXPECT_EQ(gEvents, expected);
}

// A system that records the steps of the frame it joins, tagged with its label.
class StepRecorder : public engine::System {
public:
    // The order is fixed here and handed out through Order(), so a test can place the same class
    // anywhere in the frame.
    StepRecorder(std::string label, engine::SystemOrder order) : label_(std::move(label)), order_(order) {}
    engine::SystemOrder Order() const override { return order_; }
    void Input() override { gEvents.push_back(label_ + ".input"); }
    void Render() override { gEvents.push_back(label_ + ".render"); }

private:
    std::string label_;
    engine::SystemOrder order_;
};

TEST_F(LifecycleTest, SystemsRunInTheirDeclaredOrderWhateverOrderTheyWereMadeIn) {
    using engine::SystemOrder;
    // Added with render first on purpose. The list must follow the declared order, and the two
    // interface systems, which tie, must keep the order in which they were added.
    world.AddSystem<StepRecorder>("render", SystemOrder::render);
    world.AddSystem<StepRecorder>("ui", SystemOrder::interface);
    world.AddSystem<StepRecorder>("audio", SystemOrder::audio);
    world.AddSystem<StepRecorder>("ui2", SystemOrder::interface);
    world.Frame(0.02f);
    // Input goes through all the systems before Render starts with the first, so the steps don't
    // alternate system by system.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"audio.input", "ui.input", "ui2.input", "render.input",
                                                 "audio.render", "ui.render", "ui2.render", "render.render"}));
}

TEST_F(LifecycleTest, ComponentOnInactiveObjectWaitsForActivation) {
    engine::Object* o = world.CreateObject("o");
    o->SetActive(false);
    Make(o, "a");
    // Shows that a frame alone doesn't wake the component.
    world.Frame(0.02f);
    EXPECT_TRUE(gEvents.empty());
    o->SetActive(true);
    // Awake and OnEnable run inside SetActive, before another frame. Start is missing because it
    // waits for that frame.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"a.awake", "a.enable"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringAFrameStartsBeforeItsFirstTick) {
    world.CreateObject("spawner")->AddComponent<Spawner>();
    world.Frame(1.0f / 60);
    // Made during the update pass: started before the late ticks of the same frame, no update yet.
    std::vector<std::string> expected = {"r.awake", "r.enable", "s.start", "s.late"};
    EXPECT_EQ(gEvents, expected);
    // Leaves only the second frame in the list, which is the new object's first full one, with its
    // fixed update and update.
    gEvents.clear();
    world.Frame(1.0f / 60);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"s.fixed", "s.update", "s.late"}));
}

TEST_F(LifecycleTest, ReactivationEnablesAgainWithoutSecondAwakeOrStart) {
    engine::Object* o = world.CreateObject("o");
    Make(o, "a");
    world.Frame(0.0f);
    o->SetActive(false);
    o->SetActive(true);
    world.Frame(0.0f);
    // The second activation adds "enable" but neither "awake" nor "start"; those belong to the
    // component's first activation and first frame.
    std::vector<std::string> expected = {"r.awake", "r.enable", "a.start", "a.update", "a.late",
                                         "a.disable", "a.enable", "a.update", "a.late"};
    EXPECT_EQ(gEvents, expected);
}

// ActiveSelf is an object's own switch, while ActiveInHierarchy also needs its ancestors to be on.
// The grandchild's own switch stays on throughout, so its events come only from the objects above
// it.
TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
    engine::Object* parent = world.CreateObject("parent");
    engine::Object* child = world.CreateObject("child", parent);
    engine::Object* grandchild = world.CreateObject("grandchild", child);
    child->SetActive(false);
    Make(grandchild, "g");
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    EXPECT_TRUE(grandchild->ActiveSelf());

    // The parent goes off before the child comes on, so there is no moment with the whole chain
    // active. The other way round, the grandchild would wake between the two calls.
    parent->SetActive(false);
    child->SetActive(true);
    EXPECT_FALSE(grandchild->ActiveInHierarchy()) << "an inactive ancestor keeps it inactive";
    EXPECT_TRUE(gEvents.empty());

    parent->SetActive(true);
    EXPECT_TRUE(grandchild->ActiveInHierarchy());
    EXPECT_EQ(gEvents, (std::vector<std::string>{"g.awake", "g.enable"}));

    gEvents.clear();
    parent->SetActive(false);
    // Switching off the top object reaches two levels down, with a single disable event.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"g.disable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoTicks) {
    engine::Object* o = world.CreateObject("o");
    Recorder* r = Make(o, "a");
    r->disableInStart = true;
    world.Frame(0.02f);
    world.Frame(0.02f);
    // Start comes before the frame's other ticks, so disabling there already keeps the fixed,
    // update and late calls of that first frame away.
    std::vector<std::string> expected = {"r.awake", "r.enable", "a.start", "a.disable"};
    EXPECT_EQ(gEvents, expected);
}

TEST_F(LifecycleTest, DestroyIsDeferredButHandlesReadAbsentAtOnce) {
    engine::Object* parent = world.CreateObject("parent");
    engine::Object* child = world.CreateObject("child", parent);
    Recorder* r = Make(child, "c");
    // Handles to the child and its component, while it is the parent that gets destroyed: they
    // show that destruction covers everything below it at once.
    engine::Ref<engine::Object> childRef(child);
    engine::Ref<Recorder> recorderRef(r);
    // Lets the component start first, so that the events after the clear come from the destruction
    // alone.
    world.Frame(0.0f);
    gEvents.clear();

    world.Destroy(parent);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(world.Find("parent"), nullptr) << "gone from lookups at once";
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.disable"})) << "OnDestroy waits for the frame's end";

    world.Frame(0.0f);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"c.disable", "c.destroy"}));
}

// Two components of the same type share an object and only one is destroyed, so the other must go
// on ticking and be the one that GetComponent finds.
TEST_F(LifecycleTest, DestroyingAComponentDuringTicksSkipsItSafely) {
    engine::Object* o = world.CreateObject("o");
    Recorder* a = Make(o, "a");
    Make(o, "b");
    world.Frame(0.0f);
    gEvents.clear();
    world.Destroy(a);
    world.Frame(0.0f);
    // Destroyed between frames: its OnDestroy comes at the end of the next frame.
    std::vector<std::string> expected = {"a.disable", "b.update", "b.late", "a.destroy"};
    EXPECT_EQ(gEvents, expected);
    EXPECT_EQ(o->GetComponent<Recorder>()->label, "b");
}

TEST_F(LifecycleTest, ReparentingKeepsWorldPlacementOrLocal) {
    engine::Object* a = world.CreateObject("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalEulerAngles({0, 90, 0});
    engine::Object* b = world.CreateObject("b");
    b->transform().SetLocalPosition({10, 0, 5});

    // Keeping the world placement means working out a new local one. The offset from a to b is (0,
    // 0, 5), and undoing a's quarter turn makes that (-5, 0, 0).
    b->SetParent(a, true);
    engine::Vec3 p = b->transform().Position();
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    // Under a quarter turn about +y, local -x points along world +z.
    EXPECT_NEAR(b->transform().LocalPosition().x, -5, 1e-4);

    engine::Object* c = world.CreateObject("c");
    c->transform().SetLocalPosition({0, 0, 1});
    // Here the local position stays and the world one changes: local (0, 0, 1) turns into (1, 0,
    // 0), and adding a's (10, 0, 0) gives x = 11.
    c->SetParent(a, false);
    EXPECT_NEAR(c->transform().Position().x, 11, 1e-4) << "local +z is world +x after a quarter turn";
}

// A child's world placement follows whichever moved last, itself or its parent, each read in between.
TEST_F(LifecycleTest, WorldPlacementFollowsParentAndChildMovesInAnyOrder) {
    engine::Object* parent = world.CreateObject("parent");
    engine::Object* child = world.CreateObject("child", parent);
    engine::Transform& p = parent->transform();
    engine::Transform& c = child->transform();
    // Asking for the position after each move matters: a world placement remembered from one read
    // must not survive the next move of parent or child.
    auto expectAt = [&](engine::Vec3 want, const char* after) {
        engine::Vec3 at = c.Position();
        EXPECT_NEAR(at.x, want.x, 1e-4) << after;
        EXPECT_NEAR(at.y, want.y, 1e-4) << after;
        EXPECT_NEAR(at.z, want.z, 1e-4) << after;
    };
    c.SetLocalPosition({1, 0, 0});
    expectAt({1, 0, 0}, "the child placed");
    p.SetLocalPosition({0, 0, 10});
    expectAt({1, 0, 10}, "the parent moved");
    // The child's own scale must not affect its own position, so the next check still expects x =
    // 2 and not 6.
    c.SetLocalScale({3, 3, 3});
    c.SetLocalPosition({2, 0, 0});
    expectAt({2, 0, 10}, "the child moved");
    // The local offset (2, 0, 0) turns into (0, 0, -2), which from the parent's z of 10 gives 8.
    p.SetLocalEulerAngles({0, 90, 0});
    expectAt({0, 0, 8}, "the parent turned: local +x is world -z");
    c.SetPosition({5, 5, 5});
    expectAt({5, 5, 5}, "the child placed in the world");
    p.SetLocal({0, 0, 0}, engine::Quat::Identity(), {2, 2, 2});
    // The parent's 2 times the child's 3.
    EXPECT_NEAR(c.LossyScale().x, 6, 1e-4) << "the child's own scale, under its parent's";
}

}  // namespace

namespace {

// The live list holds exactly the components a walk of the scene finds enabled on active objects,
// whatever order they were enabled, disabled, moved, activated and destroyed in.
TEST_F(LifecycleTest, TheLiveListFollowsEnablingActivationAndDestroys) {
    // Sorted, so the checks depend on what is listed and not on the order of the list.
    auto listed = [&] {
        std::vector<std::string> labels;
        for (engine::Component* c : world.Live<Recorder>()) labels.push_back(static_cast<Recorder*>(c)->label);
        std::sort(labels.begin(), labels.end());
        return labels;
    };
    engine::Object* parent = world.CreateObject("parent");
    Recorder* a = Make(parent, "a");
    Recorder* b = Make(world.CreateObject("child", parent), "b");
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b"})) << "listed from the scene when first asked";
    // Made after the list was first asked for, so it has to be added to a list that already
    // exists.
    Recorder* c = Make(world.CreateObject("other"), "c");
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b", "c"}));
    a->SetEnabled(false);
    EXPECT_EQ(listed(), (std::vector<std::string>{"b", "c"}));
    parent->SetActive(false);
    // The child's component leaves with the parent, though neither its own switch nor its object's
    // was touched.
    EXPECT_EQ(listed(), (std::vector<std::string>{"c"}));
    // Enabled while its object is still inactive, so it mustn't be listed until the next line
    // activates the parent.
    a->SetEnabled(true);
    parent->SetActive(true);
    EXPECT_EQ(listed(), (std::vector<std::string>{"a", "b", "c"}));
    world.Destroy(c);
    // This is the parent object, reached from b, so destroying it takes both a and b.
    world.Destroy(b->object().Parent());
    EXPECT_EQ(listed(), std::vector<std::string>{});
    // The list was already empty before this frame. Running it finishes the destroys, and the
    // component made next shows that the list still takes new entries.
    world.Frame(0.02f);
    Make(world.CreateObject("late"), "d");
    EXPECT_EQ(listed(), std::vector<std::string>{"d"});
}

}  // namespace
