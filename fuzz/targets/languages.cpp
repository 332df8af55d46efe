// The language tables: the input stands for every language's text file.
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "game/localization/all_languages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trombel::fuzz::SetUp();
    std::string text(trombel::fuzz::Text(data, size));
    trombel::AllLanguages::Reload([&](std::string_view) { return std::optional<std::string>(text); });
    return 0;
}
