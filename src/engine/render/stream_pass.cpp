/*
 * Turns blob shadows and particles into plain triangle lists, uploads them to one shared vertex
 * buffer and draws them with an identity transform, since the corners are already in world space.
 * All shadows a camera sees go out in one draw because they share a material and a picture, while
 * particles take one draw per system, as each can bring its own material. Both paths fill
 * vertices_ and hand over to Draw, which binds the surface, sends the vertices and counts the
 * work.
 */
#include "engine/render/stream_pass.h"

#include <GLES3/gl3.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/instance_buffer.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_stats.h"
#include "engine/render/surface_state.h"

namespace engine {
namespace {

// A soft white dot, the default look of a particle.
const std::shared_ptr<const Image>& ParticleDot() {
    static const std::shared_ptr<const Image> dot = [] {
        constexpr int kSide = 32;
        auto image = std::make_shared<Image>(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Samples at pixel centres mapped to -1..1: x = 0 gives 0.5 / 32 * 2 - 1 = -0.969.
                // At a corner the distance is about 1.37, so the alpha of -0.37 clamps to 0 and
                // the square's corners vanish.
                float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
                float a = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
                image->Set(x, y, {1, 1, 1, a});
            }
        return image;
    }();
    return dot;
}

// right and up are half extents, so the quad spans twice their length. Without an index buffer the
// corners a and c are repeated, giving six vertices; v is 1 along the lower edge and 0 along the
// upper one.
void PushQuad(std::vector<Vertex>& out, Vec3 centre, Vec3 right, Vec3 up, Color color) {
    Vertex a{centre - right - up, Vec3::Up(), color, {0, 1}}, b{centre + right - up, Vec3::Up(), color, {1, 1}};
    Vertex c{centre + right + up, Vec3::Up(), color, {1, 0}}, d{centre - right + up, Vec3::Up(), color, {0, 0}};
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

StreamPass::StreamPass() {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // GL attribute pointers are recorded in the bound vertex array and refer to the bound array
    // buffer, so both binds come first.
    GpuCache::DescribeVertex();
    glBindVertexArray(0);
}

StreamPass::~StreamPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

const Material& StreamPass::ShadowMaterial() {
    static const Material material = Material::UnlitTransparent();
    return material;
}

const Material& StreamPass::ParticleMaterial(const ParticleSystem& particles) {
    static const Material plain = Material::UnlitTransparent();
    return particles.material ? *particles.material : plain;
}

// A material with no picture of its own gets the soft dot here; SurfaceState::TextureOf would
// answer plain white and the particles would show as hard squares.
unsigned StreamPass::ParticleTexture(const Material& m, SurfaceState& surfaces) {
    return m.image || !m.texture.empty() ? surfaces.TextureOf(m) : surfaces.cache().TextureOf(ParticleDot());
}

void StreamPass::DrawShadows(const std::vector<BlobShadow*>& shadows, const Camera& camera, SurfaceState& surfaces,
                             RenderStats& stats) {
    vertices_.clear();
    for (BlobShadow* s : shadows) {
        if (!s->Enabled() || !camera.cullingMask.Contains(s->object().layer)) continue;
        float h = s->size * 0.5f;
        // The half extents run along x and z, so the quad lies flat: a size of 2 reaches 1 unit
        // from the centre each way.
        PushQuad(vertices_, s->Centre(), {h, 0, 0}, {0, 0, h}, {1, 1, 1, s->opacity});
    }
    Draw(ShadowMaterial(), surfaces.cache().TextureOf(BlobShadow::Picture()), surfaces, stats);
}

void StreamPass::DrawParticles(const std::vector<ParticleSystem*>& particles, const Camera& camera,
                               SurfaceState& surfaces, RenderStats& stats) {
    // Using the camera's own axes keeps the quads parallel to its view plane.
    Vec3 right = camera.transform().Right(), up = camera.transform().Up();
    for (ParticleSystem* ps : particles) {
        if (!ps->Enabled() || ps->Particles().empty() || !camera.cullingMask.Contains(ps->object().layer)) continue;
        // Emptied for each system, because the draw below uses one material for everything in the
        // list.
        vertices_.clear();
        for (const Particle& p : ps->Particles()) {
            float h = ps->SizeOf(p) * 0.5f;
            PushQuad(vertices_, p.position, right * h, up * h, ps->ColorOf(p));
        }
        const Material& m = ParticleMaterial(*ps);
        Draw(m, ParticleTexture(m, surfaces), surfaces, stats);
    }
}

void StreamPass::Draw(const Material& material, unsigned texture, SurfaceState& surfaces, RenderStats& stats) {
    if (vertices_.empty()) return;
    surfaces.Bind(material, texture);
    InstanceBuffer::SetConstant(Mat4::Identity(), material.color);
    Send();
    // Flat quads may be seen from either side, so neither winding is culled. Culling is left on
    // afterwards, whatever it was before.
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glEnable(GL_CULL_FACE);
    ++stats.drawCalls;
    // Three vertices make a triangle, so 10 quads add 60 / 3 = 20.
    stats.triangles += static_cast<int>(vertices_.size() / 3);
}

// Binds no program or texture and leaves the stats alone: the caller must have made the surface
// current. It overwrites vertices_, then empties it.
void StreamPass::DrawTriangle(const Material& material) {
    const Vertex corner{{0, 0, 0}, Vec3::Up(), Color::White(), {0, 0}};
    vertices_.assign(3, corner);
    vertices_[1].position = {1, 0, 0};
    vertices_[2].position = {0, 1, 0};
    InstanceBuffer::SetConstant(Mat4::Identity(), material.color);
    Send();
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

void StreamPass::Send() {
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Respecifies the whole buffer, so its size may change from draw to draw and earlier draws
    // keep the data they were given.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
}

}  // namespace engine
