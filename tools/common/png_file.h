#pragma once
// Writes 8-bit RGBA pictures as PNG with no time stamp, so equal pixels give equal bytes.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace content {

struct PngText {
    std::string key;
    std::string value;
};

// Rows from the top. Throws std::runtime_error when the file cannot be written.
void WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba,
              const std::vector<PngText>& texts = {});

}  // namespace content
