#include "engine/ui/ui_draw_list.h"

namespace engine {
namespace {
constexpr size_t kFirstVertices = 96;

bool SameClip(const std::optional<OverlayRect>& a, const std::optional<OverlayRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}
}  // namespace

OverlayDraw& UiDrawList::Batch(const std::shared_ptr<const Image>& texture) {
    if (out_.size() > first_ && out_.back().texture == texture && SameClip(out_.back().clip, clip_))
        return out_.back();
    OverlayDraw& draw = out_.emplace_back();
    // Room for a panel's or a line's quads at once: a draw grown a vertex at a time would allocate over and
    // over every frame.
    draw.triangles.reserve(kFirstVertices);
    draw.texture = texture;
    draw.clip = clip_;
    return draw;
}

void UiDrawList::Triangle(const std::shared_ptr<const Image>& texture, const OverlayVertex& a,
                          const OverlayVertex& b, const OverlayVertex& c) {
    auto& tris = Batch(texture).triangles;
    tris.push_back(a);
    tris.push_back(b);
    tris.push_back(c);
}

void UiDrawList::Quad(const std::shared_ptr<const Image>& texture, const OverlayVertex v[4]) {
    auto& tris = Batch(texture).triangles;
    tris.insert(tris.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
}

}  // namespace engine
