/*
 * Looks its key up again every frame, so it needs no notice of a language switch, and writes to
 * the text only when the value differs.
 */
#include "game/localization/localization_text.h"

#include "engine/core/object.h"
#include "engine/ui/ui_text.h"
#include "game/localization/localization_manager.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(LocalizationText)

void LocalizationText::OnEnable() { Apply(); }
void LocalizationText::Update() { Apply(); }

void LocalizationText::Apply() {
    auto* text = object().GetComponent<engine::UiText>();
    if (!text) return;
    // A key the dictionary lacks blanks the text.
    std::string value = LocalizationManager::GetInstance().GetValue(key).value_or("");
    if (text->text != value) text->text = std::move(value);
}

}  // namespace trombel
