#pragma once
// A clip: named tracks of keyed values over time, shared by every player that plays it and never changed
// once loaded. Tracks of the transform are typed; anything else (an interface object's colour, alpha,
// anchored position, size...) is a named property of 1 to 4 floats, applied through AnimatedProperties.
//
// Data-file form of a clip (clip files and animator graphs):
//   { "name": "Pop", "length": 0.3,                       (length: optional, else the last key's time)
//     "tracks": [ { "path": "Panel", "property": "scale", "interpolation": "linear",
//                   "keys": [[0, 0, 0, 0], [0.3, 1, 1, 1]] } ] }
// A key is [time, value...]. "path" is relative to the animated object ("" or absent: the object itself).
// Rotation keys are Euler degrees [x, y, z] or a quaternion [x, y, z, w]; "interpolation" is "linear"
// (the default) or "step".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/field_io.h"

namespace engine {

enum class ClipProperty { position, rotation, scale, other };
enum class KeyInterpolation { linear, step };

struct ClipTrack {
    std::string path;
    ClipProperty property = ClipProperty::position;
    // The property's name as authored; what AnimatedProperties receives for ClipProperty::other.
    std::string propertyName;
    // Floats per key: 3 for position and scale, 4 for rotation (a quaternion x, y, z, w).
    int components = 3;
    KeyInterpolation interpolation = KeyInterpolation::linear;
    std::vector<float> times;   // ascending
    std::vector<float> values;  // components per key

    size_t KeyCount() const { return times.size(); }
    // Writes components floats; before the first key it holds the first, after the last the last.
    void Sample(float time, float* out) const;
};

struct AnimationClip {
    std::string name;
    float length = 0;
    std::vector<ClipTrack> tracks;

    // A clip from its data-file form; fallbackName names it when the data has no "name".
    // Malformed data fails through ctx (a LoadError naming the file and place).
    static AnimationClip FromJson(const Json& data, const std::string& fallbackName, LoadContext& ctx);
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

ClipProperty ClipPropertyFromName(std::string_view name);

}  // namespace engine
