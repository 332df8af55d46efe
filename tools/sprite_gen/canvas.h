#pragma once
// A floating-point RGBA canvas that paints anti-aliased shapes from their signed distance: a pixel is
// covered by as much of the shape as lies within half a pixel of its centre.
#include <cstdint>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/color.h"

namespace content {

class Canvas {
public:
    // scale: pixels per recipe unit, so one recipe paints at any size (icons).
    Canvas(int width, int height, double scale = 1);
    // Paints one recipe shape: fill or gradient, optional inset outline and opacity.
    void Paint(const nlohmann::json& shape);
    std::vector<uint8_t> Rgba8() const;

private:
    using Distance = std::function<double(double x, double y)>;
    static Distance ShapeDistance(const nlohmann::json& shape);
    void Fill(const Distance& d, const std::function<Rgba(double x, double y)>& color, double opacity);

    int width_, height_;
    double scale_;
    std::vector<Rgba> pixels_;
};

}  // namespace content
