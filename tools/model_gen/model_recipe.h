#pragma once
// A model recipe with its "extends" chain, variants, mirrored parts and palette resolved into a flat
// list of parts, ready to be meshed.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/color.h"
#include "common/content_math.h"

namespace content {

struct PartSpec {
    std::string name;
    std::string parent;  // empty: child of the model's root node
    std::string shape;   // bone, box, rbox, cylinder, cone, sphere, capsule, wedge
    Vec3 pos, rot, size{1, 1, 1}, at, scale{1, 1, 1};
    std::array<double, 2> taper{1, 1};  // x and z scale of the top (+y) end of the shape
    Rgba color;
    int segments = 8;
};

struct ModelSpec {
    std::string name;
    std::vector<PartSpec> parts;
    std::vector<std::string> clipSets;
    std::string restPoseClip;  // optional clip whose first frame becomes the rest pose
    nlohmann::json extras = nlohmann::json::object();
};

class ModelRecipe {
public:
    explicit ModelRecipe(std::filesystem::path recipeDir) : dir_(std::move(recipeDir)) {}

    // Every model a recipe produces: itself (unless abstract) and one per variant, "<name>_<variant>".
    std::vector<ModelSpec> Expand(const std::string& name);

private:
    nlohmann::json Resolve(const std::string& name, int depth);
    ModelSpec Build(const std::string& name, const nlohmann::json& recipe) const;

    std::filesystem::path dir_;
};

// Merges an overlay recipe onto a base: palettes and extras by key, parts by name.
nlohmann::json MergeRecipe(nlohmann::json base, const nlohmann::json& overlay);

}  // namespace content
