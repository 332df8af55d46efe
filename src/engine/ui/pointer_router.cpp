/*
 * Turns each frame's pointer state into calls on a UiPointerTarget. Route handles press, hold and
 * release in that order, so a frame that carries both a press and a release delivers down before
 * up, and then passes typing to the focused field. The pressed control and its possible scroll
 * successor live between frames as Refs: Press sets them, Hold may swap them and Release clears
 * them.
 */
#include "engine/ui/pointer_router.h"

#include "engine/core/input_state.h"
#include "engine/core/object.h"
#include "engine/ui/input_field.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_pointer_target.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

UiPointerTarget* AsTarget(Component* c) { return c ? dynamic_cast<UiPointerTarget*>(c) : nullptr; }

// The first enabled pointer target from the object up through its ancestors.
Component* FindTarget(Object* from, bool scrollOnly) {
    for (Object* o = from; o; o = o->Parent())
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component* c = o->ComponentAt(i);
            UiPointerTarget* t = AsTarget(c);
            // A disabled or dead target does not block the search; it goes on to the next
            // component or ancestor.
            if (!t || !c->Alive() || !c->Enabled()) continue;
            if (!scrollOnly || t->DragsPastThreshold()) return c;
        }
    return nullptr;
}

}  // namespace

void PointerRouter::Route(UiSystem& ui, const InputState& input, float dt) {
    const PointerState& p = input.pointer;
    if (p.pressed) Press(ui, p.position, dt);
    if (p.down) Hold(p.position, dt);
    if (p.released) Release(ui, p.position, dt);
    if (focus_ && focus_->IsActiveAndEnabled()) focus_->Type(input);
}

void PointerRouter::Press(UiSystem& ui, Vec2 at, float dt) {
    Object* hit = ui.HitTest(at);
    Component* target = FindTarget(hit, false);
    if (!target) target = ui.FullScreenTouchArea();
    Component* scroll = FindTarget(hit, true);
    // Only a press on something else takes the focus away, so pressing the focused field again
    // keeps its editing going. The new field gains focus in its own PointerDown.
    if (focus_ && focus_.get() != target) focus_->SetFocused(false);
    focus_ = dynamic_cast<InputField*>(target);
    press_ = target;
    // When the pressed target is itself the nearest scroller there is nobody to hand over to.
    scroll_ = scroll != target ? scroll : nullptr;
    pressPosition_ = at;
    dragging_ = false;
    if (UiPointerTarget* t = AsTarget(target)) {
        dragging_ = t->DragsAtOnce();
        t->PointerDown({at, at, dt});
    }
}

void PointerRouter::Hold(Vec2 at, float dt) {
    UiPointerTarget* t = AsTarget(press_.get());
    if (!t) return;
    const UiPointer pointer{at, pressPosition_, dt};
    // The distance is taken from the press position, not the last frame, so slow movement adds up
    // to the threshold too.
    if (!dragging_ && (at - pressPosition_).Length() > kDragThreshold) {
        if (t->DragsPastThreshold()) {
            dragging_ = true;
        } else if (UiPointerTarget* s = AsTarget(scroll_.get())) {
            // The handover cancels the old control first, then replays the press to the scroller
            // at the original position, so its drag includes the distance already moved.
            t->PointerCancel();
            press_ = scroll_;
            scroll_ = nullptr;
            t = s;
            t->PointerDown({pressPosition_, pressPosition_, dt});
            dragging_ = true;
        }
    }
    t->PointerHeld(pointer);
    if (dragging_) t->PointerDrag(pointer);
}

void PointerRouter::Release(UiSystem& ui, Vec2 at, float dt) {
    Component* pressed = press_.get();
    UiPointerTarget* t = AsTarget(pressed);
    // The state is cleared before PointerUp, so the router is already idle when the target reacts.
    press_ = nullptr;
    scroll_ = nullptr;
    dragging_ = false;
    if (!t) return;
    Object* hit = ui.HitTest(at);
    // A hit on a descendant counts as over the target, such as a label inside a button.
    bool over = hit && (hit == &pressed->object() || hit->IsDescendantOf(pressed->object()));
    t->PointerUp({at, pressPosition_, dt}, over);
}

}  // namespace engine
