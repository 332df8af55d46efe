#pragma once
// Turns clip recipes (key frames with easing, parametric cycles, mirrored or overlaid copies of other
// clips) into sampled node channels. Every clip of a model animates the same set of nodes, so starting
// any clip fully replaces the pose the previous one left behind.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/content_math.h"

namespace content {

struct Channel {
    std::string node;
    std::string path;  // "rotation" (xyzw), "translation" or "scale" (xyz)
    std::vector<float> times;
    std::vector<float> values;
};

struct Clip {
    std::string name;
    double length = 0;
    std::vector<Channel> channels;
};

struct NodeRest {
    Vec3 pos, rot, scale{1, 1, 1};  // rot in Euler degrees
};

// A bone's local state at one instant of a clip; rot and scale absolute, move added to the rest position.
struct BoneState {
    Vec3 rot, move, scale{1, 1, 1};
};
using PoseState = std::map<std::string, BoneState>;

class ClipBuilder {
public:
    static constexpr double kSampleRate = 30;

    ClipBuilder(std::filesystem::path clipDir, std::map<std::string, NodeRest> rest);

    // Reads the named clip set files ("runner" is runner.json); later files may use earlier poses and clips.
    void Load(const std::vector<std::string>& sets);
    std::vector<Clip> BuildAll() const;
    // The pose of every animated node at time t of a clip.
    PoseState Evaluate(const std::string& clip, double t) const;
    double Length(const std::string& clip) const;

private:
    const nlohmann::json& ClipRecipe(const std::string& name) const;
    PoseState RestState() const;
    PoseState EvaluateKeys(const nlohmann::json& recipe, double t) const;
    PoseState EvaluateCycle(const nlohmann::json& recipe, double t) const;
    void ApplyPose(const nlohmann::json& pose, PoseState& state) const;
    void CollectNodes(const nlohmann::json& j);

    std::filesystem::path dir_;
    std::map<std::string, NodeRest> rest_;
    nlohmann::json poses_ = nlohmann::json::object();
    nlohmann::json clips_ = nlohmann::json::object();
    std::vector<std::string> order_;
    std::vector<std::string> rotated_, moved_, scaled_;
};

}  // namespace content
