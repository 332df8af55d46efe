// JPEG pictures, as received from the network.
#include <vector>

#include "engine/image/jpeg_codec.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trombel::fuzz::SetUp();
    engine::DecodeJpeg(std::vector<uint8_t>(data, data + size), 1024 * 1024);
    return 0;
}
