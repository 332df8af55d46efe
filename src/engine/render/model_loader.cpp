/*
 * Turns glTF files into object trees and, separately and on demand, into meshes. Load fills a
 * cache, kept per path, with a file's node tree, and Build walks that tree into objects whose
 * MeshRenderers carry only names such as "PATH#2". Looking up such a name leads to LoadMeshesOf,
 * which bakes all of the file's meshes in one go and registers them. It acts only on paths that
 * Load has already put in the cache.
 */
#include "engine/render/model_loader.h"
#include <cmath>

#include <filesystem>
#include <map>
#include <optional>
#include <utility>

#include "engine/core/assets.h"
#include "engine/core/handedness.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gltf/gltf_file.h"
#include "engine/gltf/gltf_library.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

// What the loader keeps of a file: the node tree and, once something draws them, the meshes.
struct ModelFile {
    std::vector<tinygltf::Node> nodes;
    std::vector<int> roots;
    std::vector<bool> transparent;  // per mesh: a primitive's material blends
    std::string topExtras;          // the first top node's extras as the file wrote them
    bool meshesBuilt = false;
    std::vector<std::shared_ptr<Mesh>> meshes;
};

// Keyed by path without the "model:" prefix; a null entry records a path that was tried and gave
// no model. Entries are never erased, so ModelFile pointers handed out by Load stay valid.
std::map<std::string, std::unique_ptr<ModelFile>, std::less<>>& Files() {
    static std::map<std::string, std::unique_ptr<ModelFile>, std::less<>> files;
    return files;
}

// Components the element lacks keep the defaults 0, 0, 0, 1, so a three-component colour reads as
// opaque.
Vec4 ReadVec4(const GltfElements& e, size_t i) {
    float v[4] = {0, 0, 0, 1};
    for (int c = 0; c < e.components && c < 4; ++c) v[c] = e.Float(i, c);
    return {v[0], v[1], v[2], v[3]};
}

// glTF colours are linear light; the renderer works in display values, as pictures are stored.
float ToDisplay(float c) {
    // The sRGB curve, a straight line near black: 0.002 becomes about 0.026 and 0.5 becomes about
    // 0.735. Anything from 1 upwards is cut to 1.
    if (c >= 1) return 1;
    return c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}
// Alpha is coverage, not light, so it passes through unconverted.
Color ToDisplay(Color c) { return {ToDisplay(c.r), ToDisplay(c.g), ToDisplay(c.b), c.a}; }

// The file has been checked: every index below is in range and every element inside its buffer.
void AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, Mesh& mesh) {
    // Strips, fans, lines and points add nothing to the mesh.
    if (prim.mode != TINYGLTF_MODE_TRIANGLES) return;
    auto position = prim.attributes.find("POSITION");
    if (position == prim.attributes.end()) return;
    Color base = Color::White();
    if (prim.material >= 0) {
        const auto& f = model.materials[prim.material].pbrMetallicRoughness.baseColorFactor;
        base = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3])};
    }
    GltfElements positions = GltfFile::Elements(model, position->second);
    auto find = [&](const char* name) -> std::optional<GltfElements> {
        auto it = prim.attributes.find(name);
        if (it == prim.attributes.end()) return std::nullopt;
        return GltfFile::Elements(model, it->second);
    };
    std::optional<GltfElements> colors = find("COLOR_0");
    std::optional<GltfElements> uvs = find("TEXCOORD_0");
    std::vector<uint32_t> order;
    if (prim.indices >= 0) {
        GltfElements indices = GltfFile::Elements(model, prim.indices);
        for (size_t i = 0; i < indices.count; ++i) order.push_back(indices.Index(i));
    } else {
        for (size_t i = 0; i < positions.count; ++i) order.push_back(static_cast<uint32_t>(i));
    }
    // Every triangle gets its own corners and a face normal: the flat-shaded low-poly look.
    for (size_t t = 0; t + 2 < order.size(); t += 3) {
        // Six indices 0 1 2 0 2 3 over four positions therefore become six vertices. One or two
        // indices left over at the end are dropped.
        Vertex corner[3];
        for (int k = 0; k < 3; ++k) {
            uint32_t i = order[t + k];
            Vec4 p = ReadVec4(positions, i);
            corner[k].position = MirrorX(Vec3{p.x, p.y, p.z});
            Color c = base;
            if (colors) {
                Vec4 vc = ReadVec4(*colors, i);
                c = {c.r * vc.x, c.g * vc.y, c.b * vc.z, c.a * (colors->components == 4 ? vc.w : 1)};
            }
            // The factors are multiplied in linear light and converted last: a base of 0.5 times a
            // vertex colour of 0.5 is 0.25, stored as about 0.537. Converting each first would
            // give a different product.
            corner[k].color = ToDisplay(c);
            if (uvs) {
                Vec4 uv = ReadVec4(*uvs, i);
                corner[k].uv = {uv.x, uv.y};
            }
        }
        // Seen from its front, a glTF triangle winds counter-clockwise and still does once mirrored (the
        // viewer's right turns round with the axis); the renderer's fronts wind clockwise.
        std::swap(corner[1], corner[2]);
        // Depends on the swapped order: corners (0,0,0), (0,1,0), (1,0,0), clockwise to a camera
        // looking along +z, give (0,0,-1), which points back at it.
        Vec3 n = Cross(corner[1].position - corner[0].position, corner[2].position - corner[0].position).Normalized();
        auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (auto& v : corner) {
            v.normal = n;
            mesh.vertices.push_back(v);
        }
        mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
    }
}

