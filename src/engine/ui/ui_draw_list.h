#pragma once
// Collects the interface's triangles into overlay draws, joining neighbours that share a texture and clip.
#include <optional>
#include <vector>

#include "engine/core/overlay.h"

namespace engine {

class UiDrawList {
public:
    explicit UiDrawList(std::vector<OverlayDraw>& out) : out_(out) {}

    void Triangle(const std::shared_ptr<const Image>& texture, const OverlayVertex& a, const OverlayVertex& b,
                  const OverlayVertex& c);
    // Corners in order around the quad (bottom left, bottom right, top right, top left).
    void Quad(const std::shared_ptr<const Image>& texture, const OverlayVertex v[4]);

    // Clip rectangle (window pixels) for the draws that follow; nothing: unclipped.
    void SetClip(std::optional<OverlayRect> clip) { clip_ = clip; }

private:
    OverlayDraw& Batch(const std::shared_ptr<const Image>& texture);

    std::vector<OverlayDraw>& out_;
    std::optional<OverlayRect> clip_;
    size_t first_ = out_.size();  // draws before this belong to someone else
};

}  // namespace engine
