/*
 * Turns a folder of JSON language files into HTML pages. Load reads the files once and keeps a
 * title and body for each, keyed by file name; Render then works from memory alone. LanguageOf
 * picks the language code out of a request target, and its empty result leads Render to the
 * English text, which Load insists on.
 */
#include "scored/privacy_page.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <fstream>
#include <sstream>

namespace scored {
namespace {

// The game's short codes are not all language tags.
std::string_view LanguageTag(std::string_view code) {
    static const std::map<std::string_view, std::string_view> kTags = {
        {"sa", "ar"}, {"jp", "ja"}, {"kr", "ko"}, {"cn", "zh"}, {"vn", "vi"}};
    auto it = kTags.find(code);
    return it == kTags.end() ? code : it->second;
}

// Works in one pass over the input, so the '&' of an entity just written is not escaped again.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

}  // namespace

std::optional<PrivacyPage> PrivacyPage::Load(const std::filesystem::path& folder, std::string& error) {
    PrivacyPage page;
    std::error_code failed;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failed)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // With exceptions off, broken JSON comes back as a discarded value, which is not an
        // object, so the next check skips that file and the others still load.
        nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
        if (!file.is_object() || !file.contains("menuPrivacyText") || !file["menuPrivacyText"].is_string()) continue;
        Text text;
        text.body = file["menuPrivacyText"].get<std::string>();
        if (file.contains("menuPrivacyPolicy") && file["menuPrivacyPolicy"].is_string())
            text.title = file["menuPrivacyPolicy"].get<std::string>();
        page.texts_[entry.path().stem().string()] = std::move(text);
    }
    if (failed) {
        error = folder.string() + ": " + failed.message();
        return std::nullopt;
    }
    // Render falls back to "en" and uses the entry without checking that it exists.
    if (!page.texts_.count("en")) {
        error = folder.string() + ": no en.json with a privacy text";
        return std::nullopt;
    }
    return page;
}

std::string PrivacyPage::Render(std::string_view code) const {
    auto it = texts_.find(code);
    if (it == texts_.end()) {
        code = "en";
        it = texts_.find(code);
    }
    const Text& text = it->second;
    std::ostringstream out;
    out << "<!DOCTYPE html>\n<html lang=\"" << LanguageTag(code) << "\" dir=\"" << (code == "sa" ? "rtl" : "ltr")
        << "\">\n<head><meta charset=\"utf-8\"><meta name=\"viewport\" content=\"width=device-width\">"
        << "<title>" << Escaped(text.title) << "</title></head>\n<body style=\"max-width:40em;margin:2em auto;"
        << "padding:0 1em;font-family:sans-serif;line-height:1.5\">\n<h1>" << Escaped(text.title) << "</h1>\n";
    std::string_view body = text.body;
    // Blank lines split paragraphs: "A\n\nB" has size 4, so A runs from 0 to 1, then from is 3 and
    // B runs to 4, then from is 6 and the loop ends. Further blank lines can make end equal to
    // from, which prints nothing.
    for (size_t from = 0; from <= body.size();) {
        size_t end = body.find("\n\n", from);
        if (end == std::string_view::npos) end = body.size();
        if (end > from) out << "<p>" << Escaped(body.substr(from, end - from)) << "</p>\n";
        from = end + 2;
    }
    out << "</body>\n</html>\n";
    return out.str();
}

std::string PrivacyPage::LanguageOf(std::string_view target) {
    size_t query = target.find('?');
    if (query == std::string_view::npos) return "";
    std::string_view rest = target.substr(query + 1);
    while (!rest.empty()) {
        size_t end = rest.find('&');
        std::string_view pair = rest.substr(0, end);
        // The first "lang=" decides: if its value is malformed the result is empty, even when a
        // later one would fit.
        if (pair.substr(0, 5) == "lang=") {
            std::string_view code = pair.substr(5);
            // Only the short codes of the language files, never a path.
            bool plain = code.size() == 2 && std::islower(static_cast<unsigned char>(code[0])) &&
                         std::islower(static_cast<unsigned char>(code[1]));
            return plain ? std::string(code) : "";
        }
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    return "";
}

}  // namespace scored
