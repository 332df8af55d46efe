/*
 * Turns profile values into text and back: single numbers become whole integers, and lists, dates
 * and integer groups share ";" as their separator. DecodeInts splits through DecodeList and then
 * parses each part, so a text from EncodeDate reads back with a count of 3 as day, month, year.
 */
#include "game/persistence/profile_codec.h"

#include <sstream>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "game/core/modules.h"

namespace trombel::profile {

std::string EncodeCount(float value) { return std::to_string(engine::RoundToInt(value)); }

std::string EncodeThousandths(float value) {
    int scaled = engine::RoundToInt(value * 1000.0f);
    if (scaled < 0) return engine::Cat("-", -scaled);
    return std::to_string(scaled);
}

// The sign is taken off before parsing and put back afterwards: "-12346" parses as 12346 and
// returns -12.346.
float DecodeThousandths(const std::string& text) {
    if (text.empty()) return 0;
    bool negative = text[0] == '-';
    std::string digits;
    for (char c : text)
        if (c != '-') digits += c;
    int value = Modules::IntParseFast(digits);
    return static_cast<float>(negative ? -value : value) / 1000.0f;
}

std::string EncodeList(const std::vector<std::string>& items) {
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) out += (i ? ";" : "") + items[i];
    return out;
}

std::vector<std::string> DecodeList(const std::string& text) {
    std::vector<std::string> items;
    std::stringstream in(text);
    // An empty text gives no items and a closing ";" adds none, while "a;;b" keeps its empty
    // middle item.
    for (std::string part; std::getline(in, part, ';');) items.push_back(part);
    return items;
}

std::string EncodeDate(const engine::LocalDateTime& date) {
    return std::to_string(date.day) + ";" + std::to_string(date.month) + ";" + std::to_string(date.year);
}

std::vector<int> DecodeInts(const std::string& text, size_t count, const std::vector<int>& fallback) {
    std::vector<std::string> parts = DecodeList(text);
    // A stored value with too few parts is never written by the game: treat it as damaged.
    if (parts.size() < count) return fallback;
    std::vector<int> values;
    // Parts beyond count are ignored: "3;2;1;9" with count 3 gives 3, 2 and 1.
    for (size_t i = 0; i < count; ++i) values.push_back(Modules::IntParseFast(parts[i]));
    return values;
}

}  // namespace trombel::profile
