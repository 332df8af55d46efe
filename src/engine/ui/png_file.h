#pragma once
// PNG files to and from pictures (libpng).
#include <optional>
#include <string>

#include "engine/core/image.h"

namespace engine {

std::optional<Image> LoadPng(const std::string& path);
bool SavePng(const Image& image, const std::string& path);

}  // namespace engine
