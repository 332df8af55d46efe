#pragma once
// A glTF file read back for the preview: nodes posed at a clip's time, flattened into world-space
// triangles with their flat normals and vertex colours. The file is standard right-handed glTF; it is
// mirrored in x into the game's left-handed frame as the engine loads it, so the preview looks like the game.
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/content_math.h"

namespace tinygltf {
class Model;
}

namespace content {

struct Triangle {
    Vec3 v[3];
    Vec3 normal;
    Vec3 color;  // linear rgb
};

class GltfScene {
public:
    explicit GltfScene(const std::filesystem::path& path);
    ~GltfScene();

    // Poses the nodes at time t of the named clip; an unknown name throws std::runtime_error.
    void Pose(const std::string& clip, double t);
    // Appends the model's triangles placed by `world`.
    void Collect(const Mat4& world, std::vector<Triangle>& out) const;
    // Another scene drawn as a child of one of this scene's nodes, with a local transform.
    void Attach(const GltfScene* child, const std::string& node, Mat4 local);
    const nlohmann::json& RootExtras() const { return extras_; }
    bool HasNode(const std::string& name) const;

private:
    struct NodeState {
        Vec3 t;
        Quat r;
        Vec3 s{1, 1, 1};
    };
    struct Attachment {
        const GltfScene* scene;
        int node;
        Mat4 local;
    };
    void Walk(int node, const Mat4& parent, std::vector<Triangle>& out) const;
    void MeshTriangles(int mesh, const Mat4& world, std::vector<Triangle>& out) const;

    tinygltf::Model* model_;
    std::vector<NodeState> state_;
    std::vector<Attachment> attachments_;
    nlohmann::json extras_;
};

}  // namespace content
