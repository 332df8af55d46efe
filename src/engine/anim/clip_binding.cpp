/*
 * Resolves each track of a clip to an object once, then writes sampled values through the stored
 * results. The constructor fills one slot per track, and the later calls pair slots with tracks by
 * index, so they need a clip whose tracks stand in the same order as the bound one. A slot left
 * empty marks a track without a target and is skipped.
 */
#include "engine/anim/clip_binding.h"

#include <algorithm>

namespace engine {
namespace {

Object* FindTarget(Object& root, const std::string& path) {
    if (path.empty()) return &root;
    if (Object* o = root.Find(path)) return o;
    // For "Hero/Body/Head" the fallback name is "Head", compared with root itself before the
    // search below it.
    std::string_view leaf = path;
    if (size_t slash = leaf.rfind('/'); slash != std::string_view::npos) leaf = leaf.substr(slash + 1);
    if (leaf == root.name) return &root;
    return root.FindDeep(leaf);
}

}  // namespace

ClipBinding::ClipBinding(const AnimationClip& clip, Object& root) {
    targets_.resize(clip.tracks.size());
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
        const ClipTrack& track = clip.tracks[i];
        Object* o = FindTarget(root, track.path);
        if (!o) continue;
        if (track.property != ClipProperty::other) {
            targets_[i].object = o;
            continue;
        }
        // The first component that animates the property wins. If none does, the slot stays empty
        // and BoundCount leaves the track out, even though its object exists.
        for (size_t c = 0; c < o->ComponentCount(); ++c) {
            auto* properties = dynamic_cast<AnimatedProperties*>(o->ComponentAt(c));
            if (!properties || !properties->Animates(track.propertyName)) continue;
            targets_[i].object = o;
            targets_[i].sink = o->ComponentAt(c);
            targets_[i].properties = properties;
            break;
        }
    }
}

void ClipBinding::Apply(const AnimationClip& clip, float time) const {
    // The shorter length bounds the loop, so a clip with another track count cannot index past
    // either vector.
    const size_t count = std::min(targets_.size(), clip.tracks.size());
    for (size_t i = 0; i < count; ++i) {
        const Target& target = targets_[i];
        Object* o = target.object.get();
        if (!o) continue;
        const ClipTrack& track = clip.tracks[i];
        float v[4] = {0, 0, 0, 1};
        track.Sample(time, v);
        switch (track.property) {
            case ClipProperty::position: o->transform().SetLocalPosition({v[0], v[1], v[2]}); break;
            case ClipProperty::rotation:
                o->transform().SetLocalRotation(Quat{v[0], v[1], v[2], v[3]}.Normalized());
                break;
            case ClipProperty::scale: o->transform().SetLocalScale({v[0], v[1], v[2]}); break;
            case ClipProperty::other:
                // properties is a plain pointer into the component that sink refers to, so sink is
                // tested before it is used.
                if (target.sink) target.properties->SetAnimatedProperty(track.propertyName, v, track.components);
                break;
        }
    }
}

int ClipBinding::BoundCount() const {
    int n = 0;
    for (const Target& t : targets_) n += t.object ? 1 : 0;
    return n;
}

std::vector<Object*> ClipBinding::TransformTargets(const AnimationClip& clip) const {
    std::vector<Object*> out;
    const size_t count = std::min(targets_.size(), clip.tracks.size());
    for (size_t i = 0; i < count; ++i) {
        Object* o = targets_[i].object.get();
        if (!o || clip.tracks[i].property == ClipProperty::other) continue;
        if (std::find(out.begin(), out.end(), o) == out.end()) out.push_back(o);
    }
    return out;
}

}  // namespace engine
