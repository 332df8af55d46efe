#pragma once
// Draws the 2D overlay of every OverlaySource over the finished 3D picture, in window pixels.
#include <vector>

#include "engine/core/overlay.h"
#include "engine/render/gl_program.h"

namespace engine {

class GpuCache;
class World;

class OverlayPass {
public:
    // Needs the GL context; false with the reason in error when the program does not build.
    bool Init(std::string& error);
    ~OverlayPass();
    void Draw(const World& world, GpuCache& cache, int width, int height);

private:
    GlProgram program_;
    int screenLocation_ = -1;
    unsigned vertexArray_ = 0, vertexBuffer_ = 0;
    std::vector<OverlayDraw> draws_;
};

}  // namespace engine
