#pragma once
// One row of a score list as the service sends it: "name;avatar;score", rows separated by line feeds.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

struct ListLine {
    std::string name;
    std::string avatar;  // a URL, or "Null"
    int64_t score = 0;
};

// The body for a list: one line per row, each ending in a line feed; "null" for no rows.
// The caller keeps ';' and line feeds out of the texts.
std::string FormatListBody(const std::vector<ListLine>& lines);
// A line's first three fields; nullopt when it has fewer or the score is not a decimal integer.
std::optional<ListLine> ParseListLine(std::string_view line);
// Every well-formed line of a body, in order; empty for "null", an empty body or only line feeds.
std::vector<ListLine> ParseListBody(std::string_view body);

}  // namespace protocol
