#pragma once
// What interface components that take the pointer implement. The router gives a press to the first such
// component on the front-most hit object or its ancestors; a scroll view above it takes over once the
// pointer has moved past the drag threshold.
#include "engine/core/math.h"

namespace engine {

struct UiPointer {
    Vec2 position;       // window pixels, origin bottom left
    Vec2 pressPosition;  // where this press began
    float deltaTime = 0;  // unscaled seconds since the last frame
};

class UiPointerTarget {
public:
    virtual ~UiPointerTarget() = default;
    virtual void PointerDown(const UiPointer&) {}
    // Every frame while the pointer stays down, the press frame included.
    virtual void PointerHeld(const UiPointer&) {}
    virtual void PointerDrag(const UiPointer&) {}
    // over: the pointer is released above the object that took the press.
    virtual void PointerUp(const UiPointer&, bool /*over*/) {}
    // A scroll view above took the press over.
    virtual void PointerCancel() {}
    // Drags from the press on (sliders), rather than only past the threshold.
    virtual bool DragsAtOnce() const { return false; }
    // Takes over presses of the objects inside it once the pointer moves (scroll views).
    virtual bool DragsPastThreshold() const { return false; }
};

}  // namespace engine
