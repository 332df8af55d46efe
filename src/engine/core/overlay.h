#pragma once
// The 2D layer drawn over the 3D scene (the interface). Systems that draw 2D implement OverlaySource; the
// renderer asks each of them, in the order they were added to the world, for their draws every frame.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/math.h"

namespace engine {

class Object;

struct OverlayVertex {
    Vec2 position;  // window pixels, origin bottom left
    Vec2 uv;        // texture coordinates, (0, 0) top left of the image
    Color color;    // multiplies the texture
};

struct OverlayRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom left
};

// Triangles sharing one texture (none: plain colour), optionally clipped to a rectangle.
struct OverlayDraw {
    std::shared_ptr<const Image> texture;
    std::vector<OverlayVertex> triangles;
    std::optional<OverlayRect> clip;
};

class OverlaySource {
public:
    virtual ~OverlaySource() = default;
    // Appends this frame's draws, back to front, for a surface of the given pixel size.
    virtual void BuildOverlay(std::vector<OverlayDraw>& out, int width, int height) = 0;
    // Ahead of need: makes what the objects under root, shown or not, would draw at this size, and adds the
    // pictures that holds (glyph pages) to out.
    virtual void PreloadOverlay(Object& /*root*/, int /*width*/, int /*height*/,
                                std::vector<std::shared_ptr<const Image>>& /*out*/) {}
};

}  // namespace engine
