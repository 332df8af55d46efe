#pragma once
// JPEG pictures (libjpeg), for sending small views over the network.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/image.h"

namespace engine {

// quality from 1 to 100; alpha is dropped. Empty for an empty picture.
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality = 75);
// Received bytes are untrusted: a broken file or one above maxPixels reads as nothing.
std::optional<Image> DecodeJpeg(const std::vector<uint8_t>& bytes, int64_t maxPixels = 4096 * 4096);

}  // namespace engine
