// The stored-value cipher: the input is a key and a text split at the first newline. A text of alphabet
// characters only comes back from enciphering and deciphering as it was.
#include <string>

#include "fuzz_support.h"
#include "game/persistence/save_load_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    trombel::fuzz::SetUp();
    std::string_view input = trombel::fuzz::Text(data, size);
    size_t cut = input.find('\n');
    std::string key(input.substr(0, cut));
    std::string text(cut == std::string_view::npos ? std::string_view() : input.substr(cut + 1));
    using trombel::SaveLoadData;
    std::string plain = SaveLoadData::GiaiMaVigenere(SaveLoadData::MaHoaVigenere(text, key), key);
    bool alphabetOnly = true;
    for (char c : text) {
        bool found = false;
        for (const std::string& letter : SaveLoadData::banKyTu) found = found || letter == std::string_view(&c, 1);
        alphabetOnly = alphabetOnly && found;
    }
    if (alphabetOnly && plain != text) __builtin_trap();
    return 0;
}
