#pragma once
// Builds object trees from data files and copies trees (templates). A data file is
//   { "objects": [ OBJECT, ... ] }
// and an OBJECT is
//   { "name": "Hero", "active": true, "layer": "Vex-Hero", "survive": false,
//     "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//     "template": "coin",                       (optional: start as a copy of a template)
//     "components": [ { "type": "HeroController", "enabled": true, "idHero": 3, ... } ],
//     "children": [ OBJECT, ... ] }
// On a template copy, a listed component whose type the copy already has takes the listed fields.
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class World;
class Object;
struct LoadContext;

class SceneLoader {
public:
    // Objects nest at most this deep in one file: building recurses once per level.
    static constexpr int kMaxDepth = 64;

    // Copies original under parent, inactive (its own flag off); the caller activates it.
    static Object* CopyTree(World& world, const Object& original, Object* parent);
    static Object* LoadTemplate(World& world, const std::string& name, Object* holder);
    // The parsed file of the scene called name; a LoadError when there is none or it is not data.
    static nlohmann::json ReadScene(const std::string& name);
    static std::string SceneFile(const std::string& name) { return "scenes/" + name + ".json"; }
    // Builds the objects of a parsed file under parent, resolving references, and activates them.
    static void Build(World& world, const nlohmann::json& file, const std::string& fileName, Object* parent);
};

}  // namespace engine
