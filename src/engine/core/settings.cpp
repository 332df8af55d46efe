/*
 * Looks up a text setting in three places: an environment variable named after the key, then the
 * JSON file, then the caller's fallback. Problems with the file are logged and end in the
 * fallback, not in an exception.
 */
#include "engine/core/settings.h"

#include <cctype>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace engine {

// "assetPath" becomes TROMBEL_ASSET_PATH. The prefix already ends in an underscore, so "AssetPath"
// gives the same name, while each capital in a run is split off: "dataURL" ends in DATA_U_R_L.
std::string Settings::EnvironmentName(std::string_view key) {
    std::string name = "TROMBEL_";
    for (char c : key) {
        if (std::isupper(static_cast<unsigned char>(c)) && name.back() != '_') name += '_';
        name += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return name;
}

// The file is read on each call: settings are asked for a handful of times, and never per frame.
std::string Settings::GetString(std::string_view key, std::string_view fallback, std::string_view file) {
    // A variable set to empty text still counts as set.
    if (const char* value = std::getenv(EnvironmentName(key).c_str())) return value;

    auto text = Assets::ReadText(file);
    if (!text) {
        log::Warning(Cat("settings: no ", file, "; ", key, " takes its built-in value"));
        return std::string(fallback);
    }
    // With exceptions turned off, malformed text gives a discarded value, which is tested next.
    auto data = nlohmann::json::parse(*text, nullptr, false);
    if (data.is_discarded() || !data.is_object()) {
        log::Error(Cat("settings: ", file, " is not a JSON object; ", key, " takes its built-in value"));
        return std::string(fallback);
    }
    auto found = data.find(std::string(key));
    if (found == data.end() || !found->is_string()) {
        log::Warning(Cat("settings: ", file, " has no text \"", key, "\"; it takes its built-in value"));
        return std::string(fallback);
    }
    return found->get<std::string>();
}

}  // namespace engine
