#include "engine/ui/ui_draw_list.h"

namespace engine {
namespace {
bool SameClip(const std::optional<OverlayRect>& a, const std::optional<OverlayRect>& b) {
    if (a.has_value() != b.has_value()) return false;
    return !a || (a->x == b->x && a->y == b->y && a->width == b->width && a->height == b->height);
}
}  // namespace

OverlayDraw& UiDrawList::Batch(const std::shared_ptr<const Image>& texture) {
    if (out_.size() > first_ && out_.back().texture == texture && SameClip(out_.back().clip, clip_))
        return out_.back();
    OverlayDraw& draw = out_.emplace_back();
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
    for (int i : {0, 1, 2, 0, 2, 3}) tris.push_back(v[i]);
}

}  // namespace engine
