/*
 * Finds a piece of game state by name and returns it as JSON, or assigns it from text. Access
 * serves both directions: it tries the world and process figures, then "text:" names, then dotted
 * names of a subject's component, and last the Modules field list. WriteStateField reads the
 * current value first, because its JSON kind decides how ParseLike reads the text, and then sends
 * the parsed value through Access again.
 */
#include "game/automation/state_fields.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/field_io.h"
#include "engine/core/log.h"
#include "engine/core/process_memory.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/localization/all_languages.h"

namespace trombel {
namespace {

using engine::Json;

// Declared ahead because NamedField uses it to read the text of a referenced object.
std::optional<Json> ComponentField(engine::Object& o, const std::string& field, const Json* assign,
                                   std::string* error);

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<engine::Ref<T>> : std::true_type {};

// Reads or writes one named field of a field list. A reference to an object that shows a text reads as
// that text.
struct NamedField {
    std::string_view name;
    // Stays empty when no field has the name, which is how Access reports an unknown one.
    std::optional<Json> value;
    const Json* assign = nullptr;
    // Must be set whenever assign is, since the assignment dereferences it.
    engine::LoadContext* ctx = nullptr;
    template <class F>
    void operator()(const char* fieldName, F& field) {
        if (name != fieldName) return;
        if (assign) engine::FieldIO<F>::Read(*assign, field, *ctx);
        // The field is written out after any assignment, so the result is what it holds now.
        Json j;
        engine::FieldIO<F>::Write(field, j);
        // A Ref to an Object gives the object directly; a Ref to a component gives it through its
        // owner.
        if constexpr (IsRef<F>::value) {
            engine::Object* target = nullptr;
            if constexpr (std::is_same_v<F, engine::Ref<engine::Object>>)
                target = field.get();
            else if (field)
                target = &field->object();
            // A target without a "text" field leaves the reference's own JSON in place.
            if (target)
                if (auto text = ComponentField(*target, "text", nullptr, nullptr)) j = *text;
        }
        value = std::move(j);
    }
};

// A component of the named object of the run: "hero" is the runner, "enemy" the pursuer, "race" the online race.
engine::Object* Subject(engine::World& world, std::string_view who) {
    if (who == "hero") return Modules::mainCharacter.get();
    if (who == "enemy" || who == "race") {
        const std::string_view type = who == "enemy" ? "EnemyController" : "RaceMatch";
        std::vector<engine::Component*> all;
        for (engine::Object* root : world.Roots()) root->GetComponentsInChildren(all);
        for (engine::Component* c : all)
            if (c->Type().name == type) return &c->object();
    }
    return nullptr;
}

// Each root is compared by itself before the search goes below it. With duplicate names the first
// match in root order wins.
engine::Object* FindByName(engine::World& world, std::string_view name) {
    for (engine::Object* root : world.Roots()) {
        if (root->name == name) return root;
        if (engine::Object* o = root->FindDeep(name)) return o;
    }
    return nullptr;
}

// Dumps the living components in order and uses the first whose dump has the field, so a later
// component with the same field name is not reached.
std::optional<Json> ComponentField(engine::Object& o, const std::string& field, const Json* assign,
                                   std::string* error) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        engine::Component* c = o.ComponentAt(i);
        if (!c->Alive()) continue;
        Json dump;
        c->Type().dump(*c, dump);
        if (!dump.contains(field)) continue;
        if (assign) {
            engine::LoadContext ctx;
            ctx.world = &o.world();
            ctx.file = "set";
            try {
                // Load receives an object with this single key, not a full dump.
                c->Type().load(*c, Json{{field, *assign}}, ctx);
            } catch (const engine::LoadError& e) {
                if (error) *error = e.what();
                return std::nullopt;
            }
            // Dumped again so that the caller gets the value as the component holds it after the
            // load.
            c->Type().dump(*c, dump);
        }
        return dump[field];
    }
    return std::nullopt;
}

