/*
 * Reads and writes PNG files through libpng's simplified API, with RGBA pixels in memory both
 * ways. Failure is reported by the return value: nullopt from a load, false from a save.
 */
#include "engine/ui/png_file.h"

#include <png.h>

#include <cstring>

namespace engine {

std::optional<Image> LoadPng(const std::string& path) {
    png_image png;
    // libpng expects the structure zeroed and its version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return std::nullopt;
    // This must come after the header is read, which fills in the file's own format, and before
    // PNG_IMAGE_SIZE, which depends on it; the finishing call then converts to RGBA.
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

bool SavePng(const Image& image, const std::string& path) {
    if (image.Empty()) return false;
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means tightly packed rows.
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

}  // namespace engine
