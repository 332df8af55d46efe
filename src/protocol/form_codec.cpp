/*
 * Turns name and value pairs into one form body and back, byte by byte. Encoding accepts any
 * bytes, while decoding gives up on the whole body at the first bad escape. The pairs stay a list,
 * so their order and repeated names survive both ways.
 */
#include "protocol/form_codec.h"

namespace protocol {
namespace {
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<std::string> DecodeComponent(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Two characters must follow the '%': for "%4", i + 2 equals the size and the text is
            // refused.
            if (i + 2 >= text.size()) return std::nullopt;
            int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            // "%C3" gives 12 * 16 + 3 = 195, a single byte; a longer UTF-8 character is put
            // together from several escapes.
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}
}  // namespace

std::string EncodeFormValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    // Unsigned, so that a byte above 127 gives a table index from 8 to 15 below and not a negative
    // one.
    for (unsigned char c : value) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string EncodeForm(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) out += '&';
        out += EncodeFormValue(name);
        out += '=';
        out += EncodeFormValue(value);
    }
    return out;
}

std::optional<FormFields> DecodeForm(std::string_view body) {
    FormFields fields;
    while (!body.empty()) {
        size_t end = body.find('&');
        std::string_view piece = body.substr(0, end);
        // Moved on before the empty piece is skipped, or "&&" would loop forever.
        body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        if (piece.empty()) continue;
        // Only the first '=' splits: "a=b=c" is the name "a" with the value "b=c". A piece without
        // one is a name with an empty value.
        size_t eq = piece.find('=');
        auto name = DecodeComponent(piece.substr(0, eq));
        auto value = DecodeComponent(eq == std::string_view::npos ? std::string_view() : piece.substr(eq + 1));
        if (!name || !value) return std::nullopt;
        fields.emplace_back(std::move(*name), std::move(*value));
    }
    return fields;
}

// The pointer leads into the caller's list and holds only while that list is not changed.
const std::string* FindField(const FormFields& fields, std::string_view name) {
    for (const auto& [n, v] : fields)
        if (n == name) return &v;
    return nullptr;
}

}  // namespace protocol
