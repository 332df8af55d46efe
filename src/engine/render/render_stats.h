#pragma once

namespace engine {

// What the last frame sent to the GPU.
struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int uploads = 0;  // textures and meshes sent to the GPU while drawing: what showed for the first time
};

}  // namespace engine
