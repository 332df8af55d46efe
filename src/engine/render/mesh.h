#pragma once
// Triangles in memory, with no GPU state: the renderer uploads a mesh on first draw, so meshes exist
// (and templates carry them) in headless runs too.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct Vertex {
    Vec3 position;
    Vec3 normal;
    Color color;  // multiplies the material colour; white unless the model carries vertex colours
    Vec2 uv;
};

struct Mesh {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;  // triangles
    // Grows when the vertices change, so the renderer uploads them again.
    uint32_t version = 0;

    size_t TriangleCount() const { return indices.size() / 3; }

    // A ball around the vertices, in the mesh's own space; worked out again once the version grows.
    struct Ball {
        Vec3 centre;
        float radius = 0;
    };
    const Ball& Bounds() const;

    // Unit shapes centred on the origin: a cube of side 1, a cylinder and a sphere of diameter 1 and
    // height 1, a quad of side 1 facing -z (towards a camera looking along +z).
    static std::shared_ptr<Mesh> Box();
    static std::shared_ptr<Mesh> Cylinder(int segments = 16);
    static std::shared_ptr<Mesh> Sphere(int rings = 12, int segments = 16);
    static std::shared_ptr<Mesh> Quad();

    // "builtin:box", "builtin:cylinder", "builtin:sphere", "builtin:quad", or a registered mesh's name
    // (a loaded model's meshes are made on the first look); shared, so each is made once. nullptr for an
    // unknown name.
    static std::shared_ptr<Mesh> Find(std::string_view name);
    // Makes a mesh findable by name (models register theirs as "FILE#MESH").
    static void Register(std::string name, std::shared_ptr<Mesh> mesh);

private:
    mutable Ball bounds_;
    mutable uint32_t boundsVersion_ = 0;
    mutable bool bounded_ = false;
};

}  // namespace engine
