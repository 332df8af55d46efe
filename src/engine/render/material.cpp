/*
 * Resolves materials by name or from inline data, and writes them back in the form that keeps
 * sharing intact. A name leads to one object in a process-wide map, while inline data makes a new
 * object on each read.
 */
#include "engine/render/material.h"

#include <map>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<Material>>& NamedMaterials() {
    static std::map<std::string, std::shared_ptr<Material>> materials;
    return materials;
}
}  // namespace

std::shared_ptr<Material> Material::Named(const std::string& name) {
    auto& named = NamedMaterials();
    if (auto it = named.find(name); it != named.end()) return it->second;
    auto material = std::make_shared<Material>();
    // Entered before the file is read, so a missing file warns once and later calls share the same
    // default material.
    named[name] = material;
    auto text = Assets::ReadText("materials/" + name + ".json");
    if (!text) {
        log::Warning(Cat("material \"", name, "\" not found; drawing it white"));
        return material;
    }
    LoadContext ctx;
    ctx.file = "materials/" + name + ".json";
    Json data;
    try {
        data = Json::parse(*text);
    } catch (const Json::exception& e) {
        ctx.Fail(e.what());
    }
    FieldIO<Material>::Read(data, *material, ctx);
    return material;
}

void FieldIO<MaterialRef>::Read(const Json& j, MaterialRef& v, LoadContext& ctx) {
    if (j.is_string()) {
        v = Material::Named(j.get<std::string>());
        return;
    }
    auto material = std::make_shared<Material>();
    FieldIO<Material>::Read(j, *material, ctx);
    v = std::move(material);
}

void FieldIO<MaterialRef>::Write(const MaterialRef& v, Json& j) {
    if (!v) {
        j = nullptr;
        return;
    }
    // Compares pointers, not contents: a named material is written as its name, while an inline
    // one with equal values is written out in full.
    for (auto& [name, material] : NamedMaterials())
        if (material == v) {
            j = name;
            return;
        }
    FieldIO<Material>::Write(*v, j);
}

}  // namespace engine
