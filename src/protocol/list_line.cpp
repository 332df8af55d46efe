/*
 * Writes score rows as text and reads them back. Reading judges each line alone: one that does not
 * parse is dropped and the others are kept, so the result may have fewer rows than the body has
 * lines.
 */
#include "protocol/list_line.h"

#include <charconv>

namespace protocol {

std::string FormatListBody(const std::vector<ListLine>& lines) {
    if (lines.empty()) return "null";
    std::string body;
    for (const ListLine& line : lines) {
        body += line.name;
        body += ';';
        body += line.avatar;
        body += ';';
        body += std::to_string(line.score);
        body += '\n';
    }
    return body;
}

std::optional<ListLine> ParseListLine(std::string_view line) {
    size_t first = line.find(';');
    if (first == std::string_view::npos) return std::nullopt;
    size_t second = line.find(';', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    // The score ends at a third ';' or at the end of the line, so "ann;Null;70;x" gives "70".
    // Without a third one the computed length is far too large and substr cuts it to what is left.
    std::string_view score = line.substr(second + 1, line.find(';', second + 1) - (second + 1));
    ListLine out{std::string(line.substr(0, first)), std::string(line.substr(first + 1, second - first - 1)), 0};
    if (score.empty() || score.front() == '-' || score.front() == '+') return std::nullopt;
    auto [end, ec] = std::from_chars(score.data(), score.data() + score.size(), out.score);
    // The number must fill the whole field: "12a" stops at the 'a' and is refused, as is a value
    // too large for 64 bits.
    if (ec != std::errc() || end != score.data() + score.size()) return std::nullopt;
    return out;
}

std::vector<ListLine> ParseListBody(std::string_view body) {
    std::vector<ListLine> lines;
    if (body == "null") return lines;
    while (!body.empty()) {
        size_t end = body.find('\n');
        std::string_view line = body.substr(0, end);
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (auto parsed = ParseListLine(line)) lines.push_back(std::move(*parsed));
    }
    return lines;
}

}  // namespace protocol
