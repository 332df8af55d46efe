#include "game/persistence/save_load_data.h"

#include <string_view>

#include "engine/core/settings.h"
#include "engine/store/key_value_store.h"

namespace trombel {
namespace {
// The text's characters, one UTF-8 sequence each; a byte that starts no valid sequence is a character
// of its own (and never in the alphabet).
std::vector<std::string_view> CodePoints(std::string_view text) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
        if (i + length > text.size()) length = 1;
        for (size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) length = 1;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

int Position(std::string_view c) {
    for (int i = 0; i < SaveLoadData::kAlphabetLength; ++i)
        if (SaveLoadData::banKyTu[i] == c) return i;
    return -1;
}

const std::string& Key() {
    if (SaveLoadData::khoaBiMat.empty())
        // No key in the code: without the settings file the copies are made unshifted (and that is logged).
        SaveLoadData::khoaBiMat = engine::Settings::GetString("cipherKey", "");
    return SaveLoadData::khoaBiMat;
}

// Shifts every alphabet character of text by sign times its key shift; drops the others.
std::string Shift(const std::string& text, const std::string& key, int sign) {
    const auto characters = CodePoints(text);
    const auto shifts = SaveLoadData::ViTriPhanTuKhoa(text, key);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < characters.size(); ++i) {
        int pos = Position(characters[i]);
        if (pos < 0) continue;
        int index = (pos + sign * shifts[i]) % SaveLoadData::kAlphabetLength;
        if (index < 0) index += SaveLoadData::kAlphabetLength;
        out += SaveLoadData::banKyTu[index];
    }
    return out;
}
}  // namespace

std::string SaveLoadData::khoaBiMat;

const std::array<std::string, SaveLoadData::kAlphabetLength> SaveLoadData::banKyTu = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    ",", "-", ".", "/", ";",
};

std::vector<int> SaveLoadData::ViTriPhanTuKhoa(const std::string& chuoi, const std::string& khoa) {
    const size_t length = CodePoints(chuoi).size();
    const auto key = CodePoints(khoa);
    std::vector<int> shifts(length, 0);
    // An empty key has nothing to repeat: it leaves every shift at 0 rather than divide by its length.
    if (key.empty()) return shifts;
    size_t slot = 0;
    for (size_t i = 0; i < length; ++i) {
        int pos = Position(key[i % key.size()]);
        if (pos >= 0) shifts[slot++] = pos;
    }
    return shifts;
}

std::string SaveLoadData::MaHoaVigenere(const std::string& banro, const std::string& khoa) {
    return Shift(banro, khoa, +1);
}

std::string SaveLoadData::GiaiMaVigenere(const std::string& banma, const std::string& khoa) {
    return Shift(banma, khoa, -1);
}

void SaveLoadData::SaveData(const std::string& varName, const std::string& data, bool MaHoa) {
    auto& store = engine::KeyValueStore::Default();
    store.SetString(varName, data);
    if (MaHoa) store.SetString(CopyName(varName), MaHoaVigenere(data, Key()));
    // One flush for both entries: they reach the disk together or not at all.
    store.Flush();
}

std::string SaveLoadData::LoadData(const std::string& varName, bool MaHoa) {
    auto& store = engine::KeyValueStore::Default();
    std::string plain = store.GetString(varName, "");
    if (!MaHoa) return plain;
    std::string copy = store.GetString(CopyName(varName), "");
    if (plain.empty() || copy.empty()) return "";
    return GiaiMaVigenere(copy, Key()) == plain ? plain : "";
}

void SaveLoadData::DeleteVar(const std::string& varName) {
    auto& store = engine::KeyValueStore::Default();
    store.DeleteKey(varName);
    store.DeleteKey(CopyName(varName));
    store.Flush();
}

void SaveLoadData::DeleteAllVar(const std::string& /*varName*/) {
    auto& store = engine::KeyValueStore::Default();
    store.DeleteAll();
    store.Flush();
}

}  // namespace trombel
