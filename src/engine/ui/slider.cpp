/*
 * Turns a pointer position on the track into a value from 0 to 1 and reports changes by message.
 * Drags and key steps both go through SetValue, which clamps, stores and then tells the target.
 * The fill and handle are placed from the stored value alone.
 */
#include "engine/ui/slider.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

bool Slider::Vertical() const {
    return direction == SliderDirection::bottomToTop || direction == SliderDirection::topToBottom;
}
bool Slider::Reversed() const {
    return direction == SliderDirection::rightToLeft || direction == SliderDirection::topToBottom;
}

void Slider::SetValue(float v) {
    v = Clamp01(v);
    // Dragging on past an end clamps to the same value again, so the target hears nothing more.
    if (v == value) return;
    // Stored before the message, because Tell sends the current value.
    value = v;
    Tell(method);
}

void Slider::Step(float by) {
    const float before = value;
    SetValue(value + by);
    // At an end, a step that clamps back to the old value sends neither message.
    if (value != before) Tell(releaseMethod);
}

void Slider::Tell(const std::string& name) {
    if (!target || name.empty()) return;
    if (!target->SendMessage(name, Cat(value))) log::Warning(Cat("slider ", object().Path(), ": no method ", name));
}

void Slider::UpdateVisuals() {
    const int axis = Vertical() ? 1 : 0;
    auto set = [axis](Vec2& v, float f) { (axis == 0 ? v.x : v.y) = f; };
    const float v = value;
    // At value 0.25 a reversed fill spans 0.75 to 1 and a plain one 0 to 0.25; anchors on the
    // other axis stay as they are.
    if (fillRect) {
        set(fillRect->anchorMin, Reversed() ? 1 - v : 0);
        set(fillRect->anchorMax, Reversed() ? 1 : v);
    }
    if (handleRect) {
        set(handleRect->anchorMin, Reversed() ? 1 - v : v);
        set(handleRect->anchorMax, Reversed() ? 1 - v : v);
    }
}

void Slider::PointerDrag(const UiPointer& p) {
    if (!interactable) return;
    // The track is the parent of the fill (or of the handle): where the value's ends lie.
    RectTransform* track = nullptr;
    for (RectTransform* part : {fillRect.get(), handleRect.get()})
        if (!track && part && part->object().Parent()) track = part->object().Parent()->GetComponent<RectTransform>();
    if (!track) track = object().GetComponent<RectTransform>();
    if (!track) return;
    Vec2 local = track->ScreenToLocal(p.position);
    const UiRect& r = track->rect();
    // On a track from -100 with width 200, local x 50 gives 0.75, or 0.25 when reversed.
    float t = Vertical() ? (r.height > 0 ? (local.y - r.y) / r.height : 0) : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    SetValue(Reversed() ? 1 - t : t);
    UpdateVisuals();
}

ENGINE_REGISTER_COMPONENT(Slider)

}  // namespace engine
