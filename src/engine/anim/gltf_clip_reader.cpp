/*
 * Builds one clip per glTF animation and turns each usable channel into a track. Clips works out
 * the node paths once, then ReadChannel picks the property, decodes keys and values, checks that
 * they fit together and mirrors them last. A channel that fails a check is dropped while its clip
 * stays, even with no tracks left. The model must have been checked beforehand, since child
 * indices are used here as they come.
 */
#include "engine/anim/gltf_clip_reader.h"

#include <algorithm>
#include <cmath>

#include "engine/core/field_io.h"
#include "engine/core/handedness.h"
#include "engine/gltf/gltf_file.h"

namespace engine {
namespace {

// Floats of an accessor of the checked file, decoded from any of glTF's component types.
bool ReadFloats(const tinygltf::Model& model, int accessorIndex, std::vector<float>& out, int& components) {
    GltfElements e = GltfFile::Elements(model, accessorIndex);
    components = e.components;
    if (e.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT) return false;
    out.resize(e.count * components);
    for (size_t i = 0; i < e.count; ++i)
        for (int c = 0; c < components; ++c) out[i * components + c] = e.Float(i, c);
    return true;
}

std::vector<std::string> NodePaths(const tinygltf::Model& model) {
    // Inverts the child lists so that each path can be built upward from its node, as "Head",
    // "Body/Head", "Hero/Body/Head". The walk ends at a node without a parent, so the hierarchy
    // must have no cycles.
    std::vector<int> parent(model.nodes.size(), -1);
    for (size_t i = 0; i < model.nodes.size(); ++i)
        for (int child : model.nodes[i].children) parent[child] = static_cast<int>(i);
    std::vector<std::string> paths(model.nodes.size());
    for (size_t i = 0; i < model.nodes.size(); ++i) {
        std::string path = model.nodes[i].name;
        for (int p = parent[i]; p >= 0; p = parent[p]) path = model.nodes[p].name + "/" + path;
        paths[i] = std::move(path);
    }
    return paths;
}

// CUBICSPLINE outputs hold (in-tangent, value, out-tangent) per key; only the values are kept.
void KeepSplineValues(std::vector<float>& values, int components) {
    std::vector<float> kept;
    // With three components, key 0 fills floats 0 to 8 and its value is 3 to 5; key 1's value is
    // 12 to 14. The loop condition tests the end of the value, here 6 and then 15, so no copy runs
    // past the vector.
    for (size_t k = 0; (k * 3 + 2) * components <= values.size(); ++k)
        kept.insert(kept.end(), values.begin() + (k * 3 + 1) * components, values.begin() + (k * 3 + 2) * components);
    values = std::move(kept);
}

// Keys move nodes that the model loader mirrored into the left-handed world, so they are mirrored alike.
void MirrorKeys(ClipTrack& track) {
    // Scale keys stay as they are, since flipping an axis does not change the factors along it.
    // The strides of 3 and 4 rely on ReadChannel having checked the value count first.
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
    // glTF's "translation" is the clip's "position"; a name that maps to other ends the channel on
    // the next line.
    track.property = ClipPropertyFromName(ch.target_path == "translation" ? "position" : ch.target_path);
    if (track.property == ClipProperty::other) return false;
    track.propertyName = ch.target_path;
    track.path = paths[ch.target_node];
    const tinygltf::AnimationSampler& sampler = anim.samplers[ch.sampler];
    track.interpolation = sampler.interpolation == "STEP" ? KeyInterpolation::step : KeyInterpolation::linear;
    int timeComponents = 0;
    if (!ReadFloats(model, sampler.input, track.times, timeComponents) || timeComponents != 1) return false;
    if (!ReadFloats(model, sampler.output, track.values, track.components)) return false;
    // Has to precede the size checks: 10 rotation keys of a spline come as 120 floats and are cut
    // to the 40 that 10 * 4 expects.
    if (sampler.interpolation == "CUBICSPLINE") KeepSplineValues(track.values, track.components);
    int expected = track.property == ClipProperty::rotation ? 4 : 3;
    if (track.components != expected || track.times.empty()) return false;
    if (track.values.size() != track.times.size() * expected) return false;
    // Tested before the order, because a NaN compares false with everything and would make the
    // sorted test meaningless.
    if (!std::all_of(track.times.begin(), track.times.end(), [](float t) { return std::isfinite(t); })) return false;
    // Clips takes times.back() as the track's end, which holds only for ascending times. Equal
    // neighbours pass.
    if (!std::is_sorted(track.times.begin(), track.times.end())) return false;
    MirrorKeys(track);
    return true;
}

}  // namespace

std::vector<ClipPtr> GltfClipReader::Clips(const tinygltf::Model& model) {
    std::vector<std::string> paths = NodePaths(model);
    std::vector<ClipPtr> clips;
    for (size_t i = 0; i < model.animations.size(); ++i) {
        const tinygltf::Animation& anim = model.animations[i];
        auto clip = std::make_shared<AnimationClip>();
        // An unnamed animation is called by its index, so the third becomes "Animation2".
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
