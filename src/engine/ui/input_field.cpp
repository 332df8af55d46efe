/*
 * Applies one frame of typing to the text in a fixed order: Enter, then Backspace, then the typed
 * characters. However many edits a frame brings, Changed runs once, refreshing the visuals before
 * it sends the text to the target.
 */
#include "engine/ui/input_field.h"

#include "engine/core/input_state.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/text/utf8.h"

namespace engine {

void InputField::Type(const InputState& input) {
    if (!focused_) return;
    // Leaving here means that Backspace and characters arriving in the same frame as Enter are not
    // applied.
    if (input.KeyPressed(Key::enter)) {
        focused_ = false;
        return;
    }
    bool changed = false;
    if (input.KeyPressed(Key::backspace) && !text.empty()) {
        text = DropLastCodePoint(text);
        changed = true;
    }
    for (char32_t cp : DecodeUtf8(input.text)) {
        if (cp < 0x20 || cp == 0x7F) continue;  // control keys arrive as keys, not text
        // The length is counted again for each character: with a limit of 5 and 4 present, one
        // more is taken and the rest are dropped.
        if (characterLimit > 0 && Utf8Length(text) >= static_cast<size_t>(characterLimit)) break;
        AppendUtf8(text, cp);
        changed = true;
    }
    if (changed) Changed();
}

void InputField::Changed() {
    UpdateVisuals();
    if (!target || method.empty()) return;
    if (!target->SendMessage(method, text)) log::Warning(Cat("input field ", object().Path(), ": no method ", method));
}

void InputField::UpdateVisuals() {
    if (textComponent) textComponent->text = text;
    if (placeholder && placeholder->object().ActiveSelf() != text.empty()) placeholder->object().SetActive(text.empty());
}

ENGINE_REGISTER_COMPONENT(InputField)

}  // namespace engine
