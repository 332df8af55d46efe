#pragma once
// The meshes one camera sees, in the order they are drawn: opaque ones near to far, gathered by kind of
// surface, then transparent ones back to front; neighbours that differ only in placement and colour join
// into one instanced draw.
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Camera;
class Component;
class Frustum;
class InstanceBuffer;
class MeshRenderer;
class RenderSettings;
class SurfaceState;
struct GpuMesh;
struct RenderStats;

class DrawList {
public:
    // Keeps what the camera may see of the mesh renderers, then sorts and batches it and uploads the
    // instances.
    void Build(const std::vector<Component*>& renderers, const Camera& camera, const Frustum& frustum,
               const RenderSettings& settings, SurfaceState& surfaces, InstanceBuffer& instances);
    void DrawOpaque(SurfaceState& surfaces, const InstanceBuffer& instances, RenderStats& stats) const;
    void DrawTransparent(SurfaceState& surfaces, const InstanceBuffer& instances, RenderStats& stats) const;

private:
    struct Item {
        MeshRenderer* renderer;
        const Mat4* model;
        const GpuMesh* mesh;
        unsigned texture;
        float distance;  // squared, which orders as the distance does
        int kind;        // opaque items: index into kinds_
    };
    // Opaque items that can be drawn in one go: the same mesh, texture and surface.
    struct Kind {
        const GpuMesh* mesh;
        unsigned texture;
        bool lit, fog;
        float nearest;
        size_t begin, count;  // its run of the sorted items
    };
    struct Batch {
        size_t begin, end;  // items
        int firstInstance;
    };

    void Gather(const std::vector<Component*>& renderers, const Camera& camera, const Frustum& frustum,
                const RenderSettings& settings, SurfaceState& surfaces);
    void SortOpaque();
    int KindOf(const Item& item);
    static void MakeBatches(const std::vector<Item>& items, std::vector<Batch>& out);
    static void FillInstances(const std::vector<Item>& items, std::vector<Batch>& batches, InstanceBuffer& instances);
    static void Draw(const std::vector<Item>& items, const std::vector<Batch>& batches, SurfaceState& surfaces,
                     const InstanceBuffer& instances, RenderStats& stats);

    // Kept between frames so drawing allocates nothing once warm.
    std::vector<Item> opaque_, transparent_, sorted_;
    std::vector<Kind> kinds_;
    std::vector<int> kindSlots_;  // open addressing: kinds_ by mesh, texture and surface; -1 free
    std::vector<int> kindOrder_;
    std::vector<Batch> opaqueBatches_, transparentBatches_;
};

}  // namespace engine
