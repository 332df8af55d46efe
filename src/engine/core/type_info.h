#pragma once
// What the engine knows of a component type: its name, how to make one, and the field list and
// methods it registered (see reflect.h for how a type registers).
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
struct LoadContext;
struct CopyContext;
struct PictureSet;

using MethodFn = std::function<void(Component&, std::string_view argument)>;

struct TypeInfo {
    std::string name;
    std::unique_ptr<Component> (*create)() = nullptr;
    // Authored values from a data file; unknown field names are load errors.
    void (*load)(Component&, const nlohmann::json&, LoadContext&) = nullptr;
    // Field values from another component of the same type; references are re-pointed by the context.
    void (*copy)(const Component& from, Component& to, CopyContext&) = nullptr;
    // Field values as a data object, for tests and the automation mode.
    void (*dump)(const Component&, nlohmann::json&) = nullptr;
    // Adds the pictures the fields hold (field_pictures.h).
    void (*pictures)(const Component&, PictureSet&) = nullptr;
    std::unordered_map<std::string, MethodFn> methods;
    bool hasUpdate = false, hasFixedUpdate = false, hasLateUpdate = false;
    // Whether components of this type are a given class, by TypeQueryId: -1 until first asked. Every
    // component of a type answers alike, so a lookup by class casts once per type, not per component.
    mutable std::vector<signed char> isA;
    // Some world lists the live components of this type (World::Live).
    mutable bool listedLive = false;

    const MethodFn* FindMethod(std::string_view method) const;
};

int NextTypeQueryId();
// A small number per class that components are looked up by.
template <class T>
int TypeQueryId() {
    static const int id = NextTypeQueryId();
    return id;
}

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static void Add(const TypeInfo& type);
    static std::vector<const TypeInfo*> All();
};

}  // namespace engine

// Put first in a component's class body; pair with ENGINE_REGISTER_COMPONENT in its .cpp file.
#define ENGINE_COMPONENT(T)                                                                          \
public:                                                                                              \
    static const ::engine::TypeInfo& StaticType();                                                   \
    const ::engine::TypeInfo& Type() const override { return StaticType(); }                         \
    static constexpr bool EngineOverrides(int tick) {                                                \
        using Base = void (::engine::Component::*)();                                                \
        return tick == 0   ? !std::is_same_v<decltype(&T::Update), Base>                             \
               : tick == 1 ? !std::is_same_v<decltype(&T::FixedUpdate), Base>                        \
                           : !std::is_same_v<decltype(&T::LateUpdate), Base>;                        \
    }                                                                                                \
                                                                                                     \
private:
