/*
 * Turns the raw fields of a score post into a ScorePost or a reason for refusal. CheckScorePost
 * goes through the fields in a fixed order and returns at the first bad one, using the small
 * parsers above it. Identity, name, country and numbers can refuse a post, while an unsuitable
 * avatar is merely replaced by "Null". ListLimit serves list requests instead and never refuses,
 * falling back to a default or the nearest bound.
 */
#include "scored/post_validation.h"

#include <algorithm>
#include <charconv>

namespace scored {
namespace {
constexpr int64_t kMaxScore = 2147483647;
constexpr int kDefaultLimit = 30, kMaxLimit = 100;

// A plain decimal number without sign, within [0, max].
std::optional<int64_t> ParseCount(const std::string* text, int64_t max) {
    // The largest int64_t has 19 digits, so longer text is turned away before parsing, leading
    // zeros included.
    if (!text || text->empty() || text->size() > 19) return std::nullopt;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The end check refuses trailing text such as "12x", which from_chars would otherwise read as
    // 12.
    if (ec != std::errc() || end != text->data() + text->size() || value < 0 || value > max) return std::nullopt;
    // "-0" parses to 0 and passes the range check, so the sign itself has to be refused.
    if ((*text)[0] == '-' || (*text)[0] == '+') return std::nullopt;
    return value;
}

bool IsIdUser(const std::string* id) {
    if (!id || id->empty() || id->size() > kMaxIdUserBytes) return false;
    for (unsigned char c : *id)
        if (c < 0x20 || c > 0x7e) return false;
    return true;
}

// Decodes one code point at s[i], advancing i; -1 for an invalid, overlong or surrogate sequence.
int32_t NextCodePoint(const std::string& s, size_t& i) {
    unsigned char c = s[i];
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one,
    // such as a stray continuation byte.
    int length = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (length == 0 || i + length > s.size()) return -1;
    // The mask drops the length bits of the lead byte. For C3 A9 the length is 2, C3 & 0x1f is 3,
    // and (3 << 6) | 0x29 gives 0xE9.
    int32_t cp = length == 1 ? c : c & (0x7f >> length);
    for (int k = 1; k < length; ++k) {
        unsigned char next = s[i + k];
        if ((next & 0xc0) != 0x80) return -1;
        cp = (cp << 6) | (next & 0x3f);
    }
    // Smallest code point that needs each length. C0 AF decodes to 0x2F, below the 0x80 for two
    // bytes, and is refused as a second spelling of '/'.
    static constexpr int32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return -1;
    i += length;
    return cp;
}
}  // namespace

// Counts code points, not bytes, and writes one space for each replaced one, so U+2028 shrinks
// from three bytes to one. Replaced characters still count towards the length: ";" alone is
// accepted and becomes a single space.
std::optional<std::string> CleanName(const std::string& name) {
    std::string out;
    out.reserve(name.size());
    size_t count = 0;
    for (size_t i = 0; i < name.size();) {
        size_t start = i;
        int32_t cp = NextCodePoint(name, i);
        if (cp < 0) return std::nullopt;
        if (++count > kMaxNameCodePoints) return std::nullopt;
        // The list line splits at ';' and line feeds; controls (C0, DEL, C1) have no business in a name.
        bool unsafe = cp == ';' || cp < 0x20 || (cp >= 0x7f && cp <= 0x9f) || cp == 0x2028 || cp == 0x2029;
        if (unsafe)
            out += ' ';
        else
            out.append(name, start, i - start);
    }
    if (count == 0) return std::nullopt;
    return out;
}

std::string CleanAvatar(const std::string& avatar) {
    bool http = avatar.starts_with("http://") || avatar.starts_with("https://");
    // "Null" is the stored marker for no avatar, so a refused address does not cost the player the
    // post.
    if (!http || avatar.size() > kMaxAvatarBytes) return "Null";
    // Spaces, ';' and controls would break the list line or the client's request.
    for (unsigned char c : avatar)
        if (c <= 0x20 || c >= 0x7f || c == ';') return "Null";
    return avatar;
}

bool IsCountry(const std::string& country) {
    if (country == "Null") return true;
    return country.size() == 2 && country[0] >= 'A' && country[0] <= 'Z' && country[1] >= 'A' && country[1] <= 'Z';
}

// "12x" and "abc" give 30, "0" and "-5" give 1, and "500" gives 100.
int ListLimit(const std::string* limit) {
    if (!limit || limit->empty()) return kDefaultLimit;
    int64_t value = 0;
    auto [end, ec] = std::from_chars(limit->data(), limit->data() + limit->size(), value);
    if (end != limit->data() + limit->size()) return kDefaultLimit;
    // On overflow from_chars still consumes the digits but leaves value at 0, so the sign decides
    // which bound applies.
    if (ec == std::errc::result_out_of_range) return (*limit)[0] == '-' ? 1 : kMaxLimit;
    if (ec != std::errc()) return kDefaultLimit;
    return static_cast<int>(std::clamp<int64_t>(value, 1, kMaxLimit));
}

// Either post is set and reason is empty, or post is empty and reason says which check failed
// first.
PostCheck CheckScorePost(const protocol::FormFields& form) {
    using protocol::FindField;
    PostCheck check;
    const std::string* table = FindField(form, "table");
    if (!table || *table != "useTrombel") return {std::nullopt, "unknown table"};
    const std::string* id = FindField(form, "idUser");
    if (!IsIdUser(id)) return {std::nullopt, "idUser is not 1-64 printable ASCII characters"};
    const std::string* name = FindField(form, "name");
    std::optional<std::string> cleanName = name ? CleanName(*name) : std::nullopt;
    if (!cleanName) return {std::nullopt, "name is not 1-32 characters of UTF-8"};
    auto score = ParseCount(FindField(form, "score"), kMaxScore);
    if (!score) return {std::nullopt, "score is not an integer in 0..2147483647"};
    const std::string* country = FindField(form, "country");
    if (!country || !IsCountry(*country)) return {std::nullopt, "country is not two capital letters or Null"};
    auto win = ParseCount(FindField(form, "win"), kMaxTallyPerPost);
    auto lose = ParseCount(FindField(form, "lose"), kMaxTallyPerPost);
    auto fail = ParseCount(FindField(form, "fail"), kMaxTallyPerPost);
    if (!win || !lose || !fail) return {std::nullopt, "win, lose or fail is not an integer in 0..1000"};
    const std::string* avatar = FindField(form, "avatar");
    check.post = ScorePost{*id, std::move(*cleanName), avatar ? CleanAvatar(*avatar) : "Null", *country, *score, *win,
                           *lose, *fail, 0};
    return check;
}

}  // namespace scored
