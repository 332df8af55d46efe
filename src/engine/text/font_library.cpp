/*
 * Turns a family name, a writing system or a single character into an opened font. Find and
 * ForCodePoint each look in their own cache first, then ask fontconfig for a file and face index,
 * and Open shares one Font between requests that lead to the same pair. The caches hold plain
 * pointers, while fonts_ owns the objects until the library is destroyed. Failures are cached too,
 * as null.
 */
#include "engine/text/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/core/log.h"
#include "engine/text/glyph_atlas.h"

namespace engine {
namespace {

// The matched file and face index of a pattern, after fontconfig's usual substitutions.
bool MatchPattern(FcPattern* pattern, std::string& path, int& index) {
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (!match) return false;
    FcChar8* file = nullptr;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (ok) {
        // The string belongs to the match pattern, so it is copied before that pattern is
        // destroyed below.
        path = reinterpret_cast<const char*>(file);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
    }
    FcPatternDestroy(match);
    return ok;
}

}  // namespace

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    FcInit();
    FT_Library ft = nullptr;
    // Without FreeType the handle stays null, and both lookups then skip matching and return null.
    if (FT_Init_FreeType(&ft) != 0) log::Error("FreeType could not start; texts will be empty");
    freetype_ = ft;
    atlas_ = std::make_unique<GlyphAtlas>();
}

FontLibrary::~FontLibrary() {
    atlas_.reset();
    // Each Font releases its FreeType face when destroyed, so the fonts must go before the
    // FreeType library. Members are destroyed only after this body ends, which would be too late.
    fonts_.clear();
    if (freetype_) FT_Done_FreeType(static_cast<FT_Library>(freetype_));
}

const char* FontLibrary::FamilyOf(WritingSystem system) {
    switch (system) {
        case WritingSystem::arabic: return "Noto Sans Arabic UI";
        case WritingSystem::japanese: return "Noto Sans CJK JP";
        case WritingSystem::korean: return "Noto Sans CJK KR";
        case WritingSystem::chinese: return "Noto Sans CJK SC";
        default: return "Noto Sans";
    }
}

Font* FontLibrary::Open(const std::string& path, int index) {
    auto key = std::make_pair(path, index);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    auto font = std::make_unique<Font>(freetype_, path, index);
    if (!font->Valid()) {
        log::Warning(Cat("cannot open font ", path));
        font.reset();
    }
    Font* f = font.get();
    // A failed open is stored as null, so the same file is neither tried nor warned about again.
    fonts_[key] = std::move(font);
    return f;
}

Font* FontLibrary::Find(std::string_view family) {
    std::string key(family);
    if (auto it = byFamily_.find(key); it != byFamily_.end()) return it->second;
    Font* font = nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(key.c_str()));
    std::string path;
    int index = 0;
    if (freetype_ && MatchPattern(pattern, path, index)) font = Open(path, index);
    FcPatternDestroy(pattern);
    // Fontconfig answers with a substitute when the family is missing, so comparing names is how
    // that is noticed. The result is cached under the requested name, which keeps the warning to
    // one per name.
    if (font && font->Family() != key) log::Warning(Cat("font \"", key, "\" is not installed; using ", font->Family()));
    byFamily_[key] = font;
    return font;
}

Font* FontLibrary::ForWritingSystem(WritingSystem system) { return Find(FamilyOf(system)); }

Font* FontLibrary::ForCodePoint(char32_t cp) {
    if (auto it = byCodePoint_.find(cp); it != byCodePoint_.end()) return it->second;
    Font* font = nullptr;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* charset = FcCharSetCreate();
    FcCharSetAddChar(charset, cp);
    FcPatternAddCharSet(pattern, FC_CHARSET, charset);
    std::string path;
    int index = 0;
    if (freetype_ && MatchPattern(pattern, path, index)) font = Open(path, index);
    FcCharSetDestroy(charset);
    FcPatternDestroy(pattern);
    // Fontconfig returns its closest match even when that font lacks the character, so the glyph
    // itself is checked. Storing the null spares another search for the same character.
    if (font && !font->HasGlyph(cp)) font = nullptr;
    byCodePoint_[cp] = font;
    return font;
}

}  // namespace engine
