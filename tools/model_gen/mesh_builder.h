#pragma once
// Turns one part's shape into flat-shaded triangles: three vertices per face, each with the face normal
// and the part's colour, so the renderer needs no texture and no smoothing.
#include <vector>

#include "model_gen/model_recipe.h"

namespace content {

struct MeshData {
    std::vector<float> positions;  // xyz per vertex
    std::vector<float> normals;
    std::vector<float> colors;  // linear rgb per vertex
    size_t VertexCount() const { return positions.size() / 3; }
};

class MeshBuilder {
public:
    // Throws std::runtime_error for an unknown shape. A "bone" gives an empty mesh.
    static MeshData Build(const PartSpec& part);

private:
    static void Lathe(const PartSpec& part, const std::vector<std::pair<double, double>>& profile, MeshData& out);
    static void SuperEllipsoid(const PartSpec& part, double exponent, MeshData& out);
    static void Box(const PartSpec& part, MeshData& out);
    static void Wedge(const PartSpec& part, MeshData& out);
};

}  // namespace content
