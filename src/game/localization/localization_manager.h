#pragma once
// The publisher's two-language builds (Chinese and English): texts by key from one resource, each line
// "key=Chinese=English", and the language stored under "lang".
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace trombel {

class LocalizationManager {
public:
    static constexpr const char* kLangKey = "lang";
    static constexpr const char* kResource = "My/lang.txt";

    std::string language = "zh";
    std::map<std::string, std::string, std::less<>> dic1;  // Chinese
    std::map<std::string, std::string, std::less<>> dic2;  // English

    // Made and read on first use; a store without "lang" gets the channel's language first.
    static LocalizationManager& GetInstance();

    void setLang(const std::string& lan);
    // The text of the key in the current language; nothing when the resource lacks the key.
    std::optional<std::string> GetValue(std::string_view key) const;
    // Reads "key=Chinese=English" lines; a line without all three fields is logged and left out.
    void Load(std::string_view text);
};

}  // namespace trombel
