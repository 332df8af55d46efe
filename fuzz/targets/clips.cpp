// Clips in data files: clip files ({ "clips": [...] }) and the animator graphs that carry their own.
#include "engine/anim/animator_graph.h"
#include "engine/anim/clip_library.h"
#include "engine/core/field_io.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trombel::fuzz::SetUp();
    std::string_view text = trombel::fuzz::Text(data, size);
    engine::ClipLibrary::FromDataFile("clips/fuzz.json", text);
    engine::Json graph = engine::Json::parse(text, nullptr, false);
    if (graph.is_discarded()) return 0;
    try {
        engine::AnimatorGraph::FromJson(graph, "anim/fuzz.json");
    } catch (const engine::LoadError&) {
    }
    return 0;
}
