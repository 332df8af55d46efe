/*
 * Turns hex colour text into four channels from 0 to 1, and offers the sRGB transfer curve in both
 * directions and a per-channel blend. Parsing and blending do not convert between sRGB and linear
 * values; callers do that separately.
 */
#include "common/color.h"

#include <cmath>
#include <stdexcept>

namespace content {

static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Rgba ParseHexColor(const std::string& text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        throw std::runtime_error("bad colour \"" + text + "\"");
    double v[4] = {1, 1, 1, 1};
    // Each step reads two digits: "#ff8000" gives 1, 128/255 (about 0.502) and 0, and alpha stays
    // 1 because there is no fourth pair.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) throw std::runtime_error("bad colour \"" + text + "\"");
        v[i] = (hi * 16 + lo) / 255.0;
    }
    return {v[0], v[1], v[2], v[3]};
}

double SrgbToLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double LinearToSrgb(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace content
