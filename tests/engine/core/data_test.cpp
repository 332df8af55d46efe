/*
 * Checks how JSON scenes and templates become live objects, and how those objects are copied,
 * dumped and replaced. The tests write small files into a temporary asset root, load them into a
 * fresh world and look at the components that come out. Holder, Slot and Catalogue supply fields
 * of many types, which the engine reaches through their Fields methods. Broken input has to end in
 * a LoadError whose text says where the fault is, and a scene that fails to load must leave the
 * current one in place.
 */
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/dump.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/template_ref.h"
#include "engine/core/world.h"
#include "support/temp_dir.h"

namespace {

enum class Kind { coin, key, magnet };

// Not a component, only a value inside Holder. Having its own Fields is what lets a list of slots
// be read from JSON objects.
struct Slot {
    std::string name;
    float weight = 1;
    template <class V>
    void Fields(V& v) {
        v("name", name);
        v("weight", weight);
    }
};

// Mixes plain values, an enum, lists and references, so one component can exercise loading,
// dumping and copying together.
class Holder : public engine::Component {
    ENGINE_COMPONENT(Holder)
public:
    int count = 3;
    float speed = 1.5f;
    std::string label = "none";
    Kind kind = Kind::coin;
    engine::Vec3 offset;
    engine::Color tint;
    std::vector<int> numbers;
    std::vector<Slot> slots;
    engine::Ref<engine::Object> target;
    engine::Ref<Holder> partner;
    std::vector<engine::Ref<engine::Object>> points;
    int runtimeOnly = 0;  // not a field: never copied
    // The strings are the keys used in the files, and they appear again in dumps and error texts.
    // A key that isn't listed here is a load error, as the misspelt "cuont" below shows.
    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("speed", speed);
        v("label", label);
        v("kind", kind);
        v("offset", offset);
        v("tint", tint);
        v("numbers", numbers);
        v("slots", slots);
        v("target", target);
        v("partner", partner);
        v("points", points);
    }
};
ENGINE_REGISTER_COMPONENT(Holder)

class Catalogue : public engine::Component {
    ENGINE_COMPONENT(Catalogue)
public:
    // Holds template names, not objects: get() does the lookup, so a list can name templates that
    // haven't been read yet.
    std::vector<engine::TemplateRef> entries;
    template <class V>
    void Fields(V& v) {
        v("entries", entries);
    }
};
ENGINE_REGISTER_COMPONENT(Catalogue)

}  // namespace

// The unnamed namespace is closed around this because a specialization has to stand in a namespace
// that encloses engine, here the global one.
template <>
struct engine::EnumNames<Kind> {
    static constexpr bool available = true;
    // Listed in the order of the enumerators: "magnet" at index 2 goes with Kind::magnet, whose
    // value is 2. A new kind needs its name at the same position.
    static constexpr const char* names[] = {"coin", "key", "magnet"};
};

namespace {

// The temporary directory becomes an asset root before each test body runs, so LoadScene("level")
// finds scenes/level.json and a template called "coin" comes from templates/coin.json.
class DataTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Assets::AddRoot(dir.path()); }
    trombel::test::TempDir dir;
};

TEST_F(DataTest, SceneWithNestedObjectsAndReferencesLoads) {
    dir.Write("scenes/level.json", R"({ "objects": [
      { "name": "Track", "position": [0, 0, 10], "layer": "Vex-Terrain", "children": [
          { "name": "Piece", "rotation": [0, 90, 0], "children": [ { "name": "Coin", "active": false } ] } ] },
      { "name": "Hero", "survive": true, "components": [
          { "type": "Holder", "count": 7, "label": "hero", "kind": "magnet", "offset": [1, 2, 3],
            "tint": "#FF800080", "numbers": [4, 5], "slots": [ { "name": "a", "weight": 2 } ],
            "target": "Track/Piece/Coin", "partner": "Hero", "points": ["Track", "Track/Piece"] } ] }
    ] })");
    engine::World world;
    world.LoadScene("level");

    engine::Object* coin = world.Find("Track/Piece/Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_FALSE(coin->ActiveSelf());
    EXPECT_EQ(world.Find("Track")->layer, engine::Layers::NameToLayer("Vex-Terrain"));
    // Piece has no position of its own, so its world z of 10 comes from Track alone.
    EXPECT_NEAR(world.Find("Track/Piece")->transform().Position().z, 10, 1e-5);

    auto* h = world.Find("Hero")->GetComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->count, 7);
    EXPECT_FLOAT_EQ(h->speed, 1.5f) << "a missing field keeps its default";
    EXPECT_EQ(h->kind, Kind::magnet);
    EXPECT_EQ(h->offset, (engine::Vec3{1, 2, 3}));
    // The second byte pair of "#FF800080" is green: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(h->tint.g, 128 / 255.0f, 1e-6);
    EXPECT_EQ(h->numbers, (std::vector<int>{4, 5}));
    ASSERT_EQ(h->slots.size(), 1u);
    EXPECT_EQ(h->slots[0].weight, 2);
    EXPECT_EQ(h->target.get(), coin);
    // "Hero" names an object, yet the field refers to a Holder, so the reference resolves to the
    // component on that object, here h itself.
    EXPECT_EQ(h->partner.get(), h);
    ASSERT_EQ(h->points.size(), 2u);
    EXPECT_EQ(h->points[1].get(), world.Find("Track/Piece"));

    // A dump uses the same words as the files: the enum by name, the reference as a path from the
    // root.
    std::string dump = engine::DumpText(*h);
    EXPECT_NE(dump.find("Holder.kind = \"magnet\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("Holder.target = \"Track/Piece/Coin\""), std::string::npos) << dump;
}

