#pragma once
// A caption in the player's language, in the language's body font.
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/localization/all_languages.h"

namespace trombel {

inline void ShowCaption(engine::UiText* text, const AllLanguages::Texts& texts) {
    if (!text) return;
    size_t i = static_cast<size_t>(Modules::indexLanguage);
    if (i < AllLanguages::listFontLangA.size()) text->font = AllLanguages::listFontLangA[i];
    text->text = texts[Modules::indexLanguage];
}

}  // namespace trombel
