/*
 * Turns parsed JSON into live object trees and copies existing trees. A build creates the objects
 * of a file depth first with their placement and components, then resolves the references between
 * them, checks the methods they call by name, and activates the roots last. An object that names a
 * template starts as a copy of that template's tree, and its own keys are then laid over the copy.
 * One load context runs through the whole build and carries the file and object path that error
 * messages show.
 */
#include "engine/core/scene_loader.h"

#include "engine/core/assets.h"
#include "engine/core/field_io.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// A root copy is made inactive before its components arrive, so nothing wakes before its fields are in place.
Object* CopyObject(World& world, const Object& from, Object* parent, CopyContext& ctx,
                   std::vector<std::pair<const Component*, Component*>>& pairs, bool root) {
    Object* to = world.CreateObject(from.name, parent);
    to->SetActive(root ? false : from.ActiveSelf());
    to->layer = from.layer;
    // Local values are enough: the parent was copied first, so the world placement follows from
    // it.
    to->transform().SetLocal(from.transform().LocalPosition(), from.transform().LocalRotation(),
                             from.transform().LocalScale());
    // Objects and components both go into this map from original to copy, which the later field
    // pass receives through ctx.
    ctx.copies[&from] = to;
    for (size_t i = 0; i < from.ComponentCount(); ++i) {
        const Component* c = from.ComponentAt(i);
        Component* copy = to->AddComponent(c->Type());
        copy->SetEnabled(c->Enabled());
        ctx.copies[c] = copy;
        pairs.emplace_back(c, copy);
    }
    for (size_t i = 0; i < from.ChildCount(); ++i) CopyObject(world, *from.Child(i), to, ctx, pairs, false);
    return to;
}

// A missing file and malformed text both end as a LoadError that starts with the file name, so
// callers handle one kind of failure.
Json Parse(const std::string& fileName) {
    auto text = Assets::ReadText(fileName);
    if (!text) throw LoadError(fileName + ": no such content file");
    // Besides syntax errors, parsing refuses numbers that overflow a double; both name the spot.
    try {
        return Json::parse(*text);
    } catch (const Json::exception& e) {
        throw LoadError(fileName + ": " + e.what());
    }
}

// Builds one file's objects by recursion. It shares the caller's context, whose objectPath and
// where it keeps in step with the object being read.
class Builder {
public:
    Builder(World& world, LoadContext& ctx) : world_(world), ctx_(ctx) {}

    // Returns the new object, inactive when it is a root of the build (activated by the caller).
    Object* BuildObject(const Json& data, Object* parent, bool root, int depth = 0) {
        if (!data.is_object()) ctx_.Fail("an object must be a data object");
        // A root has depth 0, so depths 0 to 64 pass and a child at 65 fails before it is created.
        // Objects that come with a template copy do not count.
        if (depth > SceneLoader::kMaxDepth)
            ctx_.Fail("children nest deeper than " + std::to_string(SceneLoader::kMaxDepth) + " levels");
        std::string name = "Object";
        if (auto n = data.find("name"); n != data.end()) {
            if (!n->is_string()) ctx_.Fail("\"name\" must be a text");
            name = n->get<std::string>();
        }
        // The path grows on the way down and is put back before returning, so siblings start from
        // the same prefix: "Body" under "Hero" reads as "Hero/Body", and the next child of "Hero"
        // starts from "Hero" again.
        std::string outerPath = ctx_.objectPath;
        ctx_.objectPath = outerPath.empty() ? name : outerPath + "/" + name;
        Flag(data, "active", true);  // read by the caller; checked here, where a message names the object

        Object* o;
        if (auto t = data.find("template"); t != data.end()) {
            if (!t->is_string()) ctx_.Fail("\"template\" must name a template");
            Object* original = world_.Template(t->get<std::string>());
            if (!original) ctx_.Fail("no template \"" + t->get<std::string>() + "\"");
            // The copy comes back with its own flag off, for a child as well as a root. The
            // parent's loop or Build sets the flag the data asks for.
            o = SceneLoader::CopyTree(world_, *original, parent);
            // An object with no name, or one called "Object", takes the template's name.
            o->name = name == "Object" ? original->name : name;
        } else {
            o = world_.CreateObject(name, parent);
            // Only roots need switching off: a child made below an inactive root is inactive in
            // the hierarchy whatever its own flag says.
            if (root) o->SetActive(false);
        }
        ReadPlacement(data, *o);
        ReadComponents(data, *o);
        if (auto c = data.find("children"); c != data.end()) {
            if (!c->is_array()) ctx_.Fail("\"children\" must be a list");
            for (const Json& child : *c) {
                Object* built = BuildObject(child, o, false, depth + 1);
                // Sets just the child's own flag in effect, since the root above is still
                // inactive; it counts once Build activates the root.
                built->SetActive(Flag(child, "active", true));
            }
        }
        static const char* const kKeys[] = {"name",     "active",     "layer",    "survive", "position",
                                            "rotation", "scale",      "template", "components", "children"};
        // A misspelt key fails the load here instead of being ignored. A new object key must be
        // added to kKeys as well as read above.
        for (auto it = data.begin(); it != data.end(); ++it)
            if (std::find(std::begin(kKeys), std::end(kKeys), it.key()) == std::end(kKeys))
                ctx_.Fail("unknown key \"" + it.key() + "\"");
        ctx_.objectPath = outerPath;
        return o;
    }

