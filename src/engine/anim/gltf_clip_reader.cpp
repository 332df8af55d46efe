#include "engine/anim/gltf_clip_reader.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>

#include "engine/core/handedness.h"

namespace engine {
namespace {

// Floats of an accessor, decoded from any of glTF's component types (normalized integers included).
bool ReadFloats(const tinygltf::Model& model, int accessorIndex, std::vector<float>& out, int& components) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(model.accessors.size())) return false;
    const tinygltf::Accessor& a = model.accessors[accessorIndex];
    if (a.bufferView < 0 || a.bufferView >= static_cast<int>(model.bufferViews.size())) return false;
    const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
    if (view.buffer < 0 || view.buffer >= static_cast<int>(model.buffers.size())) return false;
    const std::vector<unsigned char>& data = model.buffers[view.buffer].data;
    components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (components <= 0 || size <= 0) return false;
    size_t stride = view.byteStride ? view.byteStride : static_cast<size_t>(components * size);
    size_t start = view.byteOffset + a.byteOffset;
    if (a.count > 0 && start + (a.count - 1) * stride + components * size > data.size()) return false;
    out.resize(a.count * components);
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + i * stride;
        for (int c = 0; c < components; ++c, p += size) {
            float v = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&v, p, 4); break;
                case TINYGLTF_COMPONENT_TYPE_BYTE: v = std::max(*reinterpret_cast<const int8_t*>(p) / 127.0f, -1.0f); break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: v = *p / 255.0f; break;
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    int16_t s;
                    std::memcpy(&s, p, 2);
                    v = std::max(s / 32767.0f, -1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, p, 2);
                    v = s / 65535.0f;
                    break;
                }
                default: return false;
            }
            out[i * components + c] = v;
        }
    }
    return true;
}

std::vector<std::string> NodePaths(const tinygltf::Model& model) {
    std::vector<int> parent(model.nodes.size(), -1);
    for (size_t i = 0; i < model.nodes.size(); ++i)
        for (int child : model.nodes[i].children)
            if (child >= 0 && child < static_cast<int>(parent.size())) parent[child] = static_cast<int>(i);
    std::vector<std::string> paths(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        std::string path = model.nodes[i].name;
        // The depth bound guards against a malformed file whose nodes loop.
        int depth = 0;
        for (int p = parent[i]; p >= 0 && depth < static_cast<int>(model.nodes.size()); p = parent[p], ++depth)
            path = model.nodes[p].name + "/" + path;
        paths[i] = std::move(path);
    }
    return paths;
}

// CUBICSPLINE outputs hold (in-tangent, value, out-tangent) per key; only the values are kept.
void KeepSplineValues(std::vector<float>& values, int components) {
    std::vector<float> kept;
    for (size_t k = 0; (k * 3 + 2) * components <= values.size(); ++k)
        kept.insert(kept.end(), values.begin() + (k * 3 + 1) * components, values.begin() + (k * 3 + 2) * components);
    values = std::move(kept);
}

// Keys move nodes that the model loader mirrored into the left-handed world, so they are mirrored alike.
void MirrorKeys(ClipTrack& track) {
    for (size_t k = 0; k < track.times.size(); ++k) {
        if (track.property == ClipProperty::position) {
            float* v = &track.values[k * 3];
            Vec3 p = MirrorX(Vec3{v[0], v[1], v[2]});
            v[0] = p.x, v[1] = p.y, v[2] = p.z;
        } else if (track.property == ClipProperty::rotation) {
            float* v = &track.values[k * 4];
            Quat q = MirrorX(Quat{v[0], v[1], v[2], v[3]});
            v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
        }
    }
}

bool ReadChannel(const tinygltf::Model& model, const tinygltf::Animation& anim, const tinygltf::AnimationChannel& ch,
                 const std::vector<std::string>& paths, ClipTrack& track) {
    if (ch.target_node < 0 || ch.target_node >= static_cast<int>(paths.size())) return false;
    if (ch.sampler < 0 || ch.sampler >= static_cast<int>(anim.samplers.size())) return false;
    track.property = ClipPropertyFromName(ch.target_path == "translation" ? "position" : ch.target_path);
    if (track.property == ClipProperty::other) return false;
    track.propertyName = ch.target_path;
    track.path = paths[ch.target_node];
    const tinygltf::AnimationSampler& sampler = anim.samplers[ch.sampler];
    track.interpolation = sampler.interpolation == "STEP" ? KeyInterpolation::step : KeyInterpolation::linear;
    int timeComponents = 0;
    if (!ReadFloats(model, sampler.input, track.times, timeComponents) || timeComponents != 1) return false;
    if (!ReadFloats(model, sampler.output, track.values, track.components)) return false;
    if (sampler.interpolation == "CUBICSPLINE") KeepSplineValues(track.values, track.components);
    int expected = track.property == ClipProperty::rotation ? 4 : 3;
    if (track.components != expected || track.times.empty()) return false;
    if (track.values.size() != track.times.size() * expected) return false;
    if (!std::is_sorted(track.times.begin(), track.times.end())) return false;
    MirrorKeys(track);
    return true;
}

}  // namespace

std::vector<ClipPtr> GltfClipReader::Read(const std::filesystem::path& file, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string warning;
    std::string name = file.string();
    bool binary = file.extension() == ".glb";
    bool ok = binary ? loader.LoadBinaryFromFile(&model, &error, &warning, name)
                     : loader.LoadASCIIFromFile(&model, &error, &warning, name);
    if (!ok) {
        if (error.empty()) error = "not a glTF file";
        return {};
    }
    std::vector<std::string> paths = NodePaths(model);
    std::vector<ClipPtr> clips;
    for (size_t i = 0; i < model.animations.size(); ++i) {
        const tinygltf::Animation& anim = model.animations[i];
        auto clip = std::make_shared<AnimationClip>();
        clip->name = anim.name.empty() ? "Animation" + std::to_string(i) : anim.name;
        for (const auto& channel : anim.channels) {
            ClipTrack track;
            if (!ReadChannel(model, anim, channel, paths, track)) continue;
            clip->length = std::max(clip->length, track.times.back());
            clip->tracks.push_back(std::move(track));
        }
        clips.push_back(std::move(clip));
    }
    return clips;
}

}  // namespace engine
