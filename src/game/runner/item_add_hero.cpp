#include "game/runner/item_add_hero.h"

#include <nlohmann/json.hpp>

#include "engine/core/field_io.h"
#include "engine/core/log.h"
#include "engine/render/model_loader.h"

namespace trombel {
namespace {

using engine::Json;

// The member key of j, which must be a data object; null when it has none.
const Json* Member(const Json& j, const char* key, engine::LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a data object");
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}

// The placement table the model generator writes into the extras of the model's top node.
std::vector<SetupItemBody> ReadPlacements(const std::string& extras, const std::string& path) {
    engine::LoadContext ctx;
    ctx.file = path;
    ctx.where = "the top node's extras";
    std::vector<SetupItemBody> placements;
    if (extras.empty()) return placements;
    Json data = Json::parse(extras, nullptr, false);
    if (data.is_discarded()) ctx.Fail("not JSON");
    const Json* table = Member(data, "ItemAddHero", ctx);
    if (table) table = Member(*table, "setupItem", ctx);
    if (!table) return placements;
    ctx.where = "extras.ItemAddHero.setupItem";
    engine::FieldIO<std::vector<SetupItemBody>>::Read(*table, placements, ctx);
    return placements;
}

}  // namespace

ENGINE_REGISTER_COMPONENT(ItemAddHero)

void ItemAddHero::LoadFromModel() {
    std::string path = std::move(setupFromModel);
    setupFromModel.clear();  // one attempt: a broken file leaves the item without a model, not slower
    try {
        auto extras = engine::ModelLoader::TopNodeExtras(path);
        if (!extras) {
            engine::log::Error(engine::Cat(path, ": no such model; the item shows on no character"));
            return;
        }
        setupItem = ReadPlacements(*extras, path);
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
