#pragma once
// Profile values in the key-value store. A protected value is kept twice: as it is under its key, and
// enciphered with this device's key under the key followed by "mh". It reads back only while both agree,
// so a value edited by hand, or a store carried to another device, reads as empty and the caller takes
// its default. The cipher is Vigenère's over the 67 characters of banKyTu.
#include <array>
#include <string>
#include <vector>

#include "engine/store/key_value_store.h"

namespace trombel {

class SaveLoadData {
public:
    static constexpr int kAlphabetLength = 67;

    // The cipher key. The profile load sets it from the device identifier before any protected value is
    // read or written; until then, an empty key takes the built-in key of the settings ("cipherKey") at
    // its first use.
    static std::string khoaBiMat;
    // The alphabet. Its order is part of the stored format: reordering it makes every store unreadable.
    static const std::array<std::string, kAlphabetLength> banKyTu;

    // The shift of each character of chuoi (counted in code points): the alphabet index of the key
    // character under it, the key repeated to the text's length. Key characters outside the alphabet are
    // skipped (later shifts move forward, the last slots stay 0); an empty key shifts nothing.
    static std::vector<int> ViTriPhanTuKhoa(const std::string& chuoi, const std::string& khoa);
    // Characters outside the alphabet are dropped, so such a text never deciphers back to itself.
    static std::string MaHoaVigenere(const std::string& banro, const std::string& khoa);
    static std::string GiaiMaVigenere(const std::string& banma, const std::string& khoa);

    // Stores data under varName (and, with MaHoa, its enciphered copy), then flushes the store.
    static void SaveData(const std::string& varName, const std::string& data, bool MaHoa);
    // The stored text, or empty when absent; with MaHoa, also empty unless the copy deciphers to it.
    static std::string LoadData(const std::string& varName, bool MaHoa);
    // Removes the value and its copy, then flushes.
    static void DeleteVar(const std::string& varName);
    // Removes every entry of the store, then flushes; the argument is not used.
    static void DeleteAllVar(const std::string& varName);

    // The saves made while the result lives reach the disk in one commit: a crash keeps all or none.
    static engine::KeyValueStore::Batch SaveTogether() {
        return engine::KeyValueStore::Batch(engine::KeyValueStore::Default());
    }

    // Where the copy of varName is kept.
    static std::string CopyName(const std::string& varName) { return varName + "mh"; }
};

}  // namespace trombel
