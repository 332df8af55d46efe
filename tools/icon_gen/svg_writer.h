#pragma once
// The same shape recipe as the sprite canvas paints, written as SVG: the launcher's scalable icon comes
// from the recipe its pictures come from. Outlines lie inside the shape, as the canvas paints them.
#include <string>

#include <nlohmann/json.hpp>

namespace content {

// An SVG document of width x height recipe units with the shapes in order.
std::string ShapesToSvg(const nlohmann::json& shapes, double width, double height);

}  // namespace content
