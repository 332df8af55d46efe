/*
 * Turns the renderers a camera can see into instanced draw calls. Build gathers the visible ones
 * into an opaque and a transparent list, orders each, cuts them into batches of one mesh and
 * surface, and writes all instances into one shared buffer. DrawOpaque and DrawTransparent then
 * replay the batches. Items hold plain pointers to renderers and GPU meshes, so these must outlive
 * the draws that follow a Build.
 */
#include "engine/render/draw_list.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/instance_buffer.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_stats.h"
#include "engine/render/surface_state.h"

namespace engine {
namespace {

// False when the mesh's ball at this placement, once bent, lies wholly outside the camera's view.
bool Visible(const Mesh::Ball& ball, const Mat4& model, Vec3 eye, const Frustum& frustum, const RenderSettings* bend) {
    const float* m = model.m;
    const Vec3 c = ball.centre;
    Vec3 centre{m[0] * c.x + m[4] * c.y + m[8] * c.z + m[12], m[1] * c.x + m[5] * c.y + m[9] * c.z + m[13],
                m[2] * c.x + m[6] * c.y + m[10] * c.z + m[14]};
    // Holds the squared length of the longest axis, so one root is enough: a scale of (1, 3, 2)
    // gives 9, and the ball grows by 3.
    float scale = 0;
    for (int column = 0; column < 3; ++column)
        scale = std::max(scale, Vec3{m[column * 4], m[column * 4 + 1], m[column * 4 + 2]}.LengthSquared());
    float radius = ball.radius * std::sqrt(scale);
    if (bend) Frustum::Bend(*bend, eye, centre, radius);
    return frustum.Sees(centre, radius);
}

// Colour is not part of it: that goes with each instance.
bool SameSurface(const Material& a, const Material& b) { return a.lit == b.lit && a.fog == b.fog; }

}  // namespace

// Batches are index ranges into their list, so each list must be in its final order before it is
// cut, and stay so until drawn. SortOpaque cuts its own batches; the transparent ones are cut
// here.
void DrawList::Build(const std::vector<Component*>& renderers, const Camera& camera, const Frustum& frustum,
                     const RenderSettings& settings, SurfaceState& surfaces, InstanceBuffer& instances) {
    Gather(renderers, camera, frustum, settings, surfaces);
    SortOpaque();
    // Back to front; only neighbours merge, so blending sees the same order.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    MakeBatches(transparent_, transparentBatches_);
    instances.Clear();
    FillInstances(opaque_, opaqueBatches_, instances);
    FillInstances(transparent_, transparentBatches_, instances);
    instances.Upload();
}

void DrawList::Gather(const std::vector<Component*>& renderers, const Camera& camera, const Frustum& frustum,
                      const RenderSettings& settings, SurfaceState& surfaces) {
    Vec3 eye = camera.transform().Position();
    // A null bend tells Visible to test the ball where it stands, for cameras that draw without
    // the street's bend.
    const RenderSettings* bend = camera.streetEffects ? &settings : nullptr;
    opaque_.clear();
    transparent_.clear();
    for (Component* c : renderers) {
        auto* r = static_cast<MeshRenderer*>(c);
        Object& o = r->object();
        if (!r->material || !camera.cullingMask.Contains(o.layer)) continue;
        const std::shared_ptr<Mesh>& mesh = r->GetMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const Mat4& model = o.transform().LocalToWorld();
        if (!Visible(mesh->Bounds(), model, eye, frustum, bend)) continue;
        const GpuMesh& gpu = surfaces.cache().MeshOf(mesh);
        // Left squared, since it only serves to compare items.
        const float distance = (model.Translation() - eye).LengthSquared();
        (r->material->transparent ? transparent_ : opaque_)
            .push_back({r, &model, &gpu, surfaces.TextureOf(*r->material), distance, 0});
    }
}

// Works as a counting sort by kind, then sorts within each kind. Items A9, B4, A1 (kind and
// distance) give A a nearest of 1 and B 4, so A starts at 0 and B at 2; the result is A1, A9, B4.
void DrawList::SortOpaque() {
    // Near to far: hidden pixels then fail the depth test before they are shaded, which is what a software
    // rasteriser and a phone's GPU both spend their time on. Then each kind of surface is gathered behind
    // its nearest member, so it can be drawn in one go, and the kinds are drawn nearest first.
    kinds_.clear();
    // A power of two above twice the item count, so three items get 8 slots. The table is never
    // more than half full, which is what ends the probing in KindOf.
    kindSlots_.assign(std::bit_ceil(opaque_.size() * 2 + 1), -1);
    for (Item& item : opaque_) {
        item.kind = KindOf(item);
        Kind& kind = kinds_[item.kind];
        kind.nearest = std::min(kind.nearest, item.distance);
        ++kind.count;
    }
    kindOrder_.resize(kinds_.size());
    for (size_t k = 0; k < kinds_.size(); ++k) kindOrder_[k] = static_cast<int>(k);
    // Equal distances fall back to the index, so the order of kinds does not depend on the sort.
    std::sort(kindOrder_.begin(), kindOrder_.end(), [&](int a, int b) {
        return kinds_[a].nearest < kinds_[b].nearest || (kinds_[a].nearest == kinds_[b].nearest && a < b);
    });
    size_t next = 0;
    for (int k : kindOrder_) {
        kinds_[k].begin = next;
        next += kinds_[k].count;
        // The count restarts as a write position and is back at its full value once the items are
        // copied.
        kinds_[k].count = 0;
    }
    sorted_.resize(opaque_.size());
    for (const Item& item : opaque_) {
        Kind& kind = kinds_[item.kind];
        sorted_[kind.begin + kind.count++] = item;
    }
    opaque_.swap(sorted_);
    opaqueBatches_.clear();
    for (int k : kindOrder_) {
        const Kind& kind = kinds_[k];
        auto first = opaque_.begin() + static_cast<std::ptrdiff_t>(kind.begin);
        if (kind.count > 1)
            std::sort(first, first + static_cast<std::ptrdiff_t>(kind.count),
                      [](const Item& a, const Item& b) { return a.distance < b.distance; });
        opaqueBatches_.push_back({kind.begin, kind.begin + kind.count, 0});
    }
}

// Returns the index of the item's kind, adding it when new. It looks in an open-addressed table
// whose slots hold indices into kinds_, or -1 when empty.
int DrawList::KindOf(const Item& item) {
    const Material& m = *item.renderer->material;
    const size_t mask = kindSlots_.size() - 1;
    // Lit and fog are left out of the key: kinds that differ only there start at the same slot and
    // are told apart by the full comparison below.
    const uint64_t key = reinterpret_cast<uintptr_t>(item.mesh) ^ (uint64_t{item.texture} << 40);
    for (size_t slot = (key * 0x9E3779B97F4A7C15ull) >> 32;; ++slot) {
        // The mask wraps the probe round to the table's start.
        int& k = kindSlots_[slot & mask];
        if (k < 0) {
            k = static_cast<int>(kinds_.size());
            kinds_.push_back({item.mesh, item.texture, m.lit, m.fog, item.distance, 0, 0});
            return k;
        }
        const Kind& kind = kinds_[k];
        if (kind.mesh == item.mesh && kind.texture == item.texture && kind.lit == m.lit && kind.fog == m.fog) return k;
    }
}

// Merges runs of neighbours without reordering: surfaces A, A, B, A give three batches, 0 to 2, 2
// to 3 and 3 to 4, the end being exclusive.
void DrawList::MakeBatches(const std::vector<Item>& items, std::vector<Batch>& out) {
    out.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        if (!out.empty()) {
            const Item& first = items[out.back().begin];
            if (first.mesh == items[i].mesh && first.texture == items[i].texture &&
                SameSurface(*first.renderer->material, *items[i].renderer->material)) {
                out.back().end = i + 1;
                continue;
            }
        }
        out.push_back({i, i + 1, 0});
    }
}

