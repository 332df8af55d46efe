/*
 * Loads a glTF file and flattens it into triangles for drawing. The constructor copies node
 * transforms into state_, mirrored into the game's frame; Pose overwrites them there and leaves
 * the loaded model as it was. Collect then walks the node tree, multiplying transforms down to the
 * meshes and on into attached scenes. Pose must therefore come before Collect to have an effect.
 */
#include "model_preview/gltf_scene.h"

#include <stdexcept>

#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>

namespace content {
namespace {

// Numbers come back as doubles, whole ones too. Kinds with no case here become null.
nlohmann::json ToJson(const tinygltf::Value& v) {
    if (v.IsObject()) {
        nlohmann::json o = nlohmann::json::object();
        for (const auto& key : v.Keys()) o[key] = ToJson(v.Get(key));
        return o;
    }
    if (v.IsArray()) {
        nlohmann::json a = nlohmann::json::array();
        for (size_t i = 0; i < v.ArrayLen(); ++i) a.push_back(ToJson(v.Get(int(i))));
        return a;
    }
    if (v.IsString()) return v.Get<std::string>();
    if (v.IsNumber()) return v.GetNumberAsDouble();
    if (v.IsBool()) return v.Get<bool>();
    return nullptr;
}

// Sets count to elements, not floats: six positions give 6, for 18 floats. Callers index the
// result as tightly packed 32-bit floats, so the accessor must hold that. The pointer looks into
// the model's own buffer and lives no longer than it.
const float* FloatData(const tinygltf::Model& m, int accessor, size_t& count) {
    const auto& a = m.accessors.at(accessor);
    const auto& view = m.bufferViews.at(a.bufferView);
    count = a.count;
    return reinterpret_cast<const float*>(m.buffers.at(view.buffer).data.data() + view.byteOffset + a.byteOffset);
}

}  // namespace

GltfScene::GltfScene(const std::filesystem::path& path) : model_(new tinygltf::Model) {
    tinygltf::TinyGLTF loader;
    std::string err, warn;
    bool ok = path.extension() == ".glb" ? loader.LoadBinaryFromFile(model_, &err, &warn, path.string())
                                         : loader.LoadASCIIFromFile(model_, &err, &warn, path.string());
    if (!ok) {
        // The destructor doesn't run when the constructor throws, so the model is freed here.
        delete model_;
        throw std::runtime_error("cannot load " + path.string() + ": " + err);
    }
    // state_ keeps the order of the model's nodes, so one index serves both. A transform the file
    // leaves out has an empty array and keeps the NodeState default. Scale needs no mirroring, as
    // a reflection along an axis doesn't change it.
    for (const auto& n : model_->nodes) {
        NodeState s;
        if (n.translation.size() == 3) s.t = MirrorX(Vec3{n.translation[0], n.translation[1], n.translation[2]});
        if (n.rotation.size() == 4) s.r = MirrorX(Quat{n.rotation[0], n.rotation[1], n.rotation[2], n.rotation[3]});
        if (n.scale.size() == 3) s.s = {n.scale[0], n.scale[1], n.scale[2]};
        state_.push_back(s);
    }
    int root = model_->scenes.at(0).nodes.at(0);
    extras_ = ToJson(model_->nodes.at(root).extras);
}

GltfScene::~GltfScene() { delete model_; }

bool GltfScene::HasNode(const std::string& name) const {
    for (const auto& n : model_->nodes)
        if (n.name == name) return true;
    return false;
}

// Plays the first animation with this name. Nodes or paths without a channel in it keep what they
// had, so an earlier pose shows through where the new clip is silent.
void GltfScene::Pose(const std::string& clip, double t) {
    for (const auto& anim : model_->animations) {
        if (anim.name != clip) continue;
        for (const auto& ch : anim.channels) {
            const auto& sampler = anim.samplers.at(ch.sampler);
            size_t n = 0, m = 0;
            const float* times = FloatData(*model_, sampler.input, n);
            const float* values = FloatData(*model_, sampler.output, m);
            size_t i = 0;
            while (i + 1 < n && times[i + 1] < t) ++i;
            // i is the last key before t and j the one after. With keys at 0, 0.5 and 1 and t =
            // 0.75, i is 1, j is 2 and u is 0.5. Past the end j equals i, which holds the last
            // key; before the start the clamp holds the first. Keys at equal times give 0 instead
            // of a division by zero.
            size_t j = std::min(i + 1, n - 1);
            double u = j == i || times[j] <= times[i] ? 0 : std::clamp((t - times[i]) / (times[j] - times[i]), 0.0, 1.0);
            NodeState& s = state_.at(ch.target_node);
            if (ch.target_path == "rotation") {
                Quat a{values[i * 4], values[i * 4 + 1], values[i * 4 + 2], values[i * 4 + 3]};
                Quat b{values[j * 4], values[j * 4 + 1], values[j * 4 + 2], values[j * 4 + 3]};
                s.r = MirrorX(Quat::Slerp(a, b, u));
            } else {
                Vec3 a{values[i * 3], values[i * 3 + 1], values[i * 3 + 2]};
                Vec3 b{values[j * 3], values[j * 3 + 1], values[j * 3 + 2]};
                // Any path other than rotation and translation is taken as a scale with three
                // floats per key.
                if (ch.target_path == "translation") s.t = MirrorX(a + (b - a) * u);
                else s.s = a + (b - a) * u;
            }
        }
        return;
    }
    throw std::runtime_error("no clip \"" + clip + "\"");
}

// Keeps only the pointer, so the child must outlive the calls to Collect; it may still be posed
// after attaching. The first node with the name is used.
void GltfScene::Attach(const GltfScene* child, const std::string& node, Mat4 local) {
    for (size_t i = 0; i < model_->nodes.size(); ++i)
        if (model_->nodes[i].name == node) {
            attachments_.push_back({child, int(i), local});
            return;
        }
    throw std::runtime_error("no node \"" + node + "\" to attach to");
}

void GltfScene::Collect(const Mat4& world, std::vector<Triangle>& out) const {
    for (int root : model_->scenes.at(0).nodes) Walk(root, world, out);
}

void GltfScene::Walk(int node, const Mat4& parent, std::vector<Triangle>& out) const {
    const NodeState& s = state_.at(node);
    Mat4 world = parent * Mat4::Trs(s.t, s.r, s.s);
    const auto& n = model_->nodes.at(node);
    if (n.mesh >= 0) MeshTriangles(n.mesh, world, out);
    // The attached scene is drawn whole, with its own attachments, and follows the node's current
    // pose.
    for (const auto& a : attachments_)
        if (a.node == node) a.scene->Collect(world * a.local, out);
    for (int c : n.children) Walk(c, world, out);
}

// Reads vertices in threes in stored order, the layout MeshBuilder produces; one or two left over
// are ignored.
void GltfScene::MeshTriangles(int mesh, const Mat4& world, std::vector<Triangle>& out) const {
    for (const auto& prim : model_->meshes.at(mesh).primitives) {
        size_t n = 0, nc = 0;
        const float* pos = FloatData(*model_, prim.attributes.at("POSITION"), n);
        const float* col = prim.attributes.count("COLOR_0") ? FloatData(*model_, prim.attributes.at("COLOR_0"), nc) : nullptr;
        for (size_t i = 0; i + 2 < n; i += 3) {
            Triangle t;
            // glTF fronts wind counter-clockwise and the game's clockwise, as the engine's loader reorders them;
            // in reverse order the normal below points out of the front.
            for (int k = 0; k < 3; ++k) {
                // For k = 0, 1, 2 this picks vertices 0, 2, 1.
                const float* p = pos + (i + (3 - k) % 3) * 3;
                t.v[k] = world.Point(MirrorX(Vec3{p[0], p[1], p[2]}));
            }
            // Worked out from the placed corners instead of the file's normals, so uneven node
            // scales can't skew it.
            t.normal = (t.v[1] - t.v[0]).Cross(t.v[2] - t.v[0]).Normalized();
            // The first vertex's colour stands for the whole triangle, which fits parts of a
            // single colour. Without colours the triangle is light grey.
            t.color = col ? Vec3{col[i * 3], col[i * 3 + 1], col[i * 3 + 2]} : Vec3{0.8, 0.8, 0.8};
            out.push_back(t);
        }
    }
}

}  // namespace content
