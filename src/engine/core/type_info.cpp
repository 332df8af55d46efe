/*
 * Keeps the process-wide table of component types by name, and hands out the small numbers used to
 * look components up by class. The table stores pointers, so a TypeInfo must outlive its entry.
 */
#include "engine/core/type_info.h"

#include <map>

namespace engine {
namespace {
// Built on first use, so types registering during static initialization find it ready.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
    static std::map<std::string, const TypeInfo*, std::less<>> types;
    return types;
}
}  // namespace

int NextTypeQueryId() {
    static int next = 0;
    return next++;
}

const MethodFn* TypeInfo::FindMethod(std::string_view method) const {
    auto it = methods.find(std::string(method));
    return it == methods.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    auto& types = Types();
    auto it = types.find(name);
    return it == types.end() ? nullptr : it->second;
}

void TypeRegistry::Add(const TypeInfo& type) { Types()[type.name] = &type; }

std::vector<const TypeInfo*> TypeRegistry::All() {
    std::vector<const TypeInfo*> all;
    for (auto& [name, type] : Types()) all.push_back(type);
    return all;
}

}  // namespace engine
