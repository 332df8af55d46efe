#pragma once
// PNG files to and from pictures (libpng). Pictures from outside are untrusted: decoding refuses
// anything larger than maxPixels.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/image.h"

namespace engine {

inline constexpr int64_t kMaxDecodedPixels = 4096 * 4096;

std::optional<Image> DecodePng(const std::vector<uint8_t>& bytes, int64_t maxPixels = kMaxDecodedPixels);
// An asset path ("textures/road.png").
std::optional<Image> LoadPngAsset(std::string_view relative);
bool WritePng(const Image& image, const std::filesystem::path& file);

}  // namespace engine
