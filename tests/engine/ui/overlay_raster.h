#pragma once
// A small CPU stand-in for the renderer's overlay pass, so interface pictures can be checked and saved
// without a GL context: textured triangles, colours multiplied, alpha blended, clip rectangles honoured.
#include <vector>

#include "engine/core/image.h"
#include "engine/core/overlay.h"

namespace trombel::test {

engine::Image RasterizeOverlay(const std::vector<engine::OverlayDraw>& draws, int width, int height,
                               engine::Color background);
// Sum of the triangles' areas in pixels.
float OverlayArea(const std::vector<engine::OverlayDraw>& draws);

}  // namespace trombel::test
