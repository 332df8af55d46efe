// The colour tags of texts, over any bytes (UTF-8 or not).
#include "engine/text/rich_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trombel::fuzz::SetUp();
    engine::RichText text = engine::ParseRichText(trombel::fuzz::Text(data, size));
    if (text.colors.size() != text.text.size()) __builtin_trap();
    engine::ParseTagColor(trombel::fuzz::Text(data, size));
    return 0;
}
