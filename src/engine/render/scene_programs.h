#pragma once
// The scene program in one variant per surface kind (textured, lit, fogged, fading near the camera): a software
// rasteriser runs both sides of a branch, so switched-off steps must not be in the shader at all. The camera's values
// sit in one uniform buffer that every variant reads.
#include <array>
#include <string>

#include "engine/render/gl_program.h"

namespace engine {

// std140 layout of the shaders' Frame block.
struct FrameUniforms {
    float viewProjection[16];
    float cameraPosition[4];
    float bend[4];  // x bend, y bend, x bias, y bias
    float toLight[4];
    float lightColor[4];
    float ambient[4];
    float fogColor[4];
    float fogRange[4];  // start, end
    float nearFade[4];  // camera distance where fading surfaces are gone, and from where they are whole
};

class ScenePrograms {
public:
    enum Feature { kTextured = 1, kLit = 2, kFog = 4, kNearFade = 8 };

    ScenePrograms() = default;
    ~ScenePrograms();
    ScenePrograms(const ScenePrograms&) = delete;
    ScenePrograms& operator=(const ScenePrograms&) = delete;

    // Needs the GL context; false with the compiler's log in error when a variant does not build.
    bool Build(std::string& error);
    void SetFrame(const FrameUniforms& frame);
    // Makes the variant with these features current, unless it already is.
    void Use(int features);
    // Another program was made current behind our back.
    void Forget() { current_ = -1; }

private:
    static constexpr int kVariants = 16;
    std::array<GlProgram, kVariants> programs_;
    unsigned frameBuffer_ = 0;
    int current_ = -1;
};

}  // namespace engine
