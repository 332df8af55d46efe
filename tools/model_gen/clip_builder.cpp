/*
 * Loads pose and clip recipes, works out which nodes they touch, and samples each clip at even
 * steps into channels. Load has to come before BuildAll, since it fills the recipes, their order
 * and the node lists that BuildAll reads. For each sample Evaluate builds a full pose, calling
 * itself for clips made from other clips, and then applies the layers and overlays. Poses hold
 * Euler degrees and offsets from rest; only BuildAll turns these into quaternions and absolute
 * positions.
 */
#include "model_gen/clip_builder.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/json_file.h"

namespace content {
namespace {

Vec3 ReadVec(const nlohmann::json& j) { return {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<double>()}; }

// Goes by the last letter alone: "ArmL" becomes "ArmR" and back, while "Spine" is its own mirror.
std::string MirrorBone(const std::string& n) {
    if (n.size() > 1 && n.back() == 'L') return n.substr(0, n.size() - 1) + "R";
    if (n.size() > 1 && n.back() == 'R') return n.substr(0, n.size() - 1) + "L";
    return n;
}

// Maps progress 0..1 to a blend weight. At 0.5 "in" gives 0.25, "out" 0.75 and "inout" 0.5; "step"
// holds the earlier key until progress reaches 1. Other names blend linearly.
double Ease(const std::string& kind, double t) {
    if (kind == "in") return t * t;
    if (kind == "out") return 1 - (1 - t) * (1 - t);
    if (kind == "inout") return t * t * (3 - 2 * t);
    if (kind == "step") return t < 1 ? 0 : 1;
    return t;
}

Vec3 Lerp(Vec3 a, Vec3 b, double t) { return a + (b - a) * t; }

void AddUnique(std::vector<std::string>& list, const std::string& name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

// A node that holds still keeps only its first and last sample; the file stays small and the clip the same.
void DropIfConstant(Channel& ch) {
    // Numbers per sample: 93 values over 31 times make 3. The times must not be empty; BuildAll
    // supplies at least two.
    size_t width = ch.values.size() / ch.times.size();
    // Compares with the first sample, not the neighbour, so a slow drift still counts as movement.
    for (size_t i = width; i < ch.values.size(); ++i)
        if (std::fabs(ch.values[i] - ch.values[i % width]) > 1e-6f) return;
    ch.times = {ch.times.front(), ch.times.back()};
    // Both remaining samples take the first one's values, which removes differences below the
    // tolerance.
    ch.values.resize(width * 2);
    std::copy(ch.values.begin(), ch.values.begin() + long(width), ch.values.begin() + long(width));
}

}  // namespace

ClipBuilder::ClipBuilder(std::filesystem::path clipDir, std::map<std::string, NodeRest> rest)
    : dir_(std::move(clipDir)), rest_(std::move(rest)) {}

void ClipBuilder::Load(const std::vector<std::string>& sets) {
    for (const auto& set : sets) {
        nlohmann::json file = ReadJsonFile(dir_ / (set + ".json"));
        const nlohmann::json poses = file.value("poses", nlohmann::json::object());
        const nlohmann::json clips = file.value("clips", nlohmann::json::object());
        for (const auto& [name, pose] : poses.items()) poses_[name] = pose;
        for (const auto& [name, clip] : clips.items()) {
            // A later clip of the same name replaces the recipe but keeps its first place in the
            // output order.
            if (!clips_.contains(name)) order_.push_back(name);
            clips_[name] = clip;
        }
    }
    // Nodes are collected only after all sets are read, so replaced recipes from this call add
    // none.
    for (const auto& name : order_) CollectNodes(clips_[name]);
    // Wrapped to look like a recipe. Clips that refer to a pose by name get its bones this way,
    // because the walk in CollectNodes skips strings.
    for (const auto& [name, pose] : poses_.items()) CollectNodes(nlohmann::json{{"pose", pose}});
    // BuildAll and the layer step look nodes up with at(), so an unknown name is stopped here with
    // a clear message.
    for (const auto* list : {&rotated_, &moved_, &scaled_})
        for (const auto& node : *list)
            if (!rest_.count(node)) throw std::runtime_error("clips animate \"" + node + "\", which the model lacks");
}

// Gathers which nodes the clips touch, and how, so every clip writes channels for all of them.
void ClipBuilder::CollectNodes(const nlohmann::json& j) {
    // Both sides are listed even if a recipe names only one: a mirrored copy of a clip that turns
    // ArmL writes ArmR.
    auto walk = [&](const nlohmann::json& obj, std::vector<std::string>& list, bool mirror) {
        if (!obj.is_object()) return;
        for (const auto& [bone, v] : obj.items()) {
            AddUnique(list, bone);
            if (mirror) AddUnique(list, MirrorBone(bone));
        }
    };
    for (const char* key : {"pose", "base", "overlay", "add"})
        if (j.contains(key)) walk(j[key], rotated_, true);
    if (j.contains("move")) walk(j["move"], moved_, true);
    if (j.contains("scale")) walk(j["scale"], scaled_, true);
    if (j.contains("cycle"))
        for (const auto& [bone, ch] : j["cycle"].items()) {
            if (ch.contains("swing") || ch.contains("base")) AddUnique(rotated_, bone), AddUnique(rotated_, MirrorBone(bone));
            if (ch.contains("move") || ch.contains("moveBase"))
                AddUnique(moved_, bone), AddUnique(moved_, MirrorBone(bone));
        }
    if (j.contains("keys"))
        for (const auto& k : j["keys"]) CollectNodes(k);
    if (j.contains("layer")) CollectNodes(j["layer"]);
    if (j.contains("overlayMove")) walk(j["overlayMove"], moved_, true);
}

const nlohmann::json& ClipBuilder::ClipRecipe(const std::string& name) const {
    if (!clips_.contains(name)) throw std::runtime_error("unknown clip \"" + name + "\"");
    return clips_.at(name);
}

// The clip's own length wins, then that of its source, then the time of the last key. "rate" does
// not shorten it: a copy of a 2 s clip at rate 2 still lasts 2 s and plays the source twice.
double ClipBuilder::Length(const std::string& name) const {
    const auto& r = ClipRecipe(name);
    if (r.contains("length")) return r.at("length").get<double>();
    if (r.contains("from")) return Length(r.at("from"));
    if (r.contains("mirror")) return Length(r.at("mirror"));
    if (r.contains("keys") && !r.at("keys").empty()) return r.at("keys").back().at("t").get<double>();
    throw std::runtime_error("clip \"" + name + "\" has no length");
}

// Holds every node of the model, with a zero move because moves are offsets from the rest
// position. Later at() lookups rely on no node being absent.
PoseState ClipBuilder::RestState() const {
    PoseState s;
    for (const auto& [name, r] : rest_) s[name] = {r.rot, {}, r.scale};
    return s;
}

// A pose is a map of bone to Euler degrees, or a name of a shared pose, or a list of either.
void ClipBuilder::ApplyPose(const nlohmann::json& pose, PoseState& state) const {
    if (pose.is_array()) {
        // Applied in order, so where two entries name the same bone the later one wins.
        for (const auto& p : pose) ApplyPose(p, state);
        return;
    }
    if (pose.is_string()) {
        if (!poses_.contains(pose.get<std::string>())) throw std::runtime_error("unknown pose " + pose.dump());
        ApplyPose(poses_.at(pose.get<std::string>()), state);
        return;
    }
    // Replaces the rotation of the named bones only, and creates a bone the state does not hold
    // yet.
    for (const auto& [bone, rot] : pose.items()) state[bone].rot = ReadVec(rot);
}

PoseState ClipBuilder::EvaluateKeys(const nlohmann::json& recipe, double t) const {
    // Each key states only what changes; everything else carries over from the key before.
    std::vector<std::pair<double, PoseState>> keys;
    PoseState running = RestState();
    if (recipe.contains("base")) ApplyPose(recipe.at("base"), running);
    for (const auto& k : recipe.at("keys")) {
        if (k.contains("poses")) ApplyPose(k.at("poses"), running);
        if (k.contains("pose")) ApplyPose(k.at("pose"), running);
        if (k.contains("move"))
            for (const auto& [bone, mv] : k.at("move").items()) running[bone].move = ReadVec(mv);
        if (k.contains("scale"))
            for (const auto& [bone, sc] : k.at("scale").items()) running[bone].scale = ReadVec(sc);
        keys.push_back({k.at("t").get<double>(), running});
    }
    if (keys.empty()) return running;
    // Times before the first key hold its pose, and times past the last key hold the last.
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].first) continue;
        double span = keys[i].first - keys[i - 1].first;
        // The ease belongs to the key being approached. With keys at 0, 0.5 and 1, t = 0.75 is
        // halfway to the third and uses its ease. Two keys at the same time make a jump: that
        // instant shows the first, and later times blend from the second.
        double u = span <= 0 ? 1 : Ease(recipe.at("keys")[i].value("ease", std::string("inout")), (t - keys[i - 1].first) / span);
        PoseState out = keys[i - 1].second;
        for (auto& [bone, s] : out) {
            // The running pose only ever gains bones, so a bone in one key is also in the next.
            const BoneState& b = keys[i].second.at(bone);
            s.rot = Lerp(s.rot, b.rot, u);
            s.move = Lerp(s.move, b.move, u);
            s.scale = Lerp(s.scale, b.scale, u);
        }
        return out;
    }
    return keys.back().second;
}

