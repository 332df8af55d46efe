#pragma once
// A press then a release over the same button clicks it: the target object gets the method by name
// (as a message to all its components), with the argument if one is set. While pressed its graphic is
// tinted pressedColor; a button that is not interactable shows disabledColor and ignores presses, but
// still hides whatever lies under it from the pointer.
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_pointer_target.h"

namespace engine {

class Button : public Component, public UiPointerTarget {
    ENGINE_COMPONENT(Button)
public:
    Ref<Object> target;
    std::string method;
    std::string argument;
    bool interactable = true;
    // The arrow keys can focus it; off for large areas that are not buttons to the eye (tap anywhere).
    bool navigable = true;
    Ref<UiGraphic> targetGraphic;  // none: the graphic on the button's own object
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    template <class V>
    void Fields(V& v) {
        v("target", target);
        v("method", method);
        v("argument", argument);
        v("interactable", interactable);
        v("navigable", navigable);
        v("targetGraphic", targetGraphic);
        v("normalColor", normalColor);
        v("pressedColor", pressedColor);
        v("disabledColor", disabledColor);
    }
    static void Methods(MethodTable<Button>& m) { m("Click", &Button::Click); }

    void Click();
    void NamedCalls(std::vector<NamedCall>& out) const override {
        if (!method.empty()) out.push_back({target ? target.get() : &object(), method, {}});
    }
    bool Pressed() const { return pressed_; }
    // Writes the tint of the current state into the target graphic; the interface calls it before drawing.
    void ApplyTint();

    void PointerDown(const UiPointer&) override;
    void PointerUp(const UiPointer&, bool over) override;
    void PointerCancel() override { pressed_ = false; }

protected:
    void OnDisable() override { pressed_ = false; }

private:
    bool pressed_ = false;
};

}  // namespace engine
