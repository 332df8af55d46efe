#pragma once
// A value from 0 to 1 set by pressing or dragging along the slider. The fill rectangle spans from the start
// to the value and the handle sits at the value (both placed through their anchors, inside their parent,
// the track). Each change calls the target's method with the new value.
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_pointer_target.h"

namespace engine {

enum class SliderDirection { leftToRight, rightToLeft, bottomToTop, topToBottom };

template <>
struct EnumNames<SliderDirection> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"leftToRight", "rightToLeft", "bottomToTop", "topToBottom"};
};

class Slider : public Component, public UiPointerTarget {
    ENGINE_COMPONENT(Slider)
public:
    float value = 0;
    SliderDirection direction = SliderDirection::leftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool interactable = true;
    Ref<Object> target;
    std::string method;         // called with the value as its argument, at each change
    std::string releaseMethod;  // called with the value when a drag ends

    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("direction", direction);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
        v("interactable", interactable);
        v("target", target);
        v("method", method);
        v("releaseMethod", releaseMethod);
    }

    // Clamps to 0..1; tells the target only when the value changes.
    void SetValue(float v);
    void NamedCalls(std::vector<NamedCall>& out) const override {
        if (!target) return;
        if (!method.empty()) out.push_back({target.get(), method, {}});
        if (!releaseMethod.empty()) out.push_back({target.get(), releaseMethod, {}});
    }
    // A key's step: a whole change, so the target hears its end as after a drag.
    void Step(float by);
    // Moves fill and handle to the value; the interface calls it at each layout.
    void UpdateVisuals();

    void PointerDown(const UiPointer& p) override { PointerDrag(p); }
    void PointerDrag(const UiPointer& p) override;
    void PointerUp(const UiPointer&, bool) override { Tell(releaseMethod); }
    void PointerCancel() override { Tell(releaseMethod); }
    bool DragsAtOnce() const override { return true; }

private:
    void Tell(const std::string& name);
    bool Vertical() const;
    bool Reversed() const;
};

}  // namespace engine
