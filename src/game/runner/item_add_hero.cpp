#include "game/runner/item_add_hero.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace trombel {
namespace {

engine::Vec3 Triple(const nlohmann::json& a, engine::Vec3 fallback) {
    if (!a.is_array() || a.size() != 3) return fallback;
    return {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
}

}  // namespace

ENGINE_REGISTER_COMPONENT(ItemAddHero)

void ItemAddHero::LoadFromModel() {
    auto text = engine::Assets::ReadText(setupFromModel);
    setupFromModel.clear();  // one attempt: a broken file leaves the item without a model, not slower
    if (!text) return;
    auto gltf = nlohmann::json::parse(*text, nullptr, false);
    if (gltf.is_discarded()) return;
    const int scene = gltf.value("scene", 0);
    const auto& roots = gltf["scenes"][scene]["nodes"];
    if (!roots.is_array() || roots.empty()) return;
    const auto& table = gltf["nodes"][roots[0].get<int>()]["extras"]["ItemAddHero"]["setupItem"];
    if (!table.is_array()) return;
    for (const auto& p : table)
        setupItem.emplace_back(p.value("codeBody", ""), p.value("nameBoneAdd", ""),
                               Triple(p.value("localPoint", nlohmann::json()), {}),
                               Triple(p.value("localAngle", nlohmann::json()), {}),
                               Triple(p.value("localScale", nlohmann::json()), engine::Vec3::One()));
}

const SetupItemBody* ItemAddHero::Find(const std::string& codeBody) {
    if (setupItem.empty() && !setupFromModel.empty()) LoadFromModel();
    for (const SetupItemBody& p : setupItem)
        if (p.codeBody == codeBody) return &p;
    return nullptr;
}

}  // namespace trombel
