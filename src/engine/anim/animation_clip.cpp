/*
 * Turns a clip's data form into tracks of flat key arrays, and reads a track's value at a given
 * time. FromJson walks the tracks, has ReadKeys check and store the keys of each, and settles the
 * clip's length. Sample leans on what ReadKeys established: times that do not go back, the same
 * number of floats for every key, and rotations already held as quaternions. The steps after a
 * ctx.Fail count on it not returning.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>

#include "engine/core/math.h"

namespace engine {
namespace {

// The track's property must be set before the call, because it decides whether three values are
// Euler degrees. Refusing an empty list is what lets FromJson read times.back() afterwards.
void ReadKeys(const Json& keys, ClipTrack& track, LoadContext& ctx) {
    if (!keys.is_array() || keys.empty()) ctx.Fail("\"keys\" must be a non-empty list of [time, value...]");
    int given = -1;
    for (const Json& key : keys) {
        if (!key.is_array() || key.size() < 2 || key.size() > 5) ctx.Fail("a key is [time, 1 to 4 values]");
        for (const Json& n : key)
            if (!n.is_number()) ctx.Fail("key values must be numbers");
        int count = static_cast<int>(key.size()) - 1;
        if (given >= 0 && count != given) ctx.Fail("every key of a track has the same number of values");
        given = count;
        float t = key[0].get<float>();
        // Equal times are allowed and make a jump: with keys at 0, 0.5, 0.5 and 1, sampling at 0.5
        // starts from the second of the pair.
        if (!track.times.empty() && t < track.times.back()) ctx.Fail("key times must not go back");
        track.times.push_back(t);
        // Euler keys are stored as four floats while given stays 3, which is why components is not
        // simply taken from given below. A four-value key is copied as it stands.
        if (track.property == ClipProperty::rotation && count == 3) {
            Quat q = Quat::Euler(key[1].get<float>(), key[2].get<float>(), key[3].get<float>());
            track.values.insert(track.values.end(), {q.x, q.y, q.z, q.w});
            continue;
        }
        for (int i = 1; i <= count; ++i) track.values.push_back(key[i].get<float>());
    }
    bool rotation = track.property == ClipProperty::rotation;
    bool vector = track.property == ClipProperty::position || track.property == ClipProperty::scale;
    if (rotation && given != 3 && given != 4) ctx.Fail("rotation keys are Euler degrees or a quaternion");
    if (vector && given != 3) ctx.Fail("position and scale keys have three values");
    track.components = rotation ? 4 : given;
}

}  // namespace

ClipProperty ClipPropertyFromName(std::string_view name) {
    if (name == "position") return ClipProperty::position;
    if (name == "rotation") return ClipProperty::rotation;
    if (name == "scale") return ClipProperty::scale;
    return ClipProperty::other;
}

void ClipTrack::Sample(float time, float* out) const {
    const size_t n = times.size();
    const int c = components;
    if (n == 0) return;
    // Finds the first key later than time. With keys at 0 and 0.3, time 0.15 gives next 1 and a
    // fraction of 0.5, while time 0.3 gives next 2, equal to n, and holds the last key.
    size_t next = std::upper_bound(times.begin(), times.end(), time) - times.begin();
    if (next == 0 || next == n || interpolation == KeyInterpolation::step) {
        size_t k = next == 0 ? 0 : next - 1;
        std::copy_n(values.begin() + k * c, c, out);
        return;
    }
    size_t prev = next - 1;
    float span = times[next] - times[prev];
    float f = span > 0 ? (time - times[prev]) / span : 1.0f;
    const float* a = values.data() + prev * c;
    const float* b = values.data() + next * c;
    // Rotations go along the arc between the two keys; blending the four floats separately would
    // not keep the quaternion at unit length.
    if (property == ClipProperty::rotation) {
        Quat q = Slerp({a[0], a[1], a[2], a[3]}, {b[0], b[1], b[2], b[3]}, f);
        out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
        return;
    }
    for (int i = 0; i < c; ++i) out[i] = a[i] + (b[i] - a[i]) * f;
}

AnimationClip AnimationClip::FromJson(const Json& data, const std::string& fallbackName, LoadContext& ctx) {
    if (!data.is_object()) ctx.Fail("a clip must be a data object");
    AnimationClip clip;
    clip.name = data.value("name", fallbackName);
    // Errors name this clip while it is read; the caller's place is put back before returning,
    // since an inline clip is read in the middle of a state.
    std::string outer = ctx.where;
    ctx.where = "clip " + clip.name;
    auto tracks = data.find("tracks");
    if (tracks != data.end() && !tracks->is_array()) ctx.Fail("\"tracks\" must be a list");
    float lastKey = 0;
    if (tracks != data.end()) {
        for (const Json& t : *tracks) {
            if (!t.is_object() || !t.contains("property") || !t["property"].is_string())
                ctx.Fail("a track is a data object with a \"property\"");
            ClipTrack track;
            track.path = t.value("path", std::string());
            track.propertyName = t["property"].get<std::string>();
            track.property = ClipPropertyFromName(track.propertyName);
            std::string interpolation = t.value("interpolation", std::string("linear"));
            if (interpolation != "linear" && interpolation != "step")
                ctx.Fail("interpolation is \"linear\" or \"step\"");
            track.interpolation = interpolation == "step" ? KeyInterpolation::step : KeyInterpolation::linear;
            // Absent keys arrive as a null value, which ReadKeys refuses because it is not a list.
            ReadKeys(t.value("keys", Json()), track, ctx);
            lastKey = std::max(lastKey, track.times.back());
            clip.tracks.push_back(std::move(track));
        }
    }
    // A given length wins over the last key's time, whether shorter or longer, and 0 is accepted.
    if (auto length = data.find("length"); length != data.end()) {
        if (!length->is_number() || length->get<float>() < 0) ctx.Fail("\"length\" must be a number of seconds");
        clip.length = length->get<float>();
    } else {
        clip.length = lastKey;
    }
    ctx.where = outer;
    return clip;
}

}  // namespace engine
