#pragma once
// Draws the world every frame: each camera's view (sky, opaque meshes, then transparent meshes, shadow
// discs and particles back to front), then the 2D overlay. Added by the program only when a window with a
// GL context exists; headless runs have none, and nothing else depends on it.
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/instance_buffer.h"
#include "engine/render/overlay_pass.h"
#include "engine/render/scene_programs.h"

namespace engine {

class Camera;
class Frustum;
class MeshRenderer;
class ParticleSystem;
class BlobShadow;
class Light;
class Object;
class RenderSettings;
class World;
struct Material;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int uploads = 0;  // textures and meshes sent to the GPU while drawing: what showed for the first time
};

class Renderer : public System {
public:
    explicit Renderer(World& world);
    ~Renderer() override;
    SystemOrder Order() const override { return SystemOrder::render; }

    // False, with the reason in Error(), when the shaders could not be built (no usable GL context).
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

    void Render() override;
    // Makes ready all the scene and its templates hold, as Preload does.
    void SceneLoaded() override;
    // Uploads what the objects under root, shown or not, may draw (meshes, the pictures their fields hold,
    // glyph pages) and draws each kind of surface among them once, so the driver builds its code for it
    // now and not the first time it shows in play.
    void Preload(Object& root) override;
    // The window's picture as last drawn, rows from the top; read it before the backend shows the frame.
    Image ReadScreen() const;
    const RenderStats& Stats() const { return stats_; }

private:
    struct Item {
        MeshRenderer* renderer;
        const GpuMesh* mesh;
        unsigned texture;
        float distance;
        int kind;  // opaque items: the rank of its kind of surface, nearest kind first
    };
    // Neighbouring items that differ only in placement and colour, drawn as one instanced draw.
    struct Batch {
        size_t begin, end;  // items
        int firstInstance;
    };
    // The texture last bound, so an unchanged one is not bound again.
    struct Bound {
        unsigned texture = 0;
    };

    void Collect();
    void DrawCamera(Camera& camera, int width, int height);
    void GatherItems(const Camera& camera, const Frustum& frustum);
    // False when the mesh at this placement, once bent, lies wholly outside the camera's view.
    bool Visible(const GpuMesh& mesh, const Mat4& model, Vec3 eye, const Frustum& frustum, bool bend) const;
    void SortOpaque();
    void MakeBatches(const std::vector<Item>& items, std::vector<Batch>& out);
    void FillInstances(const std::vector<Item>& items, std::vector<Batch>& batches);
    void DrawBatches(const std::vector<Item>& items, const std::vector<Batch>& batches);
    void DrawSky(const Camera& camera, float aspect);
    void SetFrameUniforms(const Camera& camera, float aspect);
    void BindSurface(const Material& material, unsigned texture);
    unsigned TextureOf(const Material& material);
    void DrawShadows(const Camera& camera);
    void DrawParticles(const Camera& camera);
    void DrawStream(const Material& material, unsigned texture);
    void BeginWarm();
    // One triangle with this surface, in every variant the cameras may ask for, into a pixel the frame then clears.
    void Warm(const Material& material, unsigned texture, const GpuMesh* mesh);
    void EndWarm();

    World& world_;
    bool ok_ = false;
    // Roots already made ready: surviving objects and templates are not done again at the next scene.
    std::vector<Ref<Object>> preloaded_;
    std::string error_;
    std::unique_ptr<GpuCache> cache_;
    ScenePrograms scene_;
    GlProgram skyGradient_, skyTextured_;
    OverlayPass overlay_;
    unsigned emptyArray_ = 0;
    unsigned streamArray_ = 0, streamBuffer_ = 0;
    RenderStats stats_;
    RenderSettings* settings_ = nullptr;
    Light* light_ = nullptr;
    bool nearFade_ = false;  // the drawing camera fades fadeNear surfaces
    Bound bound_;
    std::unique_ptr<InstanceBuffer> instances_;
    int width_ = 0, height_ = 0;

    // Kept between frames so drawing allocates nothing once warm.
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<ParticleSystem*> particles_;
    std::vector<BlobShadow*> shadows_;
    std::vector<Item> opaque_, transparent_;
    std::vector<const Item*> kindNearest_;
    std::vector<Batch> opaqueBatches_, transparentBatches_;
    std::vector<Vertex> stream_;
    std::unique_ptr<RenderSettings> defaults_;
    std::set<std::tuple<int, bool, bool, unsigned>> warmed_;  // features, transparent, streamed, texture
};

}  // namespace engine