// Each channel: rot = base + swing * sin(2 pi (freq * t / length + phase)); positions likewise with "move".
PoseState ClipBuilder::EvaluateCycle(const nlohmann::json& recipe, double t) const {
    PoseState s = RestState();
    if (recipe.contains("base")) ApplyPose(recipe.at("base"), s);
    double length = recipe.at("length").get<double>();
    for (const auto& [bone, ch] : recipe.at("cycle").items()) {
        double freq = ch.value("freq", 1.0), phase = ch.value("phase", 0.0);
        // A whole-number freq brings the sine back to its start at t = length, so the cycle
        // repeats without a jump. With phase 0.25 it starts at full swing.
        double w = std::sin(2 * kPi * (freq * t / length + phase));
        double wm = std::sin(2 * kPi * (ch.value("moveFreq", freq) * t / length + ch.value("movePhase", phase)));
        // Replaces the recipe's base pose for this bone; without it the swing goes around that
        // pose or the rest pose.
        if (ch.contains("base")) s[bone].rot = ReadVec(ch.at("base"));
        if (ch.contains("swing")) s[bone].rot = s[bone].rot + ReadVec(ch.at("swing")) * w;
        if (ch.contains("moveBase")) s[bone].move = ReadVec(ch.at("moveBase"));
        if (ch.contains("move")) s[bone].move = s[bone].move + ReadVec(ch.at("move")) * wm;
    }
    return s;
}

