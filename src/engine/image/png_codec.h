#pragma once
// PNG files to and from pictures (libpng). Pictures from outside are untrusted: decoding refuses
// anything larger than maxPixels.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/image.h"

namespace engine {

inline constexpr int64_t kMaxDecodedPixels = 4096 * 4096;

std::optional<Image> DecodePng(const std::vector<uint8_t>& bytes, int64_t maxPixels = kMaxDecodedPixels);
// The uncompressed text chunk (tEXt) with this keyword, as the content tools write them.
std::optional<std::string> PngText(const std::vector<uint8_t>& bytes, std::string_view keyword);
// An asset path ("textures/road.png"); the file's bytes are kept in bytes when asked, to read chunks.
std::optional<Image> LoadPngAsset(std::string_view relative, std::vector<uint8_t>* bytes = nullptr);
bool WritePng(const Image& image, const std::filesystem::path& file);

}  // namespace engine
