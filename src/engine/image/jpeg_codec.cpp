/*
 * Converts between the engine's four-byte pixels and JPEG's three-byte RGB, one scanline at a time
 * through a row buffer. libjpeg reports fatal errors through a callback that must not return, so
 * both functions install OnError, which jumps back to their setjmp branch to clean up and return
 * an empty result.
 */
#include "engine/image/jpeg_codec.h"

#include <cstdio>
#include <csetjmp>

#include <jpeglib.h>

namespace engine {
namespace {

// The manager must stay the first member: libjpeg hands back a pointer to it, which OnError casts
// to the whole struct to reach the jump buffer.
struct ErrorExit {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void OnError(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorExit*>(info->err)->jump, 1); }
void Silent(j_common_ptr) {}

}  // namespace

std::vector<uint8_t> EncodeJpeg(const Image& image, int quality) {
    if (image.Empty()) return {};
    jpeg_compress_struct info;
    ErrorExit error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnError;
    error.manager.output_message = Silent;
    // Starting from null makes jpeg_mem_dest allocate the output itself, which then has to be
    // released with free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<uint8_t> row(static_cast<size_t>(image.width) * 3);
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality < 1 ? 1 : quality > 100 ? 100 : quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // Writing a row advances next_scanline, which ends the loop. At width 100, scanline 2
        // starts at byte 800.
        const uint8_t* src = &image.rgba[static_cast<size_t>(info.next_scanline) * image.width * 4];
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = src[x * 4 + c];
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    // The final buffer and size are set by jpeg_finish_compress, so the copy has to follow it.
    std::vector<uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

std::optional<Image> DecodeJpeg(const std::vector<uint8_t>& bytes, int64_t maxPixels) {
    if (bytes.empty()) return std::nullopt;
    jpeg_decompress_struct info;
    ErrorExit error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = OnError;
    error.manager.output_message = Silent;
    Image image;
    std::vector<uint8_t> row;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // Checked from the header, before pixels are allocated: 5000 x 4000 is 20000000, above the
    // default 16777216, and is refused.
    if (static_cast<int64_t>(info.image_width) * info.image_height > maxPixels) {
        jpeg_destroy_decompress(&info);
        return std::nullopt;
    }
    // Must come after jpeg_read_header, which sets its own default, and before decompression
    // starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    image = Image(static_cast<int>(info.output_width), static_cast<int>(info.output_height), Color::Black());
    row.resize(static_cast<size_t>(image.width) * 3);
    while (info.output_scanline < info.output_height) {
        uint8_t* dst = &image.rgba[static_cast<size_t>(info.output_scanline) * image.width * 4];
        JSAMPROW rows[] = {row.data()};
        jpeg_read_scanlines(&info, rows, 1);
        for (int x = 0; x < image.width; ++x)
            for (int c = 0; c < 3; ++c) dst[x * 4 + c] = row[x * 3 + c];
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

}  // namespace engine
