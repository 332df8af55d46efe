#pragma once
// Draws the world every frame: each camera's view (opaque meshes, the sky, then shadow discs, transparent
// meshes and particles), then the 2D overlay. Added by the program only when a window with a GL context
// exists; headless runs have none, and nothing else depends on it.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/system.h"
#include "engine/render/draw_list.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/instance_buffer.h"
#include "engine/render/overlay_pass.h"
#include "engine/render/render_preload.h"
#include "engine/render/render_stats.h"
#include "engine/render/scene_programs.h"
#include "engine/render/sky_pass.h"
#include "engine/render/stream_pass.h"
#include "engine/render/surface_state.h"

namespace engine {

class BlobShadow;
class Camera;
class Light;
class Object;
class ParticleSystem;
class RenderSettings;
class World;

class Renderer : public System {
public:
    explicit Renderer(World& world);
    ~Renderer() override;
    SystemOrder Order() const override { return SystemOrder::render; }

    // False, with the reason in Error(), when the shaders could not be built (no usable GL context).
    bool Ok() const { return ok_; }
    const std::string& Error() const { return error_; }

    void Render() override;
    // Makes ready all the scene and its templates hold, as Preload does, once the scene's first picture is
    // up: what it shows at once is uploaded as it is drawn, and the rest does not hold back that picture.
    void SceneLoaded() override;
    // Uploads what the objects under root, shown or not, may draw (meshes, the pictures their fields hold,
    // glyph pages) and draws each kind of surface among them once, so the driver builds its code for it
    // now and not the first time it shows in play.
    void Preload(Object& root) override;
    // The window's picture as last drawn, rows from the top; read it before the backend shows the frame.
    Image ReadScreen() const;
    const RenderStats& Stats() const { return stats_; }

private:
    void Collect();
    void DrawCamera(Camera& camera, int width, int height);
    void SetFrameUniforms(const Camera& camera, float aspect);

    World& world_;
    bool ok_ = false;
    std::string error_;
    std::unique_ptr<GpuCache> cache_;
    ScenePrograms scene_;
    SkyPass sky_;
    OverlayPass overlay_;
    std::unique_ptr<SurfaceState> surfaces_;
    std::unique_ptr<InstanceBuffer> instances_;
    std::unique_ptr<StreamPass> stream_;
    std::unique_ptr<RenderPreload> preload_;
    int framesToPreload_ = 0;  // the scene's preload runs when this counts down to 0
    RenderStats stats_;
    RenderSettings* settings_ = nullptr;
    Light* light_ = nullptr;
    int width_ = 0, height_ = 0;

    // Kept between frames so drawing allocates nothing once warm.
    std::vector<Camera*> cameras_;
    std::vector<ParticleSystem*> particles_;
    std::vector<BlobShadow*> shadows_;
    DrawList draws_;
    std::unique_ptr<RenderSettings> defaults_;
};

}  // namespace engine
