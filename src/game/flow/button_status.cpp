/*
 * Switches a button between its enabled and disabled look and click state. Disable and Enable both
 * go through SetStatus, so the interactable flag and the colours change together.
 */
#include "game/flow/button_status.h"

#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ButtonStatus)

void ButtonStatus::Methods(engine::MethodTable<ButtonStatus>& m) {
    m("Disable", &ButtonStatus::Disable);
    m("Enable", &ButtonStatus::Enable);
}

void ButtonStatus::Disable() { SetStatus(false); }

void ButtonStatus::Enable() { SetStatus(true); }

void ButtonStatus::SetStatus(bool enabled) {
    if (auto* button = object().GetComponent<engine::Button>()) button->interactable = enabled;
    if (myBackground) myBackground->color = enabled ? enableColorBackground : disableColorBackground;
    // Text and icon share one colour.
    engine::Color text = enabled ? enableColorText : disableColorText;
    if (myText) myText->color = text;
    if (myIcon) myIcon->color = text;
}

// The game shares no videos; the button only shows that it exists.
void Modules::SetStatusButShareVideo(engine::Object* objButton) {
    // A null object, or one without a ButtonStatus, is left as it is.
    if (!objButton) return;
    if (auto* status = objButton->GetComponent<ButtonStatus>()) status->Disable();
}

}  // namespace trombel
