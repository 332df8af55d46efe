/*
 * Turns the device's language name into a country code through a fixed table and saves it in the
 * store. Awake() drives it: it reads the saved code, stops if that is usable, and otherwise looks
 * the language up with ToCountryCode() and writes the result under the same key.
 */
#include "game/online/get_country_player.h"

#include "engine/device/device.h"
#include "game/persistence/save_load_data.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(GetCountryPlayer)

const std::map<std::string, std::string> GetCountryPlayer::COUTRY_CODES = {
    {"Afrikaans", "ZA"},
    {"Arabic", "SA"},
    {"Basque", "US"},
    {"Belarusian", "BY"},
    {"Bulgarian", "BJ"},
    {"Catalan", "ES"},
    {"Chinese", "CN"},
    {"Chinese (simplified)", "CN"},
    {"Chinese (traditional)", "CN"},
    {"Czech", "HK"},
    {"Danish", "DK"},
    {"Dutch", "BE"},
    {"English", "US"},
    {"Estonian", "EE"},
    {"Faroese", "FU"},
    {"Finnish", "FI"},
    {"French", "FR"},
    {"German", "DE"},
    {"Greek", "JR"},
    {"Hebrew", "IL"},
    {"Hungarian", "HU"},
    {"Icelandic", "IS"},
    {"Indonesian", "ID"},
    {"Italian", "IT"},
    {"Japanese", "JP"},
    {"Korean", "KR"},
    {"Latvian", "LV"},
    {"Lithuanian", "LT"},
    {"Norwegian", "NO"},
    {"Polish", "PL"},
    {"Portuguese", "PT"},
    {"Romanian", "RO"},
    {"Russian", "RU"},
    {"Serbo-Croatian", "SP"},
    {"Slovak", "SK"},
    {"Slovenian", "SI"},
    {"Spanish", "ES"},
    {"Swedish", "SE"},
    {"Thai", "TH"},
    {"Turkish", "TR"},
    {"Ukrainian", "UA"},
    {"Vietnamese", "VN"},
    {"Unknown", kUnknownCode},
};

std::string GetCountryPlayer::ToCountryCode(const std::string& language) {
    // The name must match a key exactly, capitals included: "German" gives "DE", but "german"
    // gives "Null".
    auto found = COUTRY_CODES.find(language);
    return found == COUTRY_CODES.end() ? kUnknownCode : found->second;
}

void GetCountryPlayer::Awake() {
    std::string saved = SaveLoadData::LoadData(nameVarCodeCountry, true);
    if (!saved.empty() && saved != kUnknownCode) return;
    // This may write "Null" itself, which the check above treats as nothing saved. The last
    // argument has to agree with the one in the load, so that the code is read back the way it was
    // written.
    SaveLoadData::SaveData(nameVarCodeCountry, ToCountryCode(engine::Device::Current().SystemLanguage()), true);
}

}  // namespace trombel
