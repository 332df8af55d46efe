/*
 * Arms on a press, clicks on a release over the button, and sends the named message to the target
 * or, without one, to its own object. The pressed state also picks the tint.
 */
#include "engine/ui/button.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace engine {

void Button::Click() {
    if (!interactable || method.empty()) return;
    Object* to = target ? target.get() : &object();
    if (!to->SendMessage(method, argument))
        log::Warning(Cat("button ", object().Path(), ": ", to->Path(), " has no method ", method));
}

void Button::ApplyTint() {
    UiGraphic* g = targetGraphic ? targetGraphic.get() : object().GetComponent<UiGraphic>();
    if (!g) return;
    g->tint = !interactable ? disabledColor : pressed_ ? pressedColor : normalColor;
}

void Button::PointerDown(const UiPointer&) { pressed_ = interactable; }

void Button::PointerUp(const UiPointer&, bool over) {
    bool click = pressed_ && over;
    // Cleared before Click, so the method it calls already finds the button released.
    pressed_ = false;
    if (click) Click();
}

ENGINE_REGISTER_COMPONENT(Button)

}  // namespace engine
