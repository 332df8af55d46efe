#pragma once
// Registration of a component type. In the class body:
//     ENGINE_COMPONENT(HeroController)
//     template <class V> void Fields(V& v) { v("idHero", idHero); v("myCollider", myCollider); }
//     static void Methods(engine::MethodTable<HeroController>& m) { m("MoveLeft", &HeroController::MoveLeft); }
// and in its .cpp file, inside its namespace:
//     ENGINE_REGISTER_COMPONENT(HeroController)
// The one field list loads data files, copies templates and dumps state. A type derived from another
// component calls its base's Fields from its own.
#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/field_io.h"
#include "engine/core/field_pictures.h"
#include "engine/core/type_info.h"

namespace engine {

namespace detail {
int ParseIntArgument(std::string_view text);
float ParseFloatArgument(std::string_view text);
}  // namespace detail

// Methods callable by name: from delayed calls, animation events, buttons and messages.
// They take no argument, or one int, float, bool or text parsed from the caller's argument.
template <class T>
class MethodTable {
public:
    explicit MethodTable(TypeInfo& type) : type_(type) {}
    void operator()(const char* name, void (T::*fn)()) {
        type_.methods[name] = [fn](Component& c, std::string_view) { (static_cast<T&>(c).*fn)(); };
    }
    void operator()(const char* name, void (T::*fn)(int)) {
        type_.methods[name] = [fn](Component& c, std::string_view a) {
            (static_cast<T&>(c).*fn)(detail::ParseIntArgument(a));
        };
    }
    void operator()(const char* name, void (T::*fn)(float)) {
        type_.methods[name] = [fn](Component& c, std::string_view a) {
            (static_cast<T&>(c).*fn)(detail::ParseFloatArgument(a));
        };
    }
    void operator()(const char* name, void (T::*fn)(bool)) {
        type_.methods[name] = [fn](Component& c, std::string_view a) {
            (static_cast<T&>(c).*fn)(a == "true" || a == "1");
        };
    }
    void operator()(const char* name, void (T::*fn)(const std::string&)) {
        type_.methods[name] = [fn](Component& c, std::string_view a) { (static_cast<T&>(c).*fn)(std::string(a)); };
    }

private:
    TypeInfo& type_;
};

template <class T>
const TypeInfo& MakeTypeInfo(const char* name) {
    static const TypeInfo info = [name] {
        TypeInfo t;
        t.name = name;
        t.create = [] { return std::unique_ptr<Component>(new T()); };
        t.load = [](Component& c, const Json& data, LoadContext& ctx) {
            FieldLoader loader{data, ctx, std::string(c.Type().name), {}};
            VisitFields(static_cast<T&>(c), loader);
            loader.CheckUnknown({"type", "enabled"});
        };
        t.copy = [](const Component& from, Component& to, CopyContext& ctx) {
            CopyFields(static_cast<const T&>(from), static_cast<T&>(to), ctx);
        };
        t.dump = [](const Component& c, Json& out) {
            out = Json::object();
            FieldDumper dumper{out};
            VisitFields(const_cast<T&>(static_cast<const T&>(c)), dumper);
        };
        t.pictures = [](const Component& c, PictureSet& out) {
            PictureCollector collector{out};
            VisitFields(const_cast<T&>(static_cast<const T&>(c)), collector);
        };
        if constexpr (requires(MethodTable<T>& m) { T::Methods(m); }) {
            MethodTable<T> table(t);
            T::Methods(table);
        }
        t.hasUpdate = T::EngineOverrides(0);
        t.hasFixedUpdate = T::EngineOverrides(1);
        t.hasLateUpdate = T::EngineOverrides(2);
        return t;
    }();
    static const bool registered = (TypeRegistry::Add(info), true);
    (void)registered;
    return info;
}

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
#define ENGINE_REGISTER_COMPONENT(T) ENGINE_REGISTER_COMPONENT_AS(T, #T)
// Registers under a data name other than the class name (a class "UiImage" that data files call "Image").
#define ENGINE_REGISTER_COMPONENT_AS(T, NAME)                                                   \
    const ::engine::TypeInfo& T::StaticType() { return ::engine::MakeTypeInfo<T>(NAME); }      \
    namespace {                                                                                 \
    [[maybe_unused]] const ::engine::TypeInfo& ENGINE_CONCAT(engineRegistered, __LINE__) =     \
        T::StaticType();                                                                        \
    }
