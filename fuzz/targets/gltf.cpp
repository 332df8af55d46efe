// glTF and GLB files (a GLB starts with its magic "glTF"): read, checked, then made into meshes and clips
// as the model loader and the clip reader make them.
#include "engine/anim/gltf_clip_reader.h"
#include "engine/core/field_io.h"
#include "engine/gltf/gltf_file.h"
#include "engine/render/model_loader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trombel::fuzz::SetUp();
    bool binary = trombel::fuzz::Text(data, size).starts_with("glTF");
    try {
        tinygltf::Model model = engine::GltfFile::Parse(trombel::fuzz::Bytes(data, size), binary, "models/fuzz.gltf");
        engine::ModelLoader::BuildMeshes(model);
        engine::GltfClipReader::Clips(model);
    } catch (const engine::LoadError&) {
    }
    return 0;
}