void DrawList::FillInstances(const std::vector<Item>& items, std::vector<Batch>& batches, InstanceBuffer& instances) {
    for (Batch& b : batches) {
        // Taken before the batch's items are added, so it is the index of the first of them in the
        // buffer both lists share.
        b.firstInstance = instances.Size();
        for (size_t i = b.begin; i < b.end; ++i) instances.Add(*items[i].model, items[i].renderer->material->color);
    }
}

void DrawList::DrawOpaque(SurfaceState& surfaces, const InstanceBuffer& instances, RenderStats& stats) const {
    Draw(opaque_, opaqueBatches_, surfaces, instances, stats);
}

void DrawList::DrawTransparent(SurfaceState& surfaces, const InstanceBuffer& instances, RenderStats& stats) const {
    Draw(transparent_, transparentBatches_, surfaces, instances, stats);
}

void DrawList::Draw(const std::vector<Item>& items, const std::vector<Batch>& batches, SurfaceState& surfaces,
                    const InstanceBuffer& instances, RenderStats& stats) {
    for (const Batch& b : batches) {
        const Item& first = items[b.begin];
        // The first item's material stands for the whole batch, because its members agree on
        // texture, lit and fog; colour comes from the instances.
        surfaces.Bind(*first.renderer->material, first.texture);
        auto count = static_cast<GLsizei>(b.end - b.begin);
        glBindVertexArray(first.mesh->vertexArray);
        // The GLES 3 draw call below has no argument for a first instance, so the batch's start is
        // given here, after its vertex array is bound.
        instances.Point(b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats.drawCalls;
        // Three indices make a triangle, so a mesh of 36 indices drawn 10 times adds 120.
        stats.triangles += first.mesh->indexCount / 3 * count;
    }
}

}  // namespace engine
