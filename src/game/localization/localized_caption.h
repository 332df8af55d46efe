#pragma once
// Captions in the player's language, in one of the language's two fonts (A for titles and buttons,
// B for longer body texts).
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/localization/all_languages.h"

namespace trombel {

enum class LanguageFont { A, B };

// Without the font lists a text keeps its own font, which finds each script's glyphs.
inline void UseLanguageFont(engine::UiText* text, LanguageFont font = LanguageFont::A) {
    if (!text) return;
    const auto& fonts = font == LanguageFont::A ? AllLanguages::listFontLangA : AllLanguages::listFontLangB;
    size_t i = static_cast<size_t>(Modules::indexLanguage);
    if (i < fonts.size()) text->font = fonts[i];
}

inline void ShowCaption(engine::UiText* text, const AllLanguages::Texts& texts,
                        LanguageFont font = LanguageFont::A) {
    if (!text) return;
    UseLanguageFont(text, font);
    text->text = texts[Modules::indexLanguage];
}

// Arabic reads right to left: rows marked for it lay out mirrored.
inline void UseLanguageDirection(engine::World& world) {
    constexpr int kArabic = 6;
    world.GetOrAddSystem<engine::UiSystem>().SetRightToLeft(Modules::indexLanguage == kArabic);
}

}  // namespace trombel
