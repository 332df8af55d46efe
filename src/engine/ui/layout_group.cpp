/*
 * Measures a stack of children and places them. PreferredSize sums the child sizes along the stack
 * and takes the largest across it, going through PreferredSizeOf into nested groups. Arrange first
 * settles a size for each child, then shares out or aligns the leftover space and writes the
 * result into the children's RectTransforms. Both use the same Children filter, so they agree on
 * which children count. "Along" is y in a vertical group and x in a horizontal one.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Vec2 PreferredSizeOf(const RectTransform& child) {
    Vec2 size{child.rect().width, child.rect().height};
    // A rectangle with neither width nor height says nothing about the child yet, so sizeDelta
    // stands in.
    if (size == Vec2{}) size = child.sizeDelta;
    if (auto* group = child.object().GetComponent<LayoutGroup>(); group && group->Enabled()) size = group->PreferredSize();
    // This comes last so that a LayoutElement wins over a nested group. Each axis is separate: a
    // width of 50 with a height of -1 replaces only the width.
    if (auto* e = child.object().GetComponent<LayoutElement>(); e && e->Enabled()) {
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (size_t i = 0; i < object().ChildCount(); ++i) {
        Object* c = object().Child(i);
        if (!c->ActiveSelf()) continue;
        auto* rt = c->GetComponent<RectTransform>();
        if (!rt) continue;
        // A disabled LayoutElement cannot take its child out of the layout.
        if (auto* e = c->GetComponent<LayoutElement>(); e && e->Enabled() && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

Vec2 LayoutGroup::PreferredSize() const {
    const bool vertical = Vertical();
    float along = 0, across = 0;
    auto children = Children();
    for (RectTransform* c : children) {
        Vec2 s = PreferredSizeOf(*c);
        along += vertical ? s.y : s.x;
        across = std::max(across, vertical ? s.x : s.y);
    }
    // The test matters for an empty group: size() is unsigned, so 0 - 1 would wrap to a huge gap
    // count.
    if (children.size() > 1) along += spacing * static_cast<float>(children.size() - 1);
    return vertical ? Vec2{across + padding.left + padding.right, along + padding.top + padding.bottom}
                    : Vec2{along + padding.left + padding.right, across + padding.top + padding.bottom};
}

void LayoutGroup::Arrange(const UiRect& rect) {
    const bool vertical = Vertical();
    auto children = Children();
    if (children.empty()) return;
    const Vec2 inner{rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom};
    const bool controlAlong = vertical ? childControlHeight : childControlWidth;
    const bool controlAcross = vertical ? childControlWidth : childControlHeight;
    const bool expandAlong = vertical ? childForceExpandHeight : childForceExpandWidth;
    const bool expandAcross = vertical ? childForceExpandWidth : childForceExpandHeight;
    const float innerAlong = vertical ? inner.y : inner.x, innerAcross = vertical ? inner.x : inner.y;

    std::vector<Vec2> sizes;
    // The early return above guarantees at least one child, so the subtraction cannot wrap.
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) {
        Vec2 pref = controlAlong || controlAcross ? PreferredSizeOf(*c) : Vec2{};
        Vec2 own{c->rect().width, c->rect().height};
        if (own == Vec2{}) own = c->sizeDelta;
        float a = controlAlong ? (vertical ? pref.y : pref.x) : (vertical ? own.y : own.x);
        // Expanding across has an effect only when the group also controls that axis; otherwise
        // the child keeps its own size.
        float b = controlAcross ? (expandAcross ? innerAcross : (vertical ? pref.x : pref.y)) : (vertical ? own.x : own.y);
        sizes.push_back(vertical ? Vec2{b, a} : Vec2{a, b});
        total += a;
    }
    float extra = innerAlong - total;
    // Three children of 100 with spacing 10 total 320; an inner length of 380 leaves 60, so each
    // grows by 20.
    float grow = controlAlong && expandAlong && extra > 0 ? extra / static_cast<float>(children.size()) : 0;
    // The alignment value is read as row times 3 plus column: 5 gives column 2 and row 1, hence
    // shares of 1 across the width and 0.5 down the height.
    const int h = static_cast<int>(childAlignment) % 3, v = static_cast<int>(childAlignment) / 3;
    const float alongShare = (vertical ? v : h) * 0.5f, acrossShare = (vertical ? h : v) * 0.5f;
    // Growth uses up the leftover space, and children that overflow start at the leading edge, so
    // alignment along the stack applies only to space that remains.
    float cursor = grow > 0 || extra <= 0 ? 0 : extra * alongShare;
    for (size_t i = 0; i < children.size(); ++i) {
        RectTransform& c = *children[i];
        Vec2 size = sizes[i];
        (vertical ? size.y : size.x) += grow;
        float along = vertical ? size.y : size.x, across = vertical ? size.x : size.y;
        float acrossPos = (innerAcross - across) * acrossShare;
        // Top left corner of the child, right of and below the group's top left corner.
        Vec2 corner = vertical ? Vec2{padding.left + acrossPos, padding.top + cursor}
                               : Vec2{padding.left + cursor, padding.top + acrossPos};
        c.anchorMin = c.anchorMax = {0, 1};
        c.sizeDelta = size;
        // The corner is measured downwards while y points up, hence the minus sign. A 100x40 child
        // with a centred pivot and its corner at (10, 20) gets (60, -40).
        c.anchoredPosition = {corner.x + c.pivot.x * size.x, -(corner.y + (1 - c.pivot.y) * size.y)};
        cursor += along + spacing;
    }
}

ENGINE_REGISTER_COMPONENT(VerticalLayoutGroup)
ENGINE_REGISTER_COMPONENT(HorizontalLayoutGroup)

}  // namespace engine
