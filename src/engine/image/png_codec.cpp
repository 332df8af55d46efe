/*
 * Reads and writes RGBA pictures through libpng's simplified png_image interface, and finds text
 * chunks by walking the file's bytes without decoding it. LoadPngAsset joins asset lookup to
 * DecodePng and can hand the raw bytes back, so that a caller can pass them on to PngText.
 */
#include "engine/image/png_codec.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {

std::optional<Image> DecodePng(const std::vector<uint8_t>& bytes, int64_t maxPixels) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size())) return std::nullopt;
    // The header alone gives the size, so an oversized picture is refused before its pixels are
    // allocated. Leaving before png_image_finish_read means libpng's state has to be freed here.
    if (static_cast<int64_t>(png.width) * png.height > maxPixels) {
        png_image_free(&png);
        return std::nullopt;
    }
    png.format = PNG_FORMAT_RGBA;
    Image image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgba.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

// Each chunk is a big-endian length, a four-letter type, the data and a checksum, which is skipped
// unverified. With the first chunk at 8 and a length of 13, the data starts at 16 and the next
// chunk at 33.
std::optional<std::string> PngText(const std::vector<uint8_t>& bytes, std::string_view keyword) {
    constexpr size_t kSignature = 8, kHeader = 8, kCrc = 4;
    auto be32 = [&](size_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    size_t at = kSignature;
    while (at + kHeader <= bytes.size()) {
        const size_t length = be32(at);
        const std::string_view type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const size_t data = at + kHeader;
        // The loop condition keeps data within the size, so this subtraction cannot wrap.
        if (length > bytes.size() - data) return std::nullopt;  // a damaged file
        if (type == "IEND") break;
        if (type == "tEXt") {
            const std::string_view chunk(reinterpret_cast<const char*>(&bytes[data]), length);
            // A zero byte separates the keyword from its text.
            const size_t end = chunk.find('\0');
            if (end != std::string_view::npos && chunk.substr(0, end) == keyword)
                return std::string(chunk.substr(end + 1));
        }
        at = data + length + kCrc;
    }
    return std::nullopt;
}

std::optional<Image> LoadPngAsset(std::string_view relative, std::vector<uint8_t>* keep) {
    auto path = Assets::Resolve(relative);
    if (!path) return std::nullopt;
    // A failed read becomes empty bytes, which fail to decode and so give the same warning. A path
    // that does not resolve returns earlier, silently and with keep untouched.
    std::vector<uint8_t> bytes = Assets::ReadBytes(*path).value_or(std::vector<uint8_t>{});
    auto image = DecodePng(bytes);
    if (!image) log::Warning(Cat("\"", relative, "\" is not a readable PNG"));
    if (keep) *keep = std::move(bytes);
    return image;
}

bool WritePng(const Image& image, const std::filesystem::path& file) {
    if (image.Empty()) return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    bool ok = png_image_write_to_file(&png, file.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

}  // namespace engine
