#pragma once
// A tiny software renderer for looking at models: orthographic view from a yaw and pitch, z-buffer,
// flat lighting from one sun, a sky-to-ground backdrop and 2x supersampling.
#include <cstdint>
#include <vector>

#include "model_preview/gltf_scene.h"

namespace content {

class Rasterizer {
public:
    Rasterizer(int width, int height) : width_(width), height_(height) {}
    // Frames all triangles; returns RGBA rows from the top.
    std::vector<uint8_t> Render(const std::vector<Triangle>& tris, double yawDeg, double pitchDeg, double zoom) const;

private:
    int width_, height_;
};

}  // namespace content