    // A true/false key of an object, read after the object has been checked as a data object.
    bool Flag(const Json& data, const char* key, bool fallback) {
        auto it = data.find(key);
        if (it == data.end()) return fallback;
        if (!it->is_boolean()) ctx_.Fail(std::string("\"") + key + "\" must be true or false");
        return it->get<bool>();
    }

private:
    // Each key is optional, and one that is absent leaves the object's present value, which on a
    // template copy is the one copied from the original.
    void ReadPlacement(const Json& data, Object& o) {
        ctx_.where = "placement";
        Transform& t = o.transform();
        if (auto p = data.find("position"); p != data.end()) {
            Vec3 v;
            FieldIO<Vec3>::Read(*p, v, ctx_);
            t.SetLocalPosition(v);
        }
        if (auto r = data.find("rotation"); r != data.end()) {
            Quat q;
            FieldIO<Quat>::Read(*r, q, ctx_);
            t.SetLocalRotation(q);
        }
        if (auto s = data.find("scale"); s != data.end()) {
            Vec3 v;
            FieldIO<Vec3>::Read(*s, v, ctx_);
            t.SetLocalScale(v);
        }
        if (auto l = data.find("layer"); l != data.end()) {
            // The range check comes before get<int>, so an oversized number becomes -1 rather than
            // a wrapped layer. Anything that is neither an integer nor text, such as 3.5, also
            // becomes -1 and fails below.
            int layer = l->is_number_integer() ? (detail::NumberFits<int>(*l) ? l->get<int>() : -1)
                        : l->is_string()       ? Layers::NameToLayer(l->get<std::string>())
                                               : -1;
            if (layer < 0 || layer >= Layers::kCount) ctx_.Fail("unknown layer " + l->dump());
            o.layer = layer;
        }
        o.survive = Flag(data, "survive", o.survive);
        // Cleared so that a later failure is not reported as one in the placement.
        ctx_.where.clear();
    }

    void ReadComponents(const Json& data, Object& o) {
        auto list = data.find("components");
        if (list == data.end()) return;
        if (!list->is_array()) ctx_.Fail("\"components\" must be a list");
        for (const Json& c : *list) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                ctx_.Fail("a component needs a \"type\"");
            std::string type = c["type"].get<std::string>();
            const TypeInfo* info = TypeRegistry::Find(type);
            if (!info) ctx_.Fail("unknown component type \"" + type + "\"");
            // Looking for the type first is what lets data adjust a template copy. It also means
            // that two entries of one type in a list fill the same component, the second writing
            // over fields both give.
            Component* target = o.GetComponent(*info);
            if (!target) target = o.AddComponent(*info);
            if (auto e = c.find("enabled"); e != c.end() && e->is_boolean()) target->SetEnabled(e->get<bool>());
            info->load(*target, c, ctx_);
        }
    }

    World& world_;
    LoadContext& ctx_;
};

