/*
 * Names a template in data and makes it through the current world when get() is first called, then
 * answers from the kept result. Reading and writing only add or strip the prefix, so
 * "template:hero_002" is held as "hero_002".
 */
#include "engine/core/template_ref.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {
namespace {
constexpr std::string_view kPrefix = "template:";
}

Object* TemplateRef::get() const {
    World* world = World::Current();
    // Without a current world nothing is marked as failed, so a later call can still make the
    // template.
    if (made_ || failed_ || !world || name_.empty()) return made_.get();
    try {
        made_ = world->Template(name_);
        if (!made_) log::Error(Cat("no template \"", name_, "\""));
    } catch (const LoadError& e) {
        log::Error(e.what());
    }
    failed_ = !made_;
    return made_.get();
}

void FieldIO<TemplateRef>::Read(const Json& j, TemplateRef& v, LoadContext& ctx) {
    if (j.is_null()) {
        v = {};
        return;
    }
    if (!j.is_string() || !j.get_ref<const std::string&>().starts_with(kPrefix)) ctx.Fail("expected \"template:NAME\"");
    v = TemplateRef(j.get_ref<const std::string&>().substr(kPrefix.size()));
}

void FieldIO<TemplateRef>::Write(const TemplateRef& v, Json& j) {
    if (v.Name().empty()) j = nullptr;
    else j = std::string(kPrefix) + v.Name();
}

}  // namespace engine