// The node tree of a file, read once, found or not; nothing when no content root has the file. A file that
// is there but malformed throws its LoadError.
ModelFile* Load(const std::string& path) {
    auto& files = Files();
    if (auto it = files.find(path); it != files.end()) return it->second.get();
    // The null entry goes in before the file is opened, so after a missing file or a LoadError
    // later calls return nullptr without opening it or reporting it again.
    files[path] = nullptr;
    GltfLibrary::ModelPtr model = GltfLibrary::Open(path);
    if (!model) {
        log::Error(Cat("model \"", path, "\": file not found"));
        return nullptr;
    }
    auto file = std::make_unique<ModelFile>();
    file->nodes = model->nodes;
    for (tinygltf::Node& node : file->nodes) node.extras = {};
    // A negative defaultScene means the file names none, and scene 0 is used. With no scenes at
    // all roots stays empty, and Build makes a root object without children.
    int scene = model->defaultScene >= 0 ? model->defaultScene : 0;
    if (scene < static_cast<int>(model->scenes.size())) file->roots = model->scenes[scene].nodes;
    if (!file->roots.empty()) file->topExtras = model->nodes[file->roots[0]].extras_json_string;
    for (const tinygltf::Mesh& mesh : model->meshes) {
        // One blending primitive marks the whole mesh, because its primitives are merged into a
        // single Mesh that is drawn with a single material.
        bool blends = false;
        for (const auto& prim : mesh.primitives)
            blends = blends || (prim.material >= 0 && model->materials[prim.material].alphaMode == "BLEND");
        file->transparent.push_back(blends);
    }
    // No node of such a file can lead to a mesh lookup, so LoadMeshes may never run; the mesh part
    // is reported as taken here instead.
    if (model->meshes.empty()) {
        file->meshesBuilt = true;
        GltfLibrary::Taken(path, GltfLibrary::Part::meshes);
    }
    return (files[path] = std::move(file)).get();
}

// Meshes are made when something first asks for them: a headless run never does, and a character that
// is never shown costs only its node tree.
const std::vector<std::shared_ptr<Mesh>>& LoadMeshes(const std::string& path, ModelFile& file) {
    if (file.meshesBuilt) return file.meshes;
    // Set before the work starts: if opening or building fails, the list stays empty and later
    // calls return it as it is instead of trying again.
    file.meshesBuilt = true;
    GltfLibrary::ModelPtr model = GltfLibrary::Open(path);
    if (!model) return file.meshes;
    file.meshes = ModelLoader::BuildMeshes(*model);
    // The number is the mesh's index in the file, the same one BuildNode writes into
    // MeshRenderer::mesh, so the two names must be formed alike.
    for (size_t m = 0; m < file.meshes.size(); ++m) Mesh::Register(Cat(path, "#", m), file.meshes[m]);
    GltfLibrary::Taken(path, GltfLibrary::Part::meshes);
    return file.meshes;
}

