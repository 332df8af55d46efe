#include "model_gen/gltf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace content {
namespace {

constexpr int kFloat = 5126;
constexpr int kArrayBuffer = 34962;

// Six decimals keep the text short and identical from build to build.
double Tidy(double v) {
    double r = std::nearbyint(v * 1e6) / 1e6;
    return r == 0 ? 0.0 : r;
}

nlohmann::json Tidy(Vec3 v) { return {Tidy(v.x), Tidy(v.y), Tidy(v.z)}; }

class Buffer {
public:
    // Appends floats as an accessor of the given type ("SCALAR", "VEC3", "VEC4") and returns its index.
    // Vertex attributes (a target) get a view each; other data in a row share one view, since a file of
    // many clips would otherwise carry as many views as keys lists, all to be parsed at every start.
    int Add(nlohmann::json& doc, const std::vector<float>& data, const char* type, int width, bool bounds, int target) {
        while (bytes_.size() % 4) bytes_.push_back(0);
        size_t offset = bytes_.size();
        bytes_.resize(offset + data.size() * 4);
        if (!data.empty()) std::memcpy(bytes_.data() + offset, data.data(), data.size() * 4);
        size_t inView = 0;
        if (target || sharedView_ < 0) {
            nlohmann::json view = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", data.size() * 4}};
            if (target) view["target"] = target;
            doc["bufferViews"].push_back(view);
            sharedView_ = target ? -1 : int(doc["bufferViews"].size() - 1);
            sharedStart_ = offset;
        } else {
            inView = offset - sharedStart_;
            doc["bufferViews"][sharedView_]["byteLength"] = bytes_.size() - sharedStart_;
        }
        nlohmann::json acc = {{"bufferView", target ? doc["bufferViews"].size() - 1 : size_t(sharedView_)},
                              {"componentType", kFloat},
                              {"count", data.size() / width},
                              {"type", type}};
        if (inView) acc["byteOffset"] = inView;
        if (bounds) {
            std::vector<double> lo(width, 1e30), hi(width, -1e30);
            for (size_t i = 0; i < data.size(); ++i) {
                lo[i % width] = std::min(lo[i % width], double(data[i]));
                hi[i % width] = std::max(hi[i % width], double(data[i]));
            }
            // Bounds must hold the stored floats exactly, so they are written unrounded.
            acc["min"] = nlohmann::json::array();
            acc["max"] = nlohmann::json::array();
            for (int i = 0; i < width; ++i) acc["min"].push_back(lo[i]), acc["max"].push_back(hi[i]);
        }
        doc["accessors"].push_back(acc);
        return int(doc["accessors"].size() - 1);
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
    int sharedView_ = -1;
    size_t sharedStart_ = 0;
};

void MirrorTriples(std::vector<float>& v) {
    for (size_t i = 0; i + 3 <= v.size(); i += 3) {
        Vec3 m = MirrorX(Vec3{v[i], v[i + 1], v[i + 2]});
        v[i] = float(m.x), v[i + 1] = float(m.y), v[i + 2] = float(m.z);
    }
}

// Mirrors a mesh out of the game's frame into glTF's, then turns each triangle round: the mirror alone
// would leave the fronts winding clockwise, and glTF's wind counter-clockwise.
MeshData ToGltf(MeshData mesh) {
    MirrorTriples(mesh.positions);
    MirrorTriples(mesh.normals);
    // By index: an iterator stepped past the end of a list (or along an empty one) is undefined.
    for (auto* list : {&mesh.positions, &mesh.normals, &mesh.colors})
        for (size_t corner = 0; corner + 9 <= list->size(); corner += 9)
            std::swap_ranges(list->begin() + corner + 3, list->begin() + corner + 6, list->begin() + corner + 6);
    return mesh;
}

// Key values mirrored as node placements are; scales read the same in both frames.
std::vector<float> ToGltf(const Channel& ch) {
    std::vector<float> v = ch.values;
    if (ch.path == "translation") MirrorTriples(v);
    if (ch.path != "rotation") return v;
    for (size_t i = 0; i + 4 <= v.size(); i += 4) {
        Quat q = MirrorX(Quat{v[i], v[i + 1], v[i + 2], v[i + 3]});
        v[i] = float(q.x), v[i + 1] = float(q.y), v[i + 2] = float(q.z), v[i + 3] = float(q.w);
    }
    return v;
}

void PutWord(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xff);
}

// The binary container: a header, the JSON chunk padded with spaces and the buffer's chunk padded with
// zeros, both to four bytes, all words little-endian.
std::string Glb(std::string json, const std::vector<uint8_t>& bin) {
    while (json.size() % 4) json += ' ';
    size_t binLength = (bin.size() + 3) / 4 * 4;
    size_t total = 12 + 8 + json.size() + (bin.empty() ? 0 : 8 + binLength);
    if (total > UINT32_MAX) throw std::runtime_error("a model above 4 GB");
    std::string out;
    out.reserve(total);
    PutWord(out, 0x46546C67);  // "glTF"
    PutWord(out, 2);
    PutWord(out, static_cast<uint32_t>(total));
    PutWord(out, static_cast<uint32_t>(json.size()));
    PutWord(out, 0x4E4F534A);  // "JSON"
    out += json;
    if (bin.empty()) return out;
    PutWord(out, static_cast<uint32_t>(binLength));
    PutWord(out, 0x004E4942);  // "BIN"
    out.append(reinterpret_cast<const char*>(bin.data()), bin.size());
    out.append(binLength - bin.size(), '\0');
    return out;
}

}  // namespace

