#pragma once
// How each kind of field value is read from a data file, written for a dump and copied between
// instances. Services add specialisations of FieldIO for their own resource handles.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>
#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace engine {

using Json = nlohmann::json;

// A data file could not be turned into objects; the message names the file, the object and the field.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct LoadContext {
    World* world = nullptr;
    std::string file;
    std::string objectPath;
    std::string where;  // component and field being read
    // The file's root objects: a reference path starts with one of their names.
    std::vector<Object*> roots;
    // References are resolved once the whole file is built, so they may point forward.
    std::vector<std::function<void()>> pendingRefs;

    [[noreturn]] void Fail(const std::string& what) const;
    // "Root/Child/Grandchild" inside the file, or "template:NAME" for a template's root.
    Object* ResolvePath(const std::string& path) const;
    void ResolvePending();
};

struct CopyContext {
    // Originals inside the copied tree, mapped to their copies.
    std::unordered_map<const Trackable*, Trackable*> copies;
    template <class T>
    T* Remap(T* original) const {
        if (!original) return nullptr;
        auto it = copies.find(static_cast<const Trackable*>(original));
        return it == copies.end() ? original : dynamic_cast<T*>(it->second);
    }
};

// Names for an enumeration's values, indexed by value, so data files may write "coin" for 0.
template <class E>
struct EnumNames {
    static constexpr bool available = false;
};

template <class T, class Enable = void>
struct FieldIO;

template <class V>
void VisitFields(auto& target, V& visitor) {
    if constexpr (requires { target.Fields(visitor); }) target.Fields(visitor);
}

namespace detail {
// Whether a JSON number converts to T inside T's range. Integer fields take fractions, dropping them.
template <class T>
bool NumberFits(const Json& j) {
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number_float()) return true;
        double v = j.get<double>();
        return std::isfinite(v) && std::fabs(v) <= Limits::max();
    } else {
        if (j.is_number_unsigned()) return j.get<uint64_t>() <= static_cast<uint64_t>(Limits::max());
        if (j.is_number_integer()) {
            auto v = j.get<int64_t>();
            if constexpr (std::is_signed_v<T>) return v >= Limits::min() && v <= Limits::max();
            else return v >= 0 && static_cast<uint64_t>(v) <= Limits::max();
        }
        // max + 1 and min are powers of two, exact as doubles at every width.
        const double above = 2.0 * static_cast<double>(Limits::max() / 2 + 1);
        const double below = Limits::is_signed ? -above : 0.0;
        double v = j.get<double>();
        return v >= below && v < above;
    }
}
}  // namespace detail

template <class T>
struct FieldIOAssign {
    static void Copy(const T& from, T& to, CopyContext&) { to = from; }
};

template <class T>
struct FieldIO<T, std::enable_if_t<std::is_arithmetic_v<T>>> : FieldIOAssign<T> {
    static void Read(const Json& j, T& v, LoadContext& ctx) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!j.is_boolean() && !j.is_number_integer()) ctx.Fail("expected true or false");
            v = j.is_boolean() ? j.get<bool>() : j.get<int>() != 0;
        } else {
            if (!j.is_number()) ctx.Fail("expected a number");
            if (!detail::NumberFits<T>(j)) ctx.Fail("the number " + j.dump() + " is out of range");
            v = j.get<T>();
        }
    }
    static void Write(const T& v, Json& j) { j = v; }
};

template <>
struct FieldIO<std::string> : FieldIOAssign<std::string> {
    static void Read(const Json& j, std::string& v, LoadContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a text");
        v = j.get<std::string>();
    }
    static void Write(const std::string& v, Json& j) { j = v; }
};

template <class E>
struct FieldIO<E, std::enable_if_t<std::is_enum_v<E>>> : FieldIOAssign<E> {
    static void Read(const Json& j, E& v, LoadContext& ctx) {
        if (j.is_number_integer()) {
            bool fits = detail::NumberFits<int>(j);
            if constexpr (EnumNames<E>::available)
                fits = fits && j.get<int>() >= 0 && j.get<size_t>() < std::size(EnumNames<E>::names);
            if (!fits) ctx.Fail("no value " + j.dump());
            v = static_cast<E>(j.get<int>());
            return;
        }
        if constexpr (EnumNames<E>::available) {
            if (j.is_string()) {
                const auto& names = EnumNames<E>::names;
                for (size_t i = 0; i < std::size(names); ++i)
                    if (j.get<std::string>() == names[i]) {
                        v = static_cast<E>(i);
                        return;
                    }
                ctx.Fail("unknown value \"" + j.get<std::string>() + "\"");
            }
        }
        ctx.Fail("expected an enumeration value");
    }
    static void Write(const E& v, Json& j) {
        if constexpr (EnumNames<E>::available) {
            const auto& names = EnumNames<E>::names;
            auto i = static_cast<size_t>(v);
            if (i < std::size(names)) {
                j = names[i];
                return;
            }
        }
        j = static_cast<int>(v);
    }
};

namespace detail {
void ReadFloats(const Json& j, float* out, size_t minCount, size_t maxCount, LoadContext& ctx);
}

