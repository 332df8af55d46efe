#pragma once
// The scene program variant and texture the mesh, shadow and particle draws leave current, so a draw that
// asks for the same surface as the one before changes no GL state.
#include "engine/render/gpu_cache.h"
#include "engine/render/scene_programs.h"

namespace engine {

struct Material;

class SurfaceState {
public:
    SurfaceState(ScenePrograms& programs, GpuCache& cache) : programs_(programs), cache_(cache) {}

    // The texture a material draws with: its picture, else its texture file, else plain white.
    unsigned TextureOf(const Material& material);
    // What the drawing camera switches on for every surface: the scene's fog and the camera's near fade.
    void SetCamera(bool fog, bool nearFade);
    // Makes the program variant for this material and the texture current.
    void Bind(const Material& material, unsigned texture);
    // Another program or texture was made current behind our back.
    void Forget();

    GpuCache& cache() { return cache_; }
    ScenePrograms& programs() { return programs_; }

private:
    ScenePrograms& programs_;
    GpuCache& cache_;
    bool fog_ = false, nearFade_ = false;
    unsigned texture_ = 0;
};

}  // namespace engine
