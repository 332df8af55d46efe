#pragma once
// glTF models as templates: "model:models/hero.glb" becomes an object tree with one object per node,
// named as the node, with its local placement, and a MeshRenderer on each node that has a mesh. Base
// colours and vertex colours are baked into the mesh colours, so the material stays plain white. The
// meshes are made when first looked up, not with the tree.
// glTF is right-handed; its x axis is mirrored into the left-handed world, which keeps the model's front
// facing +z, and each triangle's corners are reordered into the clockwise fronts the renderer draws.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"

namespace tinygltf {
class Model;
}

namespace engine {

class Object;
class World;

class ModelLoader {
public:
    static constexpr std::string_view kPrefix = "model:";
    // The template provider registered for kPrefix.
    static Object* Build(World& world, std::string_view name, Object* holder);
    // The meshes of a file, in the file's mesh order, each registered as "PATH#INDEX"; read once per path.
    static const std::vector<std::shared_ptr<Mesh>>* Meshes(const std::string& path);
    // Makes the meshes of "PATH#INDEX" when PATH's model is loaded but its meshes are not yet; false when
    // there was nothing to make (Mesh::Find asks on a miss).
    static bool LoadMeshesOf(std::string_view meshName);
    // The extras of the file's first top node as the file wrote them (JSON text, empty when it has none);
    // nothing when no content root has the file. A malformed file throws its LoadError.
    static std::optional<std::string> TopNodeExtras(const std::string& path);
    // The meshes of a file already read and checked (GltfFile), in its mesh order, registered nowhere.
    static std::vector<std::shared_ptr<Mesh>> BuildMeshes(const tinygltf::Model& model);
};

}  // namespace engine
