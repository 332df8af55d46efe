#pragma once
// One face of a font file, opened for shaping (HarfBuzz, in font units) and for rasterising (FreeType).
#include <cstdint>
#include <string>

struct FT_FaceRec_;
struct hb_font_t;

namespace engine {

class Font {
public:
    // nullptr-like (Valid() false) when the file cannot be opened.
    Font(void* freetypeLibrary, std::string path, int faceIndex);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    bool Valid() const { return face_ && hb_; }
    const std::string& Family() const { return family_; }
    const std::string& Path() const { return path_; }
    int FaceIndex() const { return index_; }
    bool HasGlyph(char32_t cp) const;

    // Shaping works in font units; multiply by size / UnitsPerEm() for pixels at that size.
    float UnitsPerEm() const { return unitsPerEm_; }
    // Distances above and below the baseline (both positive) and the gap between lines, in font units.
    float Ascender() const { return ascender_; }
    float Descender() const { return descender_; }
    float LineGap() const { return lineGap_; }

    hb_font_t* Shaper() const { return hb_; }
    FT_FaceRec_* Face() const { return face_; }

private:
    std::string path_;
    int index_ = 0;
    std::string family_;
    FT_FaceRec_* face_ = nullptr;
    hb_font_t* hb_ = nullptr;
    float unitsPerEm_ = 1000;
    float ascender_ = 0, descender_ = 0, lineGap_ = 0;
};

}  // namespace engine
