#pragma once
// UTF-8 to code points and back. Malformed bytes decode as U+FFFD so that bad text still shows.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view text);
// Length in code points.
size_t Utf8Length(std::string_view text);
// The text without its last code point.
std::string DropLastCodePoint(std::string_view text);
// Upper case for the Latin, Greek and Cyrillic letters names are written in (Vietnamese included);
// other scripts have no case and pass through.
std::string ToUpperUtf8(std::string_view text);

}  // namespace engine