void GltfWriter::Write(const std::filesystem::path& path, const ModelSpec& model, const std::vector<NodeRest>& rest,
                       const std::vector<Clip>& clips) {
    nlohmann::json doc;
    doc["asset"] = {{"version", "2.0"}, {"generator", "trombel model_gen"}};
    doc["scene"] = 0;
    doc["scenes"] = {{{"name", model.name}, {"nodes", {0}}}};
    doc["materials"] = {{{"name", "VertexColour"},
                         {"pbrMetallicRoughness",
                          {{"baseColorFactor", {1, 1, 1, 1}}, {"metallicFactor", 0}, {"roughnessFactor", 1}}}}};
    doc["bufferViews"] = nlohmann::json::array();
    doc["accessors"] = nlohmann::json::array();
    doc["meshes"] = nlohmann::json::array();
    Buffer buffer;

    std::map<std::string, int> index;
    nlohmann::json nodes = nlohmann::json::array();
    nodes.push_back({{"name", model.name}, {"children", nlohmann::json::array()}});
    if (!model.extras.empty()) nodes[0]["extras"] = model.extras;
    for (size_t i = 0; i < model.parts.size(); ++i) index[model.parts[i].name] = int(i) + 1;
    for (size_t i = 0; i < model.parts.size(); ++i) {
        const PartSpec& part = model.parts[i];
        nlohmann::json node = {{"name", part.name}};
        const NodeRest& r = rest[i];
        if (r.pos.Length() > 0) node["translation"] = Tidy(MirrorX(r.pos));
        Quat q = MirrorX(Quat::Euler(r.rot));
        if (std::fabs(q.w) < 1 - 1e-12) node["rotation"] = {Tidy(q.x), Tidy(q.y), Tidy(q.z), Tidy(q.w)};
        if ((r.scale - Vec3{1, 1, 1}).Length() > 0) node["scale"] = Tidy(r.scale);
        MeshData mesh = ToGltf(MeshBuilder::Build(part));
        if (mesh.VertexCount() > 0) {
            nlohmann::json attributes = {
                {"POSITION", buffer.Add(doc, mesh.positions, "VEC3", 3, true, kArrayBuffer)},
                {"NORMAL", buffer.Add(doc, mesh.normals, "VEC3", 3, false, kArrayBuffer)},
                {"COLOR_0", buffer.Add(doc, mesh.colors, "VEC3", 3, false, kArrayBuffer)}};
            doc["meshes"].push_back({{"name", part.name}, {"primitives", {{{"attributes", attributes}, {"material", 0}}}}});
            node["mesh"] = doc["meshes"].size() - 1;
        }
        nodes.push_back(node);
        int parent = part.parent.empty() ? 0 : index.at(part.parent);
        if (!nodes[parent].contains("children")) nodes[parent]["children"] = nlohmann::json::array();
        nodes[parent]["children"].push_back(i + 1);
    }
    doc["nodes"] = nodes;

    if (!clips.empty()) doc["animations"] = nlohmann::json::array();
    for (const Clip& clip : clips) {
        nlohmann::json anim = {{"name", clip.name}, {"samplers", nlohmann::json::array()}, {"channels", nlohmann::json::array()}};
        std::map<std::vector<float>, int> timeAccessors;
        for (const Channel& ch : clip.channels) {
            auto it = timeAccessors.find(ch.times);
            if (it == timeAccessors.end())
                it = timeAccessors.emplace(ch.times, buffer.Add(doc, ch.times, "SCALAR", 1, true, 0)).first;
            bool rot = ch.path == "rotation";
            int output = buffer.Add(doc, ToGltf(ch), rot ? "VEC4" : "VEC3", rot ? 4 : 3, false, 0);
            anim["samplers"].push_back({{"input", it->second}, {"output", output}, {"interpolation", "LINEAR"}});
            anim["channels"].push_back({{"sampler", anim["samplers"].size() - 1},
                                        {"target", {{"node", index.at(ch.node)}, {"path", ch.path}}}});
        }
        doc["animations"].push_back(anim);
    }
    doc["buffers"] = {{{"byteLength", buffer.bytes().size()}}};
    if (doc["meshes"].empty()) doc.erase("meshes");

    std::string bytes = Glb(doc.dump(), buffer.bytes());
    std::ifstream old(path, std::ios::binary);
    if (old) {
        std::stringstream ss;
        ss << old.rdbuf();
        if (ss.str() == bytes) return;
    }
    std::ofstream out(path, std::ios::binary);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace content
