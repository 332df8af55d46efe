/*
 * Checks the pixel buffer against the stated size, then hands it to libpng row by row, with
 * optional text entries ahead of the pixels. A file that cannot be opened and an error raised by
 * libpng both come out as exceptions.
 */
#include "common/png_file.h"

#include <png.h>

#include <cstdio>
#include <stdexcept>

namespace content {

void WritePng(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba,
              const std::vector<PngText>& texts) {
    // Four bytes a pixel, so 16 x 16 needs exactly 1024. Checking before fopen means a mismatch
    // does not truncate an existing file.
    if (rgba.size() != size_t(width) * size_t(height) * 4) throw std::runtime_error("picture size mismatch");
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) throw std::runtime_error("cannot write " + path.string());
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to setjmp, which then returns nonzero, so failures
    // in the png calls below land in this branch.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        throw std::runtime_error("png error writing " + path.string());
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_text> chunks(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        chunks[i].compression = PNG_TEXT_COMPRESSION_NONE;
        chunks[i].key = const_cast<char*>(texts[i].key.c_str());
        chunks[i].text = const_cast<char*>(texts[i].value.c_str());
        chunks[i].text_length = texts[i].value.size();
    }
    if (!chunks.empty()) png_set_text(png, info, chunks.data(), int(chunks.size()));
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba.data() + size_t(y) * size_t(width) * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

}  // namespace content