// The place is built up from the outside in: file, object path, component, field. The unknown type
// sits on B inside A, so its error reads "A/B" and not just "B".
TEST_F(DataTest, LoadErrorsNameTheFileTheObjectAndTheField) {
    struct Case {
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]}]})",
         "scenes/bad.json: A/B: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "cuont": 1}]}]})",
         "scenes/bad.json: A: Holder: unknown field \"cuont\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": "x"}]}]})",
         "scenes/bad.json: A: Holder.count: expected a number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "A/Missing"}]}]})",
         "scenes/bad.json: A: Holder.target: no object \"A/Missing\" in this file"},
        {R"({"objects": [{"name": "A", "layer": "Nowhere"}]})", "scenes/bad.json: A: placement: unknown layer"},
    };
    for (const Case& c : cases) {
        // The cases share one file name, which keeps the expected texts alike. Each gets a new
        // world, so nothing of a failed load reaches the next case.
        dir.Write("scenes/bad.json", c.body);
        engine::World world;
        try {
            world.LoadScene("bad");
            ADD_FAILURE() << "no error for " << c.body;
        } catch (const engine::LoadError& e) {
            // Looks for a part of the message only, so the expected text may stop short of its
            // end.
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

// Malformed files that once ended the program with an uncaught exception or a stack overflow.
TEST_F(DataTest, MalformedFilesFailAsLoadErrorsNotCrashes) {
    // Builds 100000 objects, one inside the other: each opening leaves an object and its children
    // list unclosed, and the last loop closes them with "]}". That is far past the limit of 64
    // levels that the error names.
    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += R"({"name": "N", "children": [)";
    deep += R"({"name": "Last"})";
    for (int i = 0; i < 100000; ++i) deep += "]}";
    // The template has itself as a child, so expanding it would never end.
    dir.Write("templates/loop.json", R"({"objects": [{"name": "L", "children": [{"template": "loop"}]}]})");
    struct Case {
        std::string body;
        const char* expected;
    };
    // The numbers fail at different stages. 1e400 doesn't fit a double, so the JSON parser itself
    // refuses it; 1e39 fits a double but not a float, whose largest value is about 3.4e38;
    // 4294967296 is 2 to the power 32, too large for a 32-bit int. The file name must be in the
    // message in each of these cases, also when the parser is the one that fails.
    const Case cases[] = {
        {R"({"objects": [{"name": 5}]})", "scenes/bad.json: \"name\" must be a text"},
        {R"({"objects": [{"name": "A", "active": "yes"}]})", "scenes/bad.json: A: \"active\" must be true or false"},
        {R"({"objects": [{"name": "A", "children": [{"name": "B", "active": 1}]}]})",
         "scenes/bad.json: A/B: \"active\" must be true or false"},
        {R"({"objects": [{"name": "A", "survive": "no"}]})", "scenes/bad.json: A: placement: \"survive\" must be"},
        {R"({"objects": [{"name": "A", "position": [1e400, 0, 0]}]})",
         "scenes/bad.json: [json.exception.out_of_range.406]"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 1e30}]}]})",
         "scenes/bad.json: A: Holder.count: the number 1e+30 is out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 4294967296}]}]})",
         "scenes/bad.json: A: Holder.count: the number 4294967296 is out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": -1e300}]}]})",
         "scenes/bad.json: A: Holder.speed: the number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "offset": [0, 1e39, 0]}]}]})",
         "scenes/bad.json: A: Holder.offset: the number"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "kind": 7}]}]})",
         "scenes/bad.json: A: Holder.kind: no value 7"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "numbers": [1, 2.5e12]}]}]})",
         "scenes/bad.json: A: Holder.numbers: the number"},
        {R"({"objects": [)" + deep + "]}", "children nest deeper than 64 levels"},
        {R"({"objects": [{"template": "loop"}]})", "template \"loop\" is made of itself"},
    };
    for (const Case& c : cases) {
        dir.Write("scenes/bad.json", c.body);
        engine::World world;
        try {
            world.LoadScene("bad");
            // Cut short because the deeply nested body is nearly 3 MB long.
            ADD_FAILURE() << "no error for " << c.body.substr(0, 200);
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(DataTest, SceneLoadReplacesTheSceneButKeepsSurvivors) {
    dir.Write("scenes/one.json", R"({"objects": [{"name": "Keep", "survive": true}, {"name": "Drop"}]})");
    dir.Write("scenes/two.json", R"({"objects": [{"name": "New"}]})");
    engine::World world;
    world.LoadScene("one");
    // A Ref, not a plain pointer, because the object goes away with its scene and a plain pointer
    // couldn't be asked about that afterwards.
    engine::Ref<engine::Object> drop(world.Find("Drop"));
    world.LoadScene("two");
    EXPECT_NE(world.Find("Keep"), nullptr);
    EXPECT_NE(world.Find("New"), nullptr);
    // No frame has run since the load, so the handle must read absent as soon as the new scene is
    // in.
    EXPECT_FALSE(drop);
    EXPECT_EQ(world.SceneName(), "two");
}

// Asks for a scene from its tick, as a button does.
class SceneSwitch : public engine::Component {
    ENGINE_COMPONENT(SceneSwitch)
public:
    std::string scene;
    template <class V>
    void Fields(V& v) {
        v("scene", scene);
    }

protected:
    void Update() override {
        // The exchange empties the field as it makes the request, so one request goes out for each
        // name set. Without it the next tick would ask again, and the test below would count two
        // errors.
        if (!scene.empty()) world().LoadScene(std::exchange(scene, {}));
    }
};
ENGINE_REGISTER_COMPONENT(SceneSwitch)

TEST_F(DataTest, AMissingSceneLeavesTheCurrentOneAsItIs) {
    dir.Write("scenes/one.json", R"({"objects": [{"name": "Stay", "components": [{"type": "SceneSwitch"}]}]})");
    engine::World world;
    world.LoadScene("one");
    // Called from outside a frame, the failed load throws to the caller. The same request made
    // from a tick, further down, is reported through the log instead.
    EXPECT_THROW(world.LoadScene("nowhere"), engine::LoadError);
    ASSERT_NE(world.Find("Stay"), nullptr);

    std::vector<std::string> errors;
    // The sink refers to the local errors vector, so the old sink has to be put back before this
    // test ends. The text arrives as a view and is copied into a string to outlast the call.
    auto old = engine::log::SetSink([&](engine::log::Level level, std::string_view text) {
        if (level == engine::log::Level::error) errors.emplace_back(text);
    });
    world.Find("Stay")->GetComponent<SceneSwitch>()->scene = "nowhere";
    // The first frame's Update makes the request. The second would show a load that was put off or
    // asked for twice.
    world.Frame(0.02f);
    world.Frame(0.02f);
    engine::log::SetSink(std::move(old));
    EXPECT_NE(world.Find("Stay"), nullptr);
    EXPECT_EQ(world.SceneName(), "one");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scenes/nowhere.json"), std::string::npos) << errors[0];
}

// Copying has to tell two kinds of reference apart. One that points into the template (its child,
// its component, its root) must point to the matching part of the copy; one that points elsewhere
// must stay as it is.
TEST_F(DataTest, TemplateCopyPointsInsideReferencesIntoTheCopyAndKeepsOutsideOnes) {
    engine::World world;
    engine::Object* outside = world.CreateObject("Outside");
    engine::Object* t = world.AddTemplate("runner");
    engine::Object* body = world.CreateObject("Body", t);
    auto* h = t->AddComponent<Holder>();
    h->count = 9;
    h->target = body;
    h->partner = h;
    // Both kinds in one list, so each element has to be decided on its own.
    h->points = {outside, t};
    h->runtimeOnly = 5;
    EXPECT_FALSE(body->ActiveInHierarchy()) << "templates are kept inactive";

    engine::Object* copy = world.Instantiate(*t);
    auto* hc = copy->GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    // The copy doesn't inherit the inactive state in which the template is kept.
    EXPECT_TRUE(copy->ActiveInHierarchy());
    EXPECT_EQ(hc->count, 9);
    // The copy has the initial 0, not the template's 5, as runtimeOnly isn't listed in Fields.
    EXPECT_EQ(hc->runtimeOnly, 0);
    EXPECT_EQ(hc->target.get(), copy->FindChild("Body"));
    EXPECT_EQ(hc->partner.get(), hc);
    EXPECT_EQ(hc->points[0].get(), outside);
    EXPECT_EQ(hc->points[1].get(), copy);
}

TEST_F(DataTest, TemplateFilesLoadOnFirstUseAndSceneObjectsCanStartFromThem) {
    dir.Write("templates/coin.json",
              R"({"objects": [{"name": "Coin", "components": [{"type": "Holder", "kind": "coin", "target": "Coin/Mesh"}],
                  "children": [{"name": "Mesh"}]}]})");
    dir.Write("scenes/row.json", R"({"objects": [
        {"name": "Key", "template": "coin", "position": [5, 0, 0], "components": [{"type": "Holder", "kind": "key"}]},
        {"name": "Spawner", "components": [{"type": "Holder", "target": "template:coin"}]} ]})");
    engine::World world;
    world.LoadScene("row");
    engine::Object* key = world.Find("Key");
    ASSERT_NE(key, nullptr);
    auto* h = key->GetComponent<Holder>();
    EXPECT_EQ(h->kind, Kind::key) << "the scene's fields override the template's";
    // The scene gives no target, so the template's "Coin/Mesh" still holds, but it leads to the
    // Mesh under Key, although the root no longer has the name Coin.
    EXPECT_EQ(h->target.get(), key->FindChild("Mesh"));
    EXPECT_EQ(key->transform().Position().x, 5);
    // With the "template:" prefix the field refers to the shared template itself, so the pointers
    // are equal and no copy is made.
    EXPECT_EQ(world.Find("Spawner")->GetComponent<Holder>()->target.get(), world.Template("coin"));
}