// "Root/Child" from the build's parent, as the file names the object.
std::string PathInFile(const Object& o, const Object* parent) {
    // The walk stops below the build's parent, or at a scene or template root, where Parent() is
    // nullptr. For "Body" under "Hero" it starts with "Body" and puts "Hero/" in front.
    std::string path = o.name;
    for (const Object* up = o.Parent(); up && up != parent; up = up->Parent()) path = up->name + "/" + path;
    return path;
}

// Looks at the target's own components and not at its children's.
bool HasMethod(const Object& target, std::string_view method) {
    for (size_t i = 0; i < target.ComponentCount(); ++i)
        if (target.ComponentAt(i)->Type().FindMethod(method)) return true;
    return false;
}

// Every method the built objects call by name must exist where they will call it, so that a misspelt or
// missing one fails as the file loads rather than silently at the call.
void CheckNamedCalls(const LoadContext& ctx, const std::vector<Object*>& roots, const Object* parent) {
    std::vector<Component*> components;
    // Inactive objects must be included: the roots are still switched off at this point, and
    // without the flag the search would return nothing.
    for (Object* root : roots) root->GetComponentsInChildren(components, true);
    std::vector<NamedCall> calls;
    for (Component* c : components) {
        calls.clear();
        c->NamedCalls(calls);
        for (const NamedCall& call : calls) {
            // A call without a target has nothing to check and passes.
            if (!call.target || HasMethod(*call.target, call.method)) continue;
            std::string from = call.from.empty() ? "" : " (named in " + call.from + ")";
            throw LoadError(ctx.file + ": " + PathInFile(c->object(), parent) + ": " + c->Type().name + " calls " +
                            call.method + from + ", which no component of " + PathInFile(*call.target, parent) +
                            " has");
        }
    }
}

}  // namespace

Object* SceneLoader::CopyTree(World& world, const Object& original, Object* parent) {
    CopyContext ctx;
    std::vector<std::pair<const Component*, Component*>> pairs;
    Object* copy = CopyObject(world, original, parent, ctx, pairs, true);
    // Fields are copied only after the whole tree exists. By then ctx.copies has an entry for
    // every object and component in it, including those that come later in the tree than the
    // field's owner.
    for (auto& [from, to] : pairs) from->Type().copy(*from, *to, ctx);
    return copy;
}

void SceneLoader::Build(World& world, const Json& file, const std::string& fileName, Object* parent) {
    LoadContext ctx;
    ctx.world = &world;
    ctx.file = fileName;
    if (!file.is_object() || !file.contains("objects") || !file["objects"].is_array())
        ctx.Fail("a content file holds { \"objects\": [...] }");
    std::vector<std::pair<Object*, bool>> built;
    Builder builder(world, ctx);
    // Field readers check what they take; a reader that asks the data for the wrong type still fails
    // as a LoadError at its place, never as a stray exception.
    try {
        for (const Json& data : file["objects"]) {
            Object* o = builder.BuildObject(data, parent, true);
            // Read after BuildObject, which has already made sure that data is an object and the
            // flag a boolean.
            built.emplace_back(o, builder.Flag(data, "active", true));
            ctx.roots.push_back(o);
        }
        // Runs once all roots are built, so an object can refer to one that stands further down
        // the file.
        ctx.ResolvePending();
    } catch (const Json::exception& e) {
        ctx.Fail(e.what());
    }
    CheckNamedCalls(ctx, ctx.roots, parent);
    // Activation waits until every root is built, resolved and checked, so components wake among
    // complete neighbours. A failure earlier leaves this build's roots inactive.
    for (auto& [o, active] : built) o->SetActive(active);
}

Object* SceneLoader::LoadTemplate(World& world, const std::string& name, Object* holder) {
    std::string fileName = "templates/" + name + ".json";
    Json file = Parse(fileName);
    // The order of the tests matters: contains is false for anything but a JSON object, so
    // "objects" is not looked up in a list or a number.
    if (!file.contains("objects") || !file["objects"].is_array() || file["objects"].size() != 1)
        throw LoadError(fileName + ": a template holds exactly one root object");
    size_t before = holder->ChildCount();
    Build(world, file, fileName, holder);
    return holder->Child(before);
}

Json SceneLoader::ReadScene(const std::string& name) { return Parse(SceneFile(name)); }

}  // namespace engine
