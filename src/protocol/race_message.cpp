/*
 * Builds and reads the text messages of a race on top of the form codec, and finds the size of a
 * JPEG by walking its segments without decoding the picture.
 */
#include "protocol/race_message.h"

namespace protocol {

std::string RaceMessage(std::string_view op, FormFields fields) {
    // FindField returns the first match, so this op wins over a field of the same name passed in
    // by the caller.
    fields.insert(fields.begin(), {"op", std::string(op)});
    return EncodeForm(fields);
}

std::optional<std::pair<std::string, FormFields>> ReadRaceMessage(std::string_view text) {
    auto fields = DecodeForm(text);
    if (!fields) return std::nullopt;
    const std::string* op = FindField(*fields, "op");
    if (!op || op->empty()) return std::nullopt;
    // op points into fields; the pair copies it before taking the list over. The list still
    // contains the op itself.
    return std::pair{*op, std::move(*fields)};
}

std::optional<std::pair<int, int>> JpegFrameSize(std::string_view bytes) {
    auto at = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    if (bytes.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return std::nullopt;
    size_t i = 2;
    while (i + 4 <= bytes.size()) {
        if (at(i) != 0xFF) return std::nullopt;
        unsigned char marker = at(i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        size_t length = (static_cast<size_t>(at(i + 2)) << 8) | at(i + 3);
        if (length < 2) return std::nullopt;
        // Start-of-frame markers (C0-CF but DHT C4, JPG C8, DAC CC) carry the size.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // After the marker and length come one byte of precision, then height and width, high
            // byte first: 00 50 is 80.
            if (i + 9 > bytes.size()) return std::nullopt;
            int height = (at(i + 5) << 8) | at(i + 6), width = (at(i + 7) << 8) | at(i + 8);
            return std::pair{width, height};
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // image data before any frame header
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20.
        i += 2 + length;
    }
    return std::nullopt;
}

}  // namespace protocol
