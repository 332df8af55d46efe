#pragma once
// Drags its content inside the viewport. Past the content's ends an elastic view stretches with resistance
// and springs back (elasticity is the spring's time in seconds); a released drag keeps its speed and
// slows by decelerationRate per second. Motion runs on unscaled time, so lists scroll in a paused game.
#include "engine/core/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer_target.h"

namespace engine {

enum class ScrollMovement { unrestricted, elastic, clamped };

template <>
struct EnumNames<ScrollMovement> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"unrestricted", "elastic", "clamped"};
};

class ScrollRect : public Component, public UiPointerTarget {
    ENGINE_COMPONENT(ScrollRect)
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Vec2 velocity;  // reference units per second

    template <class V>
    void Fields(V& v) {
        v("content", content);
        v("viewport", viewport);
        v("horizontal", horizontal);
        v("vertical", vertical);
        v("movementType", movementType);
        v("elasticity", elasticity);
        v("inertia", inertia);
        v("decelerationRate", decelerationRate);
        v("velocity", velocity);
    }

    // 0 at the left or bottom end of the content, 1 at the right or top end.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    bool Dragging() const { return dragging_; }

    // Spring and inertia for one frame; the interface calls it after the pointer.
    void Advance(float deltaTime);

    void PointerDown(const UiPointer& p) override;
    void PointerDrag(const UiPointer& p) override;
    void PointerUp(const UiPointer&, bool) override;
    bool DragsPastThreshold() const override { return true; }

private:
    RectTransform* View() const;
    Vec2 PointerLocal(Vec2 screen) const;
    // Content and view bounds in the view's units, with the content moved by delta.
    void Bounds(Vec2 delta, UiRect& contentBounds, UiRect& viewBounds) const;
    Vec2 Offset(Vec2 delta) const;
    void SetContentPosition(Vec2 position);

    bool dragging_ = false;
    Vec2 dragStartContent_;
    Vec2 dragStartPointer_;
    Vec2 previousPosition_;
    bool hasPrevious_ = false;
};

}  // namespace engine
