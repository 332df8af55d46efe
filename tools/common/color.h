#pragma once
// Colours as recipes write them: "#rrggbb" or "#rrggbbaa", in sRGB.
#include <string>

namespace content {

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};

// Throws std::runtime_error on anything but a well-formed hex colour.
Rgba ParseHexColor(const std::string& text);
double SrgbToLinear(double c);
double LinearToSrgb(double c);
Rgba Mix(Rgba a, Rgba b, double t);

}  // namespace content
