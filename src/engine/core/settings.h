#pragma once
// Values the game leaves to whoever ships it (service addresses, keys), read from the content file
// "settings.json". Keys are camelCase; the environment variable TROMBEL_ followed by the key in upper
// snake case (cipherKey -> TROMBEL_CIPHER_KEY) overrides the file, even when set to the empty text.
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    static constexpr const char* kFile = "settings.json";

    // The setting's text; the fallback (with a log line) when neither the environment nor the file has it.
    static std::string GetString(std::string_view key, std::string_view fallback, std::string_view file = kFile);
    // "scoreServiceHost" -> "TROMBEL_SCORE_SERVICE_HOST".
    static std::string EnvironmentName(std::string_view key);
};

}  // namespace engine
