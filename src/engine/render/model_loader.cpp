#include "engine/render/model_loader.h"

#include <tiny_gltf.h>

#include <filesystem>
#include <utility>
#include <map>

#include "engine/core/assets.h"
#include "engine/core/handedness.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace engine {
namespace {

struct ModelFile {
    tinygltf::Model model;
    std::vector<std::shared_ptr<Mesh>> meshes;
};

std::map<std::string, std::unique_ptr<ModelFile>>& Files() {
    static std::map<std::string, std::unique_ptr<ModelFile>> files;
    return files;
}

// Reads element i of an accessor as up to four floats (normalised integers become 0..1).
struct AccessorReader {
    const tinygltf::Model& model;
    const tinygltf::Accessor& accessor;
    int Components() const { return tinygltf::GetNumComponentsInType(accessor.type); }
    Vec4 Read(size_t i) const {
        const auto& view = model.bufferViews[accessor.bufferView];
        const auto& buffer = model.buffers[view.buffer];
        int size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        size_t stride = accessor.ByteStride(view) > 0 ? accessor.ByteStride(view) : size * Components();
        const unsigned char* p = buffer.data.data() + view.byteOffset + accessor.byteOffset + stride * i;
        float v[4] = {0, 0, 0, 1};
        for (int c = 0; c < Components() && c < 4; ++c) {
            const unsigned char* q = p + c * size;
            switch (accessor.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: v[c] = *reinterpret_cast<const float*>(q); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v[c] = *q / 255.0f; break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
                    v[c] = *reinterpret_cast<const uint16_t*>(q) / 65535.0f;
                    break;
                default: break;
            }
        }
        return {v[0], v[1], v[2], v[3]};
    }
    uint32_t Index(size_t i) const {
        const auto& view = model.bufferViews[accessor.bufferView];
        const unsigned char* p = model.buffers[view.buffer].data.data() + view.byteOffset + accessor.byteOffset;
        switch (accessor.componentType) {
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return p[i];
            case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return reinterpret_cast<const uint16_t*>(p)[i];
            default: return reinterpret_cast<const uint32_t*>(p)[i];
        }
    }
};

void AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, Mesh& mesh) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES) return;
    auto position = prim.attributes.find("POSITION");
    if (position == prim.attributes.end()) return;
    Color base = Color::White();
    if (prim.material >= 0) {
        const auto& f = model.materials[prim.material].pbrMetallicRoughness.baseColorFactor;
        base = {static_cast<float>(f[0]), static_cast<float>(f[1]), static_cast<float>(f[2]), static_cast<float>(f[3])};
    }
    AccessorReader positions{model, model.accessors[position->second]};
    auto find = [&](const char* name) -> const tinygltf::Accessor* {
        auto it = prim.attributes.find(name);
        return it == prim.attributes.end() ? nullptr : &model.accessors[it->second];
    };
    const tinygltf::Accessor* colors = find("COLOR_0");
    const tinygltf::Accessor* uvs = find("TEXCOORD_0");
    std::vector<uint32_t> order;
    if (prim.indices >= 0) {
        AccessorReader indices{model, model.accessors[prim.indices]};
        for (size_t i = 0; i < indices.accessor.count; ++i) order.push_back(indices.Index(i));
    } else {
        for (size_t i = 0; i < positions.accessor.count; ++i) order.push_back(static_cast<uint32_t>(i));
    }
    // Every triangle gets its own corners and a face normal: the flat-shaded low-poly look.
    for (size_t t = 0; t + 2 < order.size(); t += 3) {
        Vertex corner[3];
        for (int k = 0; k < 3; ++k) {
            uint32_t i = order[t + k];
            Vec4 p = positions.Read(i);
            corner[k].position = MirrorX(Vec3{p.x, p.y, p.z});
            Color c = base;
            if (colors) {
                Vec4 vc = AccessorReader{model, *colors}.Read(i);
                c = {c.r * vc.x, c.g * vc.y, c.b * vc.z, c.a * (colors->type == TINYGLTF_TYPE_VEC4 ? vc.w : 1)};
            }
            corner[k].color = c;
            if (uvs) {
                Vec4 uv = AccessorReader{model, *uvs}.Read(i);
                corner[k].uv = {uv.x, uv.y};
            }
        }
        // Seen from its front, a glTF triangle winds counter-clockwise and still does once mirrored (the
        // viewer's right turns round with the axis); the renderer's fronts wind clockwise.
        std::swap(corner[1], corner[2]);
        Vec3 n = Cross(corner[1].position - corner[0].position, corner[2].position - corner[0].position).Normalized();
        auto first = static_cast<uint32_t>(mesh.vertices.size());
        for (auto& v : corner) {
            v.normal = n;
            mesh.vertices.push_back(v);
        }
        mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2});
    }
}

