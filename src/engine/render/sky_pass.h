#pragma once
// The sky behind a camera's view: the scene's gradient, or its sky material's picture wrapped around the
// view, drawn at the far plane after the opaque meshes so only the pixels they left uncovered are shaded.
#include <string>

#include "engine/render/gl_program.h"

namespace engine {

class Camera;
class RenderSettings;
class SurfaceState;

class SkyPass {
public:
    SkyPass() = default;
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // Needs the GL context; false with the compiler's log in error when a program does not build.
    bool Build(std::string& error);
    // Leaves the depth test on, culling on, blending off and depth writes on.
    void Draw(const Camera& camera, float aspect, const RenderSettings& settings, SurfaceState& surfaces);

private:
    GlProgram gradient_, textured_;
    unsigned emptyArray_ = 0;
};

}  // namespace engine
