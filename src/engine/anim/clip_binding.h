#pragma once
// A clip's tracks resolved against one animated object, so that sampling does no path lookups.
// A track's path is looked up as given below the object; failing that, by the path's last name anywhere
// below it (glTF paths start at the model's top node, which may be the animated object itself or a
// child of it). Tracks whose target is missing, or later destroyed, are skipped.
#include <vector>

#include "engine/core/animated_properties.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/object.h"

namespace engine {

class ClipBinding {
public:
    ClipBinding() = default;
    ClipBinding(const AnimationClip& clip, Object& root);
    // Writes the clip's values at time onto the bound targets.
    void Apply(const AnimationClip& clip, float time) const;
    // Tracks that found their target.
    int BoundCount() const;
    // The objects whose placement the clip writes, each once.
    std::vector<Object*> TransformTargets(const AnimationClip& clip) const;

private:
    struct Target {
        Ref<Object> object;
        Ref<Component> sink;  // holder of properties, for ClipProperty::other
        AnimatedProperties* properties = nullptr;
    };
    std::vector<Target> targets_;  // one per track, in track order
};

}  // namespace engine