// Reading a scene only stores the names in its TemplateRef fields, which is why "ghost", which has
// no file, doesn't stop the load.
TEST_F(DataTest, NamedTemplatesAreMadeOnlyWhenFirstAskedFor) {
    dir.Write("templates/coin.json", R"({"objects": [{"name": "Coin"}]})");
    dir.Write("templates/gem.json", R"({"objects": [{"name": "Gem"}]})");
    dir.Write("scenes/shop.json", R"({"objects": [{"name": "Shop", "components": [
        {"type": "Catalogue", "entries": ["template:coin", "template:gem", "template:ghost"]}]}]})");
    engine::World world;
    world.LoadScene("shop");
    auto* shop = world.Find("Shop")->GetComponent<Catalogue>();
    ASSERT_EQ(shop->entries.size(), 3u);
    EXPECT_EQ(shop->entries[1].Name(), "gem");
    EXPECT_TRUE(world.TemplateRoots().empty()) << "naming a template reads none";

    engine::Object* gem = shop->entries[1].get();
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem, world.Template("gem"));
    // Asking for gem made gem only; coin, named in the same list, is still unread.
    EXPECT_EQ(world.TemplateRoots().size(), 1u);
    auto* copy = world.Instantiate(*world.Find("Shop"))->GetComponent<Catalogue>();
    EXPECT_EQ(copy->entries[1].get(), gem) << "a copy names the same template";
    EXPECT_EQ(shop->entries[2].get(), nullptr) << "a missing template reads absent when asked for, not at load";
    EXPECT_EQ(engine::DumpComponent(*shop)["entries"][0], "template:coin");

    dir.Write("scenes/bad.json", R"({"objects": [{"name": "Shop", "components": [
        {"type": "Catalogue", "entries": ["coin"]}]}]})");
    // A bare "coin" without the "template:" prefix is refused while the scene loads, and not left
    // until someone asks for the entry.
    EXPECT_THROW(engine::World().LoadScene("bad"), engine::LoadError);
}

}  // namespace