ModelFile* Load(const std::string& path) {
    auto& files = Files();
    if (auto it = files.find(path); it != files.end()) return it->second.get();
    auto file = std::make_unique<ModelFile>();
    auto resolved = Assets::Resolve(path);
    std::string error, warning;
    tinygltf::TinyGLTF reader;
    bool ok = false;
    if (resolved)
        ok = path.ends_with(".glb") ? reader.LoadBinaryFromFile(&file->model, &error, &warning, resolved->string())
                                    : reader.LoadASCIIFromFile(&file->model, &error, &warning, resolved->string());
    if (!ok) {
        log::Error(Cat("model \"", path, "\": ", resolved ? error : "file not found"));
        files[path] = nullptr;
        return nullptr;
    }
    for (size_t m = 0; m < file->model.meshes.size(); ++m) {
        auto mesh = std::make_shared<Mesh>();
        for (const auto& prim : file->model.meshes[m].primitives) AppendPrimitive(file->model, prim, *mesh);
        Mesh::Register(Cat(path, "#", m), mesh);
        file->meshes.push_back(std::move(mesh));
    }
    // The meshes hold the geometry now and clips are read on their own, so the file's buffers, the bulk
    // of its memory, go; the node tree and materials stay for building copies.
    auto release = [](auto& list) { std::decay_t<decltype(list)>().swap(list); };
    release(file->model.buffers);
    release(file->model.bufferViews);
    release(file->model.accessors);
    release(file->model.animations);
    release(file->model.images);
    return (files[path] = std::move(file)).get();
}

void PlaceNode(const tinygltf::Node& node, Transform& t) {
    Vec3 position, scale = Vec3::One();
    Quat rotation;
    if (node.translation.size() == 3)
        position = {static_cast<float>(node.translation[0]), static_cast<float>(node.translation[1]),
                    static_cast<float>(node.translation[2])};
    if (node.rotation.size() == 4)
        rotation = {static_cast<float>(node.rotation[0]), static_cast<float>(node.rotation[1]),
                    static_cast<float>(node.rotation[2]), static_cast<float>(node.rotation[3])};
    if (node.scale.size() == 3)
        scale = {static_cast<float>(node.scale[0]), static_cast<float>(node.scale[1]), static_cast<float>(node.scale[2])};
    t.SetLocal(MirrorX(position), MirrorX(rotation).Normalized(), scale);
}

Object* BuildNode(World& world, const ModelFile& file, const std::string& path, int index, Object* parent) {
    const tinygltf::Node& node = file.model.nodes[index];
    Object* o = world.CreateObject(node.name.empty() ? Cat("node", index) : node.name, parent);
    PlaceNode(node, o->transform());
    if (node.mesh >= 0) {
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Cat(path, "#", node.mesh);
        const auto& prims = file.model.meshes[node.mesh].primitives;
        for (const auto& prim : prims)
            if (prim.material >= 0 && file.model.materials[prim.material].alphaMode == "BLEND")
                r->material->transparent = true;
    }
    for (int child : node.children) BuildNode(world, file, path, child, o);
    return o;
}

const bool kRegistered = [] {
    World::AddTemplateProvider(std::string(ModelLoader::kPrefix), ModelLoader::Build);
    return true;
}();

}  // namespace

const std::vector<std::shared_ptr<Mesh>>* ModelLoader::Meshes(const std::string& path) {
    ModelFile* file = Load(path);
    return file ? &file->meshes : nullptr;
}

Object* ModelLoader::Build(World& world, std::string_view name, Object* holder) {
    (void)kRegistered;
    std::string path(name.substr(kPrefix.size()));
    ModelFile* file = Load(path);
    if (!file) return nullptr;
    Object* root = world.CreateObject(std::filesystem::path(path).stem().string(), holder);
    const auto& model = file->model;
    int scene = model.defaultScene >= 0 ? model.defaultScene : 0;
    if (scene < static_cast<int>(model.scenes.size()))
        for (int n : model.scenes[scene].nodes) BuildNode(world, *file, path, n, root);
    return root;
}

}  // namespace engine
