#pragma once
// The system language from a POSIX locale name, named as the game's country table names languages.
#include <string>
#include <string_view>

namespace engine {

inline constexpr const char* kUnknownLanguage = "Unknown";

// The locale that names messages: the first non-empty of LC_ALL, LC_MESSAGES and LANG, else "".
std::string LocaleFromEnvironment();

// "fr_FR.UTF-8" gives "French", "zh_TW" "Chinese (traditional)"; "C", "POSIX", "" and languages the
// table lacks give kUnknownLanguage.
std::string LanguageFromLocale(std::string_view locale);

}  // namespace engine
