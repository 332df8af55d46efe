#pragma once
// The colour tags of texts: "use <color=lime>HOVERBOARD</color>". Tags nest; a colour is a name (lime,
// green, red, yellow, ...) or #RRGGBB / #RRGGBBAA, quoted or not. <b> and <i> are accepted and dropped.
// Anything else that looks like a tag is shown as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct RichText {
    std::u32string text;                      // without the tags
    std::vector<std::optional<Color>> colors;  // per code point: the innermost tag's colour, if any
};

RichText ParseRichText(std::string_view utf8, bool tags = true);
// A tag colour by name or hex; nothing when it is neither.
std::optional<Color> ParseTagColor(std::string_view value);

}  // namespace engine
