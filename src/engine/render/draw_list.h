#pragma once
// The meshes one camera sees, in the order they are drawn: opaque ones near to far, gathered by kind of
// surface, then transparent ones back to front; neighbours that differ only in placement and colour join
// into one instanced draw.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Camera;
class Frustum;
class InstanceBuffer;
class MeshRenderer;
class RenderSettings;
class SurfaceState;
struct GpuMesh;
struct RenderStats;

class DrawList {
public:
    // Keeps what the camera may see of renderers, then sorts and batches it and uploads the instances.
    void Build(const std::vector<MeshRenderer*>& renderers, const Camera& camera, const Frustum& frustum,
               const RenderSettings& settings, SurfaceState& surfaces, InstanceBuffer& instances);
    void DrawOpaque(SurfaceState& surfaces, const InstanceBuffer& instances, RenderStats& stats) const;
    void DrawTransparent(SurfaceState& surfaces, const InstanceBuffer& instances, RenderStats& stats) const;

private:
    struct Item {
        MeshRenderer* renderer;
        const GpuMesh* mesh;
        unsigned texture;
        float distance;
        int kind;  // opaque items: the rank of its kind of surface, nearest kind first
    };
    struct Batch {
        size_t begin, end;  // items
        int firstInstance;
    };

    void Gather(const std::vector<MeshRenderer*>& renderers, const Camera& camera, const Frustum& frustum,
                const RenderSettings& settings, SurfaceState& surfaces);
    void SortOpaque();
    static void MakeBatches(const std::vector<Item>& items, std::vector<Batch>& out);
    static void FillInstances(const std::vector<Item>& items, std::vector<Batch>& batches, InstanceBuffer& instances);
    static void Draw(const std::vector<Item>& items, const std::vector<Batch>& batches, SurfaceState& surfaces,
                     const InstanceBuffer& instances, RenderStats& stats);

    // Kept between frames so drawing allocates nothing once warm.
    std::vector<Item> opaque_, transparent_;
    std::vector<const Item*> kindNearest_;
    std::vector<Batch> opaqueBatches_, transparentBatches_;
};

}  // namespace engine
