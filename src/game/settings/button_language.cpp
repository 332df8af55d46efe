/*
 * Passes a click on to the dialog as a message carrying this row's language index.
 */
#include "game/settings/button_language.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ButtonLanguage)

void ButtonLanguage::Methods(engine::MethodTable<ButtonLanguage>& m) { m("ClickButton", &ButtonLanguage::ClickButton); }

void ButtonLanguage::ClickButton() {
    if (!listLanguageBox) return;
    // Sent by name, so the receiver must keep "ChangeLanguage" registered.
    listLanguageBox->SendMessage("ChangeLanguage", engine::Cat(indexLang));
}

}  // namespace trombel