PoseState ClipBuilder::Evaluate(const std::string& name, double t) const {
    const auto& r = ClipRecipe(name);
    PoseState s;
    if (r.contains("mirror")) {
        PoseState src = Evaluate(r.at("mirror"), t);
        s = RestState();
        for (const auto& [bone, b] : src) {
            std::string m = MirrorBone(bone);
            if (!s.count(m)) continue;
            // Reflection across the plane x = 0: rotation (10, 20, 30) becomes (10, -20, -30) and
            // move (1, 2, 3) becomes (-1, 2, 3).
            s[m] = {{b.rot.x, -b.rot.y, -b.rot.z}, {-b.move.x, b.move.y, b.move.z}, b.scale};
        }
    } else if (r.contains("from")) {
        // The source keeps its own pace (times "rate") and repeats; "stretch" fits one pass to this length.
        double from = Length(r.at("from"));
        // Stretching a 2 s source over 3 s gives a rate of 2/3, so t = 3 reads the source at 2.
        double rate = r.value("stretch", false) ? from / Length(name) : r.value("rate", 1.0);
        double u = t * rate;
        // Wraps only when clearly past the end. Exactly at the end the source's last pose is
        // wanted, and fmod would return its first.
        s = Evaluate(r.at("from"), u > from + 1e-9 ? std::fmod(u, from) : u);
    } else if (r.contains("cycle")) {
        s = EvaluateCycle(r, t);
    } else {
        s = EvaluateKeys(r, t);
    }
    if (r.contains("layer")) {
        // Key frames added on top of the source: a glance or a lean over a run that keeps going.
        PoseState layer = EvaluateKeys(r.at("layer"), t);
        // Only the layer's departure from rest is added: rest 10, source 25 and layer 15 give 30.
        // The layer's scale is not used.
        for (const auto& [bone, b] : layer) {
            const NodeRest& rest = rest_.at(bone);
            s[bone].rot = s[bone].rot + b.rot - rest.rot;
            s[bone].move = s[bone].move + b.move;
        }
    }
    // The overlay replaces rotations, so it must come before "add", which sums degrees onto the
    // result.
    if (r.contains("overlay")) ApplyPose(r.at("overlay"), s);
    if (r.contains("add")) {
        PoseState extra;
        ApplyPose(r.at("add"), extra);
        for (const auto& [bone, b] : extra) s[bone].rot = s[bone].rot + b.rot;
    }
    if (r.contains("overlayMove"))
        for (const auto& [bone, mv] : r.at("overlayMove").items()) s[bone].move = s[bone].move + ReadVec(mv);
    return s;
}