// An empty result means an unknown name or a failed assignment; a JSON null means that the subject
// is known but absent at the moment.
std::optional<Json> Access(engine::World& world, const std::string& name, const Json* assign, std::string* error) {
    // These four names are answered here for reading only; an assignment falls through to the
    // lookups below.
    if (name == "scene" && !assign) return Json(world.SceneName());
    if (name == "residentKiB" && !assign) return Json(engine::ResidentKiB());
    if (name == "residentAnonKiB" && !assign) return Json(engine::ResidentAnonymousKiB());
    if (name == "heapKiB" && !assign) return Json(engine::HeapInUseKiB());
    if (name.starts_with("text:")) {
        engine::Object* o = FindByName(world, name.substr(5));
        if (!o) return std::nullopt;
        return ComponentField(*o, "text", assign, error);
    }
    if (size_t dot = name.find('.'); dot != std::string::npos) {
        std::string who = name.substr(0, dot), field = name.substr(dot + 1);
        if (who != "hero" && who != "enemy" && who != "race") return std::nullopt;
        engine::Object* o = Subject(world, who);
        // WriteStateField does not get past its first read in this case: ParseLike has no reading
        // for null, so the write is refused.
        if (!o) return Json(nullptr);
        if (field == "x" || field == "y" || field == "z") {
            // The whole position is copied, changed on one axis and put back, so the other two
            // keep their values: (1, 2, 3) with y set to 5 becomes (1, 5, 3).
            engine::Vec3 p = o->transform().Position();
            float* axis = field == "x" ? &p.x : field == "y" ? &p.y : &p.z;
            if (assign) {
                *axis = assign->get<float>();
                o->transform().SetPosition(p);
            }
            return Json(*axis);
        }
        return ComponentField(*o, field, assign, error);
    }
    NamedField visitor;
    visitor.name = name;
    engine::LoadContext ctx;
    ctx.world = &world;
    ctx.file = "set";
    visitor.assign = assign;
    visitor.ctx = &ctx;
    try {
        Modules::Fields(visitor);
    } catch (const engine::LoadError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
    return visitor.value;
}

// Reads text as the same JSON kind as current and returns nothing when it does not fit. A null or
// an object has no text form here, so both are refused.
std::optional<Json> ParseLike(const Json& current, const std::string& text) {
    if (current.is_boolean()) {
        if (text == "true") return Json(true);
        if (text == "false") return Json(false);
        return std::nullopt;
    }
    if (current.is_number_integer()) {
        long long v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The end check refuses trailing characters: "12a" parses as 12 but stops before the "a".
        if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
        return Json(v);
    }
    if (current.is_number()) {
        float v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // from_chars also accepts "inf" and "nan", so finiteness is tested separately.
        if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
        return Json(v);
    }
    if (current.is_string()) return Json(text);
    if (current.is_array()) {
        Json out = Json::array();
        // The first element stands for the kind of the whole list: with [1, 2] as current, "3;4"
        // gives [3, 4] and "3;x" is refused as a whole. Empty text gives an empty list.
        Json element = current.empty() ? Json("") : current[0];
        std::stringstream in(text);
        std::string part;
        while (!text.empty() && std::getline(in, part, ';')) {
            auto v = ParseLike(element, part);
            if (!v) return std::nullopt;
            out.push_back(*v);
        }
        return out;
    }
    return std::nullopt;
}

// Fields of the game record that index a fixed table; the game itself only ever sets them inside it.
struct IndexField {
    std::string_view name;
    // Valid values run from 0 to count - 1.
    int count;
};
constexpr IndexField kIndexFields[] = {{"indexLanguage", AllLanguages::languageCount}};

// Has to run before the assignment, because ParseLike accepts any integer that fits a long long.
// Names not in the table pass unchecked.
bool WithinBounds(const std::string& name, const std::string& text, std::string& error) {
    for (const IndexField& f : kIndexFields) {
        if (name != f.name) continue;
        // With a count of 3, "2" passes, while "3", "-1" and "2x" are refused with the allowed
        // range in error.
        int v = -1;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        if (ec == std::errc() && end == text.data() + text.size() && v >= 0 && v < f.count) return true;
        error = engine::Cat(name, " takes a whole number from 0 to ", f.count - 1);
        return false;
    }
    return true;
}

}  // namespace

std::optional<Json> ReadStateField(engine::World& world, const std::string& name) {
    return Access(world, name, nullptr, nullptr);
}

bool WriteStateField(engine::World& world, const std::string& name, const std::string& text, std::string& error) {
    auto current = Access(world, name, nullptr, nullptr);
    if (!current) {
        error = "unknown name " + name;
        return false;
    }
    if (!WithinBounds(name, text, error)) return false;
    // An empty list shows no element type: numbers are tried first, then texts.
    if (current->is_array() && current->empty())
        if (auto numbers = ParseLike(Json::array({0.0}), text); numbers && Access(world, name, &*numbers, nullptr))
            return true;
    // An empty list also arrives here when its text is not all numbers or the field did not take
    // them; its parts are then read as texts.
    auto value = ParseLike(*current, text);
    if (!value) {
        error = "\"" + text + "\" is not a value for " + name;
        return false;
    }
    // A load error from this second pass leaves its message in error.
    return Access(world, name, &*value, &error).has_value();
}

std::string FormatStateValue(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null: return "none";
        case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
        case Json::value_t::number_integer: return std::to_string(value.get<long long>());
        case Json::value_t::number_unsigned: return std::to_string(value.get<unsigned long long>());
        case Json::value_t::number_float: {
            char buffer[32];
            // Narrowed to float first, because JSON keeps floating numbers as doubles: a stored
            // 0.1f prints as 0.1 and not as 0.10000000149011612.
            auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value.get<float>());
            return std::string(buffer, end);
        }
        case Json::value_t::string: return value.get<std::string>();
        case Json::value_t::array: {
            std::string out;
            // Elements are formatted by the same rules, so a list inside a list is joined with the
            // same ";" and its grouping does not show.
            for (size_t i = 0; i < value.size(); ++i) out += (i ? ";" : "") + FormatStateValue(value[i]);
            return out;
        }
        default: return value.dump();
    }
}

}  // namespace trombel