void PlaceNode(const tinygltf::Node& node, Transform& t) {
    // Only translation, rotation and scale are read. One that the node leaves out is an empty
    // array and keeps the default set here.
    Vec3 position, scale = Vec3::One();
    Quat rotation;
    if (node.translation.size() == 3)
        position = {static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                    static_cast<float>(node.translation[2])};
    if (node.rotation.size() == 4)
        rotation = {static_cast<float>(node.rotation[0]), static_cast<float>(node.rotation[1]),
                    static_cast<float>(node.rotation[2]), static_cast<float>(node.rotation[3])};
    if (node.scale.size() == 3)
        scale = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]),
                 static_cast<float>(node.scale[2])};
    t.SetLocal(MirrorX(position), MirrorX(rotation).Normalized(), scale);
}

Object* BuildNode(World& world, const ModelFile& file, const std::string& path, int index, Object* parent) {
    const tinygltf::Node& node = file.nodes[index];
    Object* o = world.CreateObject(node.name.empty() ? Cat("node", index) : node.name, parent);
    PlaceNode(node, o->transform());
    if (node.mesh >= 0) {
        // Only the name is set; the mesh is looked up, and made if need be, at the first GetMesh.
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Cat(path, "#", node.mesh);
        // Each MeshRenderer starts with a Material of its own, so the flag affects this node
        // alone.
        if (file.transparent[node.mesh]) r->material->transparent = true;
    }
    for (int child : node.children) BuildNode(world, file, path, child, o);
    return o;
}

// Initialising this constant registers the provider, so no setup call is needed elsewhere.
const bool kRegistered = [] {
    World::AddTemplateProvider(std::string(ModelLoader::kPrefix), ModelLoader::Build);
    return true;
}();

}  // namespace

// A malformed file is logged here and gives nullptr, whereas Build and TopNodeExtras let its
// LoadError through to the caller.
const std::vector<std::shared_ptr<Mesh>>* ModelLoader::Meshes(const std::string& path) {
    try {
        ModelFile* file = Load(path);
        return file ? &LoadMeshes(path, *file) : nullptr;
    } catch (const LoadError& e) {
        log::Error(e.what());
        return nullptr;
    }
}

std::vector<std::shared_ptr<Mesh>> ModelLoader::BuildMeshes(const tinygltf::Model& model) {
    std::vector<std::shared_ptr<Mesh>> meshes;
    for (const tinygltf::Mesh& m : model.meshes) {
        auto mesh = std::make_shared<Mesh>();
        for (const auto& prim : m.primitives) AppendPrimitive(model, prim, *mesh);
        // Added even when no primitive gave it triangles, so that positions in the list keep
        // matching the file's mesh indices.
        meshes.push_back(std::move(mesh));
    }
    return meshes;
}

// The name must begin with kPrefix, which is cut off by length without a check.
// "model:models/hero.glb" gives the path "models/hero.glb" and a root object named "hero", with
// the scene's top nodes as its children.
Object* ModelLoader::Build(World& world, std::string_view name, Object* holder) {
    (void)kRegistered;
    std::string path(name.substr(kPrefix.size()));
    ModelFile* file = Load(path);
    if (!file) return nullptr;
    Object* root = world.CreateObject(std::filesystem::path(path).stem().string(), holder);
    for (int n : file->roots) BuildNode(world, *file, path, n, root);
    return root;
}

std::optional<std::string> ModelLoader::TopNodeExtras(const std::string& path) {
    ModelFile* file = Load(path);
    if (!file) return std::nullopt;
    return file->topExtras;
}

bool ModelLoader::LoadMeshesOf(std::string_view meshName) {
    // Searching from the end lets the path hold a '#' itself: "a#b.glb#0" splits into "a#b.glb"
    // and "0".
    size_t hash = meshName.rfind('#');
    if (hash == std::string_view::npos) return false;
    std::string path(meshName.substr(0, hash));
    auto it = Files().find(path);
    // Looks only at what Load has cached and never opens a new file. meshesBuilt is already set
    // after a failed attempt, so that case ends here too.
    if (it == Files().end() || !it->second || it->second->meshesBuilt) return false;
    try {
        LoadMeshes(path, *it->second);
    } catch (const LoadError& e) {
        log::Error(e.what());
    }
    // Also true after a logged failure; the next call for the same path returns false.
    return true;
}

}  // namespace engine
