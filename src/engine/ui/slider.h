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
    std::string method;  // called with the value as its argument

    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("direction", direction);
        v("fillRect", fillRect);
        v("handleRect", handleRect);
        v("interactable", interactable);
        v("target", target);
        v("method", method);
    }

    // Clamps to 0..1; tells the target only when the value changes.
    void SetValue(float v);
    void NamedCalls(std::vector<NamedCall>& out) const override {
        if (target && !method.empty()) out.push_back({target.get(), method, {}});
    }
    // Moves fill and handle to the value; the interface calls it at each layout.
    void UpdateVisuals();

    void PointerDown(const UiPointer& p) override { PointerDrag(p); }
    void PointerDrag(const UiPointer& p) override;
    bool DragsAtOnce() const override { return true; }

private:
    bool Vertical() const;
    bool Reversed() const;
};

}  // namespace engine
