#pragma once
// The privacy text the game ships, served as a page: what the game sends here and why. The texts are the
// game's own language files (a folder of en.json, de.json, ...; the members "menuPrivacyPolicy" and
// "menuPrivacyText"), so the page and the game never say different things.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace scored {

class PrivacyPage {
public:
    // The texts of every language file in the folder; nullopt with the reason in `error` when there is no
    // readable file with an English text.
    static std::optional<PrivacyPage> Load(const std::filesystem::path& folder, std::string& error);

    // An HTML page in the language of the file named code ("de" for de.json); English for an unknown code.
    std::string Render(std::string_view code) const;
    size_t LanguageCount() const { return texts_.size(); }
    // The value of "lang" in a request target's query, or empty.
    static std::string LanguageOf(std::string_view target);

private:
    struct Text {
        std::string title, body;
    };
    std::map<std::string, Text, std::less<>> texts_;
};

}  // namespace scored
