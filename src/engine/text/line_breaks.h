#pragma once
// Where a paragraph may break into lines, by the Unicode line-breaking rules (ICU's line break iterator):
// spaces in alphabetic scripts, between most ideographs and kana, never before a small kana, a prolonged
// sound mark or closing punctuation (strict Japanese rules).
#include <string_view>
#include <vector>

#include "engine/text/font_library.h"

namespace engine {

// breakBefore[i] is true when a line may start at character i (never at 0). han names the language a text
// of Han characters is in, which picks the rules' tailoring.
std::vector<bool> LineBreakOpportunities(std::u32string_view paragraph, WritingSystem han);

// A prolonged sound mark, small kana, closing punctuation and the like, which no line may start with.
bool CannotStartLine(char32_t c);

}  // namespace engine
