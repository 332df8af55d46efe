/*
 * Opens one face through two libraries, FreeType for bitmaps and line metrics and HarfBuzz for
 * shaping. When FreeType cannot open the file the constructor returns early with both handles
 * null, which Valid() reports.
 */
#include "engine/text/font.h"

#include <algorithm>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

namespace engine {

Font::Font(void* freetypeLibrary, std::string path, int faceIndex) : path_(std::move(path)), index_(faceIndex) {
    FT_Face face = nullptr;
    if (FT_New_Face(static_cast<FT_Library>(freetypeLibrary), path_.c_str(), faceIndex, &face) != 0) return;
    face_ = face;
    family_ = face->family_name ? face->family_name : "";
    unitsPerEm_ = face->units_per_EM > 0 ? static_cast<float>(face->units_per_EM) : 1000.0f;
    ascender_ = static_cast<float>(face->ascender);
    descender_ = static_cast<float>(-face->descender);
    // FreeType's height runs from baseline to baseline and its descender is negative: 1200 - 800 +
    // (-200) leaves a gap of 200. A negative result becomes 0.
    lineGap_ = std::max(0.0f, static_cast<float>(face->height - face->ascender + face->descender));

    // A face of its own for HarfBuzz, so shaping stays in font units whatever size FreeType is set to.
    hb_blob_t* blob = hb_blob_create_from_file(path_.c_str());
    hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(faceIndex));
    // The HarfBuzz face keeps its own reference to the blob, so only this one is dropped here.
    hb_blob_destroy(blob);
    hb_ = hb_font_create(hbFace);
    hb_face_destroy(hbFace);
    hb_ot_font_set_funcs(hb_);
    hb_font_set_scale(hb_, static_cast<int>(unitsPerEm_), static_cast<int>(unitsPerEm_));
}

Font::~Font() {
    if (hb_) hb_font_destroy(hb_);
    if (face_) FT_Done_Face(face_);
}

bool Font::HasGlyph(char32_t cp) const { return face_ && FT_Get_Char_Index(face_, cp) != 0; }

}  // namespace engine
