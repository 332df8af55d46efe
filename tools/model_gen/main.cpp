// model_gen: model recipes (assets/models/*.json) and clip recipes (assets/clips/*.json) to binary glTF files (.glb).
// Usage: model_gen RECIPE_DIR CLIP_DIR OUT_DIR [RECIPE...]  (no recipe names: every recipe in RECIPE_DIR)
#include <algorithm>
#include <filesystem>
#include <iostream>

#include "model_gen/clip_builder.h"
#include "model_gen/gltf_writer.h"
#include "model_gen/model_recipe.h"

namespace fs = std::filesystem;
using namespace content;

static void Generate(ModelRecipe& recipes, const fs::path& clipDir, const fs::path& outDir, const std::string& name) {
    for (const ModelSpec& model : recipes.Expand(name)) {
        std::map<std::string, NodeRest> restByName;
        for (const auto& p : model.parts) restByName[p.name] = {p.pos, p.rot, p.scale};
        ClipBuilder clips(clipDir, restByName);
        clips.Load(model.clipSets);
        std::vector<NodeRest> rest;
        PoseState pose;
        if (!model.restPoseClip.empty()) pose = clips.Evaluate(model.restPoseClip, 0);
        for (const auto& p : model.parts) {
            NodeRest r{p.pos, p.rot, p.scale};
            if (pose.count(p.name)) r = {p.pos + pose[p.name].move, pose[p.name].rot, pose[p.name].scale};
            rest.push_back(r);
        }
        GltfWriter::Write(outDir / (model.name + ".glb"), model, rest, clips.BuildAll());
        // A text file an older build left would be found by a name that still says .gltf.
        fs::remove(outDir / (model.name + ".gltf"));
    }
}

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: model_gen RECIPE_DIR CLIP_DIR OUT_DIR [RECIPE...]\n";
        return 2;
    }
    fs::path recipeDir = argv[1], clipDir = argv[2], outDir = argv[3];
    std::vector<std::string> names;
    for (int i = 4; i < argc; ++i) names.push_back(argv[i]);
    if (names.empty()) {
        for (const auto& entry : fs::directory_iterator(recipeDir))
            if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
        std::sort(names.begin(), names.end());
    }
    try {
        fs::create_directories(outDir);
        ModelRecipe recipes(recipeDir);
        for (const auto& name : names) Generate(recipes, clipDir, outDir, name);
    } catch (const std::exception& e) {
        std::cerr << "model_gen: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