std::vector<Clip> ClipBuilder::BuildAll() const {
    std::vector<Clip> out;
    for (const auto& name : order_) {
        // Abstract clips are not written out but can still be the source of others.
        if (ClipRecipe(name).value("abstract", false)) continue;
        Clip clip{name, Length(name), {}};
        // A length of 0.55 s gives ceil(16.5) + 1 = 18 samples. The minimum of two keeps the
        // divisor below from being zero, and the last sample falls on the clip's end.
        int samples = std::max(2, int(std::ceil(clip.length * kSampleRate)) + 1);
        std::vector<float> times;
        std::vector<PoseState> states;
        for (int i = 0; i < samples; ++i) {
            double t = clip.length * i / (samples - 1);
            times.push_back(float(t));
            states.push_back(Evaluate(name, t));
        }
        for (const auto& node : rotated_) {
            Channel ch{node, "rotation", times, {}};
            Quat prev;
            for (size_t i = 0; i < states.size(); ++i) {
                Quat q = Quat::Euler(states[i].at(node).rot);
                if (i > 0 && q.Dot(prev) < 0) q = q.Negated();  // keep the shortest way between samples
                // Stored after the flip, so each sample is compared with the sign actually written
                // before it.
                prev = q;
                ch.values.insert(ch.values.end(), {float(q.x), float(q.y), float(q.z), float(q.w)});
            }
            clip.channels.push_back(std::move(ch));
        }
        for (const auto& node : moved_) {
            Channel ch{node, "translation", times, {}};
            for (const auto& s : states) {
                // The offset becomes an absolute position here: rest height 1 and move 0.2 give
                // 1.2.
                Vec3 p = rest_.at(node).pos + s.at(node).move;
                ch.values.insert(ch.values.end(), {float(p.x), float(p.y), float(p.z)});
            }
            clip.channels.push_back(std::move(ch));
        }
        for (const auto& node : scaled_) {
            Channel ch{node, "scale", times, {}};
            for (const auto& s : states) {
                Vec3 v = s.at(node).scale;
                ch.values.insert(ch.values.end(), {float(v.x), float(v.y), float(v.z)});
            }
            clip.channels.push_back(std::move(ch));
        }
        for (auto& ch : clip.channels) DropIfConstant(ch);
        out.push_back(std::move(clip));
    }
    return out;
}

}  // namespace content