template <>
struct FieldIO<Vec2> : FieldIOAssign<Vec2> {
    static void Read(const Json& j, Vec2& v, LoadContext& ctx) { detail::ReadFloats(j, &v.x, 2, 2, ctx); }
    static void Write(const Vec2& v, Json& j) { j = {v.x, v.y}; }
};
template <>
struct FieldIO<Vec3> : FieldIOAssign<Vec3> {
    static void Read(const Json& j, Vec3& v, LoadContext& ctx) { detail::ReadFloats(j, &v.x, 3, 3, ctx); }
    static void Write(const Vec3& v, Json& j) { j = {v.x, v.y, v.z}; }
};
template <>
struct FieldIO<Vec4> : FieldIOAssign<Vec4> {
    static void Read(const Json& j, Vec4& v, LoadContext& ctx) { detail::ReadFloats(j, &v.x, 4, 4, ctx); }
    static void Write(const Vec4& v, Json& j) { j = {v.x, v.y, v.z, v.w}; }
};
// [r, g, b], [r, g, b, a] from 0 to 1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldIO<Color> : FieldIOAssign<Color> {
    static void Read(const Json& j, Color& v, LoadContext& ctx);
    static void Write(const Color& v, Json& j) { j = {v.r, v.g, v.b, v.a}; }
};
// Euler degrees [x, y, z], or a quaternion [x, y, z, w].
template <>
struct FieldIO<Quat> : FieldIOAssign<Quat> {
    static void Read(const Json& j, Quat& v, LoadContext& ctx);
    static void Write(const Quat& v, Json& j) {
        Vec3 e = v.EulerAngles();
        j = {e.x, e.y, e.z};
    }
};

template <class T>
struct FieldIO<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& v, LoadContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected a list");
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldIO<T>::Read(j[i], v[i], ctx);
    }
    static void Write(const std::vector<T>& v, Json& j) {
        j = Json::array();
        for (const T& e : v) {
            Json item;
            FieldIO<T>::Write(e, item);
            j.push_back(std::move(item));
        }
    }
    static void Copy(const std::vector<T>& from, std::vector<T>& to, CopyContext& ctx) {
        to.resize(from.size());
        for (size_t i = 0; i < from.size(); ++i) FieldIO<T>::Copy(from[i], to[i], ctx);
    }
};

// A reference is written as the path of its object; a component reference takes the first component
// of its type on that object.
template <class T>
struct FieldIO<Ref<T>> {
    static void Read(const Json& j, Ref<T>& v, LoadContext& ctx) {
        if (j.is_null()) {
            v = nullptr;
            return;
        }
        if (!j.is_string()) ctx.Fail("expected an object path");
        std::string path = j.get<std::string>();
        std::string where = ctx.where, objectPath = ctx.objectPath;
        ctx.pendingRefs.push_back([&v, &ctx, path, where, objectPath] {
            ctx.where = where;
            ctx.objectPath = objectPath;
            Object* o = ctx.ResolvePath(path);
            if constexpr (std::is_same_v<T, Object>) {
                v = o;
            } else {
                T* c = o->GetComponent<T>();
                if (!c) ctx.Fail("object \"" + path + "\" has no component of the field's type");
                v = c;
            }
        });
    }
    static void Write(const Ref<T>& v, Json& j) {
        if (!v) {
            j = nullptr;
        } else if constexpr (std::is_same_v<T, Object>) {
            j = v->Path();
        } else {
            j = v->object().Path();
        }
    }
    static void Copy(const Ref<T>& from, Ref<T>& to, CopyContext& ctx) { to = ctx.Remap(from.get()); }
};

// The three visitors that walk a field list (a component's, or a value record's).
struct FieldLoader {
    const Json& data;
    LoadContext& ctx;
    std::string owner;
    std::vector<std::string> seen;
    template <class F>
    void operator()(const char* name, F& field) {
        seen.emplace_back(name);
        auto it = data.find(name);
        if (it == data.end()) return;
        std::string outer = ctx.where;
        ctx.where = owner + "." + name;
        FieldIO<F>::Read(*it, field, ctx);
        ctx.where = outer;
    }
    // Every key of the data object must name a field (or be one of the allowed extra keys).
    void CheckUnknown(std::initializer_list<const char*> extra = {}) const;
};

struct FieldCollector {
    std::vector<const void*> fields;
    template <class F>
    void operator()(const char*, F& field) { fields.push_back(&field); }
};

// Walks the copy's field list in step with the original's, collected beforehand.
struct FieldCopier {
    const std::vector<const void*>& from;
    CopyContext& ctx;
    size_t next = 0;
    template <class F>
    void operator()(const char*, F& field) {
        FieldIO<F>::Copy(*static_cast<const F*>(from[next++]), field, ctx);
    }
};

struct FieldDumper {
    Json& out;
    template <class F>
    void operator()(const char* name, F& field) { FieldIO<F>::Write(field, out[name]); }
};

template <class T>
void CopyFields(const T& from, T& to, CopyContext& ctx) {
    FieldCollector collector;
    VisitFields(const_cast<T&>(from), collector);
    FieldCopier copier{collector.fields, ctx};
    VisitFields(to, copier);
}

struct AnyFieldVisitor {
    template <class F>
    void operator()(const char*, F&) {}
};
template <class T>
concept FieldRecord = std::is_class_v<T> && requires(T& t, AnyFieldVisitor& v) { t.Fields(v); };

// Plain value records with a field list of their own are data objects.
template <FieldRecord T>
struct FieldIO<T> {
    static void Read(const Json& j, T& v, LoadContext& ctx) {
        if (!j.is_object()) ctx.Fail("expected a data object");
        FieldLoader loader{j, ctx, ctx.where, {}};
        VisitFields(v, loader);
        loader.CheckUnknown();
    }
    static void Write(const T& v, Json& j) {
        j = Json::object();
        FieldDumper dumper{j};
        VisitFields(const_cast<T&>(v), dumper);
    }
    static void Copy(const T& from, T& to, CopyContext& ctx) { CopyFields(from, to, ctx); }
};

}  // namespace engine
