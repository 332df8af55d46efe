#pragma once
// A template named in data ("template:hero_002") and made only when first asked for, in the world being
// run: for lists of which a run shows one or two (the character catalogue), so naming the others reads none
// of their files.
#include <string>

#include "engine/core/field_io.h"
#include "engine/core/ref.h"

namespace engine {

class Object;

class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string name) : name_(std::move(name)) {}

    // The template's name, without "template:".
    const std::string& Name() const { return name_; }
    // The template, made on first use; nullptr, with the reason logged once, when it cannot be made.
    Object* get() const;
    Object* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::string name_;
    mutable Ref<Object> made_;
    mutable bool failed_ = false;
};

template <>
struct FieldIO<TemplateRef> {
    static void Read(const Json& j, TemplateRef& v, LoadContext& ctx);
    static void Write(const TemplateRef& v, Json& j);
    static void Copy(const TemplateRef& from, TemplateRef& to, CopyContext&) { to = from; }
};

}  // namespace engine
