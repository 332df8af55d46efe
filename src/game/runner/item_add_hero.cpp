#include "game/runner/item_add_hero.h"

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/field_io.h"
#include "engine/core/log.h"

namespace trombel {
namespace {

using engine::Json;

// The member key of j, which must be a data object; null when it has none.
const Json* Member(const Json& j, const char* key, engine::LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a data object");
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// Element i of the list at key, which must be there.
const Json& Element(const Json& j, const char* key, size_t i, engine::LoadContext& ctx) {
    const Json* list = Member(j, key, ctx);
    ctx.where = key;
    if (!list || !list->is_array() || i >= list->size()) ctx.Fail(engine::Cat("has no element ", i));
    return (*list)[i];
}

size_t WholeNumber(const Json& j, engine::LoadContext& ctx) {
    if (!j.is_number_unsigned()) ctx.Fail("expected a whole number");
    return j.get<size_t>();
}

// The placement table the model generator writes into the extras of the model's top node.
std::vector<SetupItemBody> ReadPlacements(const std::string& text, const std::string& path) {
    engine::LoadContext ctx;
    ctx.file = path;
    Json gltf = Json::parse(text, nullptr, false);
    if (gltf.is_discarded()) ctx.Fail("not a JSON file");
    size_t scene = 0;
    if (const Json* s = Member(gltf, "scene", ctx)) {
        ctx.where = "scene";
        scene = WholeNumber(*s, ctx);
    }
    const Json& top = Element(gltf, "scenes", scene, ctx);
    size_t root = WholeNumber(Element(top, "nodes", 0, ctx), ctx);
    const Json& node = Element(gltf, "nodes", root, ctx);
    ctx.where = engine::Cat("nodes[", root, "]");
    const Json* table = Member(node, "extras", ctx);
    if (table) table = Member(*table, "ItemAddHero", ctx);
    if (table) table = Member(*table, "setupItem", ctx);
    std::vector<SetupItemBody> placements;
    if (!table) return placements;
    ctx.where = engine::Cat("nodes[", root, "].extras.ItemAddHero.setupItem");
    engine::FieldIO<std::vector<SetupItemBody>>::Read(*table, placements, ctx);
    return placements;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(ItemAddHero)

void ItemAddHero::LoadFromModel() {
    std::string path = std::move(setupFromModel);
    setupFromModel.clear();  // one attempt: a broken file leaves the item without a model, not slower
    auto text = engine::Assets::ReadText(path);
    if (!text) {
        engine::log::Error(engine::Cat(path, ": no such model; the item shows on no character"));
        return;
    }
    try {
        setupItem = ReadPlacements(*text, path);
    } catch (const engine::LoadError& e) {
        engine::log::Error(engine::Cat(e.what(), "; the item shows on no character"));
    }
}

const SetupItemBody* ItemAddHero::Find(const std::string& codeBody) {
    if (setupItem.empty() && !setupFromModel.empty()) LoadFromModel();
    for (const SetupItemBody& p : setupItem)
        if (p.codeBody == codeBody) return &p;
    return nullptr;
}

}  // namespace trombel
