// Scene and template files: any text must build objects or fail as a LoadError. The objects are built
// under an inactive holder, so the loader is what runs, not the game's components.
#include <nlohmann/json.hpp>

#include "engine/core/field_io.h"
#include "engine/core/scene_loader.h"
#include "engine/core/world.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trombel::fuzz::SetUp();
    static engine::World world;
    engine::Json file = engine::Json::parse(trombel::fuzz::Text(data, size), nullptr, false);
    if (file.is_discarded()) return 0;
    engine::Object* holder = world.CreateObject("Holder");
    holder->SetActive(false);
    try {
        engine::SceneLoader::Build(world, file, "scenes/fuzz.json", holder);
    } catch (const engine::LoadError&) {
    }
    world.Destroy(holder);
    world.Frame(0);  // the frame end frees what was destroyed
    return 0;
}
