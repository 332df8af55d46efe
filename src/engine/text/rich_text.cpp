/*
 * Turns a tagged UTF-8 string into plain code points with one optional colour beside each.
 * ParseRichText decodes first, then scans once, keeping open colours on a stack whose top colours
 * each character it emits. ParseTagColor reads the value of a colour tag and decides, by returning
 * nothing, that the tag stays visible as text.
 */
#include "engine/text/rich_text.h"

#include <cctype>

#include "engine/text/utf8.h"

namespace engine {
namespace {

// rgb is packed as 0xRRGGBB; ParseTagColor shifts the channels out and adds full alpha.
struct NamedColor {
    const char* name;
    uint32_t rgb;
};
// The usual rich-text colour names, so authored texts read as their authors expect.
constexpr NamedColor kNames[] = {
    {"aqua", 0x00FFFF},  {"cyan", 0x00FFFF},      {"black", 0x000000},   {"blue", 0x0000FF},
    {"brown", 0xA52A2A}, {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"magenta", 0xFF00FF},
    {"green", 0x008000}, {"grey", 0x808080},      {"gray", 0x808080},    {"lightblue", 0xADD8E6},
    {"lime", 0x00FF00},  {"maroon", 0x800000},    {"navy", 0x000080},    {"olive", 0x808000},
    {"orange", 0xFFA500}, {"purple", 0x800080},   {"red", 0xFF0000},     {"silver", 0xC0C0C0},
    {"teal", 0x008080},  {"white", 0xFFFFFF},     {"yellow", 0xFFFF00},
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast to unsigned char matters: tolower is undefined for negative values, which a signed
    // char can hold.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Keeps one char per code point. A non-ASCII character becomes '?', which matches no tag, so such
// a tag is shown as written.
void Ascii(std::u32string_view s, std::string& out) {
    out.clear();
    for (char32_t c : s) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
}

}  // namespace

std::optional<Color> ParseTagColor(std::string_view value) {
    // Quotes go only as a matching pair; the size check keeps a lone quote from counting as both
    // ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (value.starts_with('#')) {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        // Alpha starts at 1 and is overwritten only by the fourth pair of an eight-digit value.
        float channels[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < value.size(); i += 2) {
            int hi = HexDigit(value[i]), lo = HexDigit(value[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            // For "#FF8000" the second pair gives 8 * 16 + 0 = 128, so green is 128 / 255, about
            // 0.5.
            channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color(channels[0], channels[1], channels[2], channels[3]);
    }
    for (const NamedColor& n : kNames) {
        if (value != n.name) continue;
        return Color(((n.rgb >> 16) & 0xFF) / 255.0f, ((n.rgb >> 8) & 0xFF) / 255.0f, (n.rgb & 0xFF) / 255.0f, 1);
    }
    return std::nullopt;
}

RichText ParseRichText(std::string_view utf8, bool tags) {
    RichText out;
    std::u32string all = DecodeUtf8(utf8);
    std::vector<Color> stack;
    std::string tag;
    for (size_t i = 0; i < all.size(); ++i) {
        if (tags && all[i] == U'<') {
            size_t close = all.find(U'>', i);
            if (close != std::u32string::npos) {
                Ascii(std::u32string_view(all).substr(i + 1, close - i - 1), tag);
                bool known = true;
                if (tag.starts_with("color=")) {
                    if (auto c = ParseTagColor(std::string_view(tag).substr(6)))
                        stack.push_back(*c);
                    else
                        known = false;
                } else if (tag == "/color") {
                    // A closing tag with nothing open is still dropped from the text.
                    if (!stack.empty()) stack.pop_back();
                } else if (tag != "b" && tag != "/b" && tag != "i" && tag != "/i") {
                    known = false;
                }
                if (known) {
                    i = close;
                    continue;
                }
            }
        }
        // An unknown tag loses only its '<' here and the scan goes on inside it, so "<x<b>" yields
        // "<x".
        out.text.push_back(all[i]);
        out.colors.push_back(stack.empty() ? std::nullopt : std::optional<Color>(stack.back()));
    }
    return out;
}

}  // namespace engine
