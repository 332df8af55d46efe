/*
 * Turns the process's locale setting into an English language name. LocaleFromEnvironment picks
 * the raw locale text; LanguageFromLocale cuts it into language and territory, lower-cases both
 * and looks the language up in a fixed table. Chinese is settled before the table, since there the
 * territory decides the name.
 */
#include "engine/device/locale_language.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

namespace engine {
namespace {
struct Name {
    std::string_view code;
    const char* language;
};

// ISO 639 codes, with the older ones some systems still use (iw, in) and the languages the table
// groups together (Serbian, Croatian and Bosnian as Serbo-Croatian; both Norwegian writings).
constexpr Name kNames[] = {
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},         {"be", "Belarusian"},
    {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"cs", "Czech"},          {"da", "Danish"},
    {"nl", "Dutch"},     {"en", "English"},    {"et", "Estonian"},       {"fo", "Faroese"},
    {"fi", "Finnish"},   {"fr", "French"},     {"de", "German"},         {"el", "Greek"},
    {"he", "Hebrew"},    {"iw", "Hebrew"},     {"hu", "Hungarian"},      {"is", "Icelandic"},
    {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},    {"lv", "Latvian"},    {"lt", "Lithuanian"},     {"no", "Norwegian"},
    {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"pl", "Polish"},         {"pt", "Portuguese"},
    {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "Serbo-Croatian"}, {"sr", "Serbo-Croatian"},
    {"hr", "Serbo-Croatian"}, {"bs", "Serbo-Croatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},
    {"es", "Spanish"},   {"sv", "Swedish"},    {"th", "Thai"},           {"tr", "Turkish"},
    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

std::string Lower(std::string_view text) {
    std::string out(text);
    // Through unsigned char, because tolower on a negative char is undefined.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Expects the territory in lower case; an empty or unlisted one gives the bare name.
std::string Chinese(std::string_view territory) {
    if (territory == "tw" || territory == "hk" || territory == "mo") return "Chinese (traditional)";
    if (territory == "cn" || territory == "sg") return "Chinese (simplified)";
    return "Chinese";
}
}  // namespace

std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

std::string LanguageFromLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    // "pt_BR.UTF-8" is "pt_BR" by now: split is 2, the language "pt", the territory "br". "C" has
    // no split, so all of it is the language, which the table lacks.
    size_t split = locale.find_first_of("_-");
    std::string language = Lower(locale.substr(0, split));
    // Without a separator split + 1 would wrap to 0 and take the language for the territory.
    std::string territory = split == std::string_view::npos ? "" : Lower(locale.substr(split + 1));
    if (language == "zh") return Chinese(territory);
    for (const auto& n : kNames)
        if (n.code == language) return n.language;
    return kUnknownLanguage;
}

}  // namespace engine
