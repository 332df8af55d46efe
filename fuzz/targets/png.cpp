// PNG pictures, with the text chunk the sprites carry their borders in.
#include <vector>

#include "engine/image/png_codec.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trombel::fuzz::SetUp();
    std::vector<uint8_t> bytes(data, data + size);
    engine::DecodePng(bytes, 1024 * 1024);
    engine::PngText(bytes, "border");
    return 0;
}
