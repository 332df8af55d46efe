#pragma once
// The installed fonts, found through fontconfig and opened once each. Also owns the glyph atlas they share.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/font.h"

namespace engine {

class GlyphAtlas;

// The writing systems the game's languages use; each has its own font family.
enum class WritingSystem { latin, arabic, japanese, korean, chinese };

class FontLibrary {
public:
    // The process-wide library (fonts and atlas live as long as the program).
    static FontLibrary& Get();
    ~FontLibrary();

    // By family name ("Noto Sans Arabic"); fontconfig's closest match when that family is missing,
    // nullptr only when no font at all is installed.
    Font* Find(std::string_view family);
    Font* ForWritingSystem(WritingSystem system);
    // A font that has the glyph for cp (fontconfig's choice by character set); nullptr when none has it.
    Font* ForCodePoint(char32_t cp);
    static const char* FamilyOf(WritingSystem system);

    GlyphAtlas& Atlas() { return *atlas_; }
    void* FreeType() const { return freetype_; }

private:
    FontLibrary();
    Font* Open(const std::string& path, int index);

    void* freetype_ = nullptr;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
    std::unordered_map<std::string, Font*> byFamily_;
    std::unordered_map<char32_t, Font*> byCodePoint_;
};

}  // namespace engine
