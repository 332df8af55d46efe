/*
 * Moves a content rectangle behind a view by drag, inertia and spring-back. Bounds expresses both
 * rectangles in the view's units, and Offset derives from them the correction that would bring the
 * content back within its limits; dragging, Advance and the normalized position build on these.
 * Pointer calls only set positions and the dragging flag, while Advance, called with the frame
 * time, measures velocity during a drag and spends it afterwards. Position changes go through
 * SetContentPosition, which keeps locked axes still.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/object.h"

namespace engine {
namespace {
// Resistance past the end: the further out, the less the content follows the finger.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would otherwise cause a division by zero.
    if (viewSize <= 0) return 0;
    float s = std::fabs(overStretching);
    // The result approaches viewSize without reaching it: in a view of 100, an overshoot of 100
    // gives about 35.
    return (1 - 1 / (s * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::View() const {
    return viewport ? viewport.get() : object().GetComponent<RectTransform>();
}

Vec2 ScrollRect::PointerLocal(Vec2 screen) const {
    RectTransform* view = View();
    return view ? view->ScreenToLocal(screen) : screen;
}

void ScrollRect::Bounds(Vec2 delta, UiRect& contentBounds, UiRect& viewBounds) const {
    RectTransform* view = View();
    viewBounds = view ? view->rect() : UiRect{};
    if (!content || !view) {
        // Equal bounds make Offset return zero and NormalizedPosition return 0.5 when there is
        // nothing to scroll.
        contentBounds = viewBounds;
        return;
    }
    // The content's rectangle mapped into the view's units (no rotation between the two is assumed).
    Affine2 toView = view->LocalToScreen().Inverse() * content->LocalToScreen();
    const UiRect& r = content->rect();
    Vec2 lo = toView.Apply(r.Min()), hi = toView.Apply(r.Max());
    contentBounds = {std::min(lo.x, hi.x) + delta.x, std::min(lo.y, hi.y) + delta.y, std::fabs(hi.x - lo.x),
                     std::fabs(hi.y - lo.y)};
    // Content smaller than the view counts as view-sized, lined up by its pivot.
    for (int axis = 0; axis < 2; ++axis) {
        float& pos = axis == 0 ? contentBounds.x : contentBounds.y;
        float& size = axis == 0 ? contentBounds.width : contentBounds.height;
        float viewSize = axis == 0 ? viewBounds.width : viewBounds.height;
        float pivot = axis == 0 ? content->pivot.x : content->pivot.y;
        if (size < viewSize) {
            // Content 60 high at the top of a view of 100, with pivot 1, starts at 40; moving it
            // down by 40 makes it cover the view exactly, so no correction follows.
            pos -= (viewSize - size) * pivot;
            size = viewSize;
        }
    }
}

Vec2 ScrollRect::Offset(Vec2 delta) const {
    if (movementType == ScrollMovement::unrestricted) return {};
    UiRect c, v;
    Bounds(delta, c, v);
    Vec2 offset;
    if (horizontal) {
        // Bounds makes the content at least as large as the view, so it cannot fall short at both
        // ends. A view from 0 to 100 with content from 10 to 210 gives an offset of -10.
        if (c.x > v.x) offset.x = v.x - c.x;
        else if (c.x + c.width < v.x + v.width) offset.x = v.x + v.width - (c.x + c.width);
    }
    if (vertical) {
        if (c.y + c.height < v.y + v.height) offset.y = v.y + v.height - (c.y + c.height);
        else if (c.y > v.y) offset.y = v.y - c.y;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    if (!content) return;
    if (!horizontal) position.x = content->anchoredPosition.x;
    if (!vertical) position.y = content->anchoredPosition.y;
    Vec2 delta = position - content->anchoredPosition;
    content->anchoredPosition = position;
    // Keep the content's drawn place in step until the next layout.
    Affine2 shift = View() ? View()->LocalToScreen() * Affine2::Translate(delta) * View()->LocalToScreen().Inverse()
                           : Affine2::Translate(delta);
    // Bounds reads this map and not anchoredPosition, so without the update a second move before
    // the next layout would be measured from the old place.
    content->SetScreenMap(shift * content->LocalToScreen());
}

void ScrollRect::PointerDown(const UiPointer& p) {
    velocity = {};
    dragging_ = false;
    // Drags are computed from these two starting points and not from the previous frame, so
    // rounding and rubber resistance do not accumulate.
    dragStartPointer_ = PointerLocal(p.pressPosition);
    if (content) dragStartContent_ = content->anchoredPosition;
}

void ScrollRect::PointerDrag(const UiPointer& p) {
    if (!content) return;
    dragging_ = true;
    Vec2 position = dragStartContent_ + (PointerLocal(p.position) - dragStartPointer_);
    Vec2 offset = Offset(position - content->anchoredPosition);
    // The position is first pulled fully back to the limit; elastic movement then gives part of
    // the overshoot back. Dragged 50 past the left end of a view 200 wide, the content shows about
    // 24 past it.
    position = position + offset;
    if (movementType == ScrollMovement::elastic) {
        UiRect c, v;
        Bounds({}, c, v);
        if (offset.x != 0) position.x -= RubberDelta(offset.x, v.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, v.height);
    }
    SetContentPosition(position);
}

void ScrollRect::PointerUp(const UiPointer&, bool) { dragging_ = false; }

void ScrollRect::Advance(float dt) {
    if (!content || dt <= 0) return;
    Vec2 position = content->anchoredPosition;
    if (!dragging_) {
        // Measured once for both axes, before either moves.
        Vec2 offset = Offset({});
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axis == 0 ? position.x : position.y;
            float& speed = axis == 0 ? velocity.x : velocity.y;
            float off = axis == 0 ? offset.x : offset.y;
            if (movementType == ScrollMovement::elastic && off != 0) {
                // Speed left from the drag feeds into the spring, so a released flick carries on
                // into the return.
                pos = SmoothDamp(pos, pos + off, speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (inertia) {
                // The rate is the share of speed kept per second, and the power makes it
                // independent of frame length: at 0.25, half the speed is left after half a
                // second.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                pos += speed * dt;
            } else {
                speed = 0;
            }
        }
        // Inertia may have carried the content past an end, so the new position is corrected
        // before it is applied.
        if (movementType == ScrollMovement::clamped) position = position + Offset(position - content->anchoredPosition);
        if (!(position == content->anchoredPosition)) SetContentPosition(position);
    } else if (inertia && hasPrevious_) {
        Vec2 now = (content->anchoredPosition - previousPosition_) / dt;
        // Smoothing evens out jerky pointer steps: a frame of 0.02 s takes a fifth of the new
        // speed, and one of 0.1 s or longer takes all of it.
        float k = Clamp01(dt * 10);
        velocity = velocity + (now - velocity) * k;
    }
    // Stored on every completed call, dragging or not, so the first drag frame measures its speed
    // from a recent position.
    previousPosition_ = content->anchoredPosition;
    hasPrevious_ = true;
}

Vec2 ScrollRect::NormalizedPosition() const {
    UiRect c, v;
    Bounds({}, c, v);
    auto axis = [](float cPos, float cSize, float vPos, float vSize) {
        // The result is 0 when the low ends meet and 1 when the high ends meet, so vertically 1 is
        // the top. Content that fits has no range and reads as the middle.
        return cSize > vSize ? (vPos - cPos) / (cSize - vSize) : 0.5f;
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::SetNormalizedPosition(Vec2 target) {
    if (!content) return;
    UiRect c, v;
    Bounds({}, c, v);
    Vec2 position = content->anchoredPosition;
    // The bracket is where the content's low end should be, and subtracting c.x leaves the
    // distance to move. With a view of 100 from 0 and content of 300, target 1 puts that end at
    // -200.
    if (c.width > v.width) position.x += (v.x - (c.width - v.width) * Clamp01(target.x)) - c.x;
    if (c.height > v.height) position.y += (v.y - (c.height - v.height) * Clamp01(target.y)) - c.y;
    // Leftover speed would carry the content away from the requested place.
    velocity = {};
    SetContentPosition(position);
}

ENGINE_REGISTER_COMPONENT(ScrollRect)

}  // namespace engine
