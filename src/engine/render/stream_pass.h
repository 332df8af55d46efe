#pragma once
// Surfaces built on the CPU every frame and streamed to the GPU: the blob shadows' discs and the particles'
// camera-facing quads.
#include <memory>
#include <vector>

#include "engine/core/image.h"
#include "engine/render/mesh.h"

namespace engine {

class BlobShadow;
class Camera;
class ParticleSystem;
class SurfaceState;
struct Material;
struct RenderStats;

class StreamPass {
public:
    // Needs the GL context.
    StreamPass();
    ~StreamPass();
    StreamPass(const StreamPass&) = delete;
    StreamPass& operator=(const StreamPass&) = delete;

    // Blending on, depth writes off: after the opaque meshes.
    void DrawShadows(const std::vector<BlobShadow*>& shadows, const Camera& camera, SurfaceState& surfaces,
                     RenderStats& stats);
    void DrawParticles(const std::vector<ParticleSystem*>& particles, const Camera& camera, SurfaceState& surfaces,
                       RenderStats& stats);
    // One triangle with this surface in the current GL state, for a first draw of a streamed surface.
    void DrawTriangle(const Material& material);

    // The look of a shadow disc, and the texture a particle system draws with.
    static const Material& ShadowMaterial();
    static const Material& ParticleMaterial(const ParticleSystem& particles);
    static unsigned ParticleTexture(const Material& material, SurfaceState& surfaces);

private:
    void Draw(const Material& material, unsigned texture, SurfaceState& surfaces, RenderStats& stats);
    void Send();

    unsigned vertexArray_ = 0, vertexBuffer_ = 0;
    std::vector<Vertex> vertices_;  // kept between frames so drawing allocates nothing once warm
};

}  // namespace engine
