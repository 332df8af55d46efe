/*
 * Lays text out in two passes per paragraph: the first shapes it whole to learn each character's
 * advance and choose the line breaks, the second shapes each line and places its glyphs in visual
 * order. LayoutText drives this, repeating it at smaller sizes for best fit, and only then moves
 * the lines to their anchor in the rectangle. Shaper holds what the passes share: the Han
 * language, the requested font and one reused HarfBuzz buffer. Indices are code points within a
 * paragraph until LayLines adds the paragraph's start.
 */
#include "engine/text/text_layout.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

#include "engine/text/font.h"
#include "engine/text/font_library.h"
#include "engine/text/line_breaks.h"
#include "engine/text/rich_text.h"

namespace engine {
namespace {

// A stretch of characters that can be shaped in one HarfBuzz call. Any change of level, script or
// font starts a new one.
struct Run {
    size_t begin = 0, end = 0;  // within the paragraph
    int level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    const Font* font = nullptr;
};

// The cluster ties a glyph back to its first character. Several glyphs may share one, and a
// ligature has one for all its characters.
struct ShapedGlyph {
    uint32_t glyph;
    uint32_t cluster;  // within the paragraph
    float xAdvance, xOffset, yOffset;
};

// 0x3000 is the ideographic space. These characters may hang past the line's end and are trimmed
// before placing.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Han is shared by Chinese and Japanese: kana anywhere in the text make it Japanese, hangul Korean.
WritingSystem HanSystem(std::u32string_view text) {
    // The first kana or hangul found decides. LayoutText passes the whole text, so a paragraph of
    // Han alone still follows kana in another paragraph.
    for (char32_t c : text) {
        if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return WritingSystem::japanese;
        if ((c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF)) return WritingSystem::korean;
    }
    return WritingSystem::chinese;
}

// Scripts not listed, and text that stayed neutral throughout, go to the latin system; FontFor
// then looks further if that font lacks the glyph.
WritingSystem SystemOf(hb_script_t script, WritingSystem han) {
    switch (script) {
        case HB_SCRIPT_ARABIC: return WritingSystem::arabic;
        case HB_SCRIPT_HIRAGANA:
        case HB_SCRIPT_KATAKANA: return WritingSystem::japanese;
        case HB_SCRIPT_HANGUL: return WritingSystem::korean;
        case HB_SCRIPT_HAN:
        case HB_SCRIPT_BOPOMOFO: return han;
        default: return WritingSystem::latin;
    }
}

// Chooses fonts and shapes runs for one LayoutText call. It owns the HarfBuzz buffer, so it must
// not be copied, or the buffer would be destroyed twice.
class Shaper {
public:
    Shaper(const TextStyle& style, std::u32string_view whole)
        : han_(HanSystem(whole)), library_(FontLibrary::Get()) {
        // With "auto" or an empty name requested_ stays null, and fonts are then picked per
        // character.
        if (style.font != "auto" && !style.font.empty()) requested_ = library_.Find(style.font);
        buffer_ = hb_buffer_create();
    }
    ~Shaper() { hb_buffer_destroy(buffer_); }
    WritingSystem Han() const { return han_; }
    Shaper(const Shaper&) = delete;
    Shaper& operator=(const Shaper&) = delete;

    // The font whose metrics space the lines: the requested one, or that of the first character's system.
    const Font* Primary(std::u32string_view text) {
        // Digits, spaces and punctuation have no script of their own and are skipped, so "12 "
        // before Arabic still takes the Arabic font's metrics.
        if (requested_) return requested_;
        hb_unicode_funcs_t* u = hb_unicode_funcs_get_default();
        for (char32_t c : text) {
            hb_script_t s = hb_unicode_script(u, c);
            if (s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN)
                return library_.ForWritingSystem(SystemOf(s, han_));
        }
        return library_.ForWritingSystem(WritingSystem::latin);
    }

    // Splits a paragraph range into runs of one bidi level, script and font, in logical order.
    std::vector<Run> Itemize(std::u32string_view para, const std::vector<FriBidiLevel>& levels, size_t begin,
                             size_t end) {
        // Scripts are settled before fonts, because the font of a neutral character may depend on
        // the script of its neighbours. The two passes turn common, Arabic, common into common,
        // Arabic, Arabic and then into Arabic throughout. Text with no script at all stays common.
        std::vector<Run> runs;
        hb_unicode_funcs_t* u = hb_unicode_funcs_get_default();
        std::vector<hb_script_t> scripts(end - begin, HB_SCRIPT_COMMON);
        hb_script_t last = HB_SCRIPT_COMMON;
        for (size_t i = begin; i < end; ++i) {
            hb_script_t s = hb_unicode_script(u, para[i]);
            if (s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN) s = last;
            scripts[i - begin] = last = s;
        }
        // Leading neutral characters take the script that follows them.
        for (size_t i = end; i-- > begin;)
            if (scripts[i - begin] == HB_SCRIPT_COMMON) scripts[i - begin] = last;
            else last = scripts[i - begin];
        const Font* previous = nullptr;
        for (size_t i = begin; i < end; ++i) {
            // Passing the previous font lets spaces and punctuation stay in their neighbour's
            // font, which keeps runs from splitting at each of them.
            const Font* font = FontFor(para[i], scripts[i - begin], previous);
            previous = font;
            int level = levels[i];
            if (!runs.empty() && runs.back().level == level && runs.back().script == scripts[i - begin] &&
                runs.back().font == font) {
                runs.back().end = i + 1;
                continue;
            }
            runs.push_back({i, i + 1, level, scripts[i - begin], font});
        }
        return runs;
    }

    // Glyphs of one run in visual order, positions in font units scaled to the size.
    std::vector<ShapedGlyph> Shape(std::u32string_view para, const Run& run, float size) {
        std::vector<ShapedGlyph> out;
        if (!run.font) return out;
        // Clearing also resets direction, script and language, so all three are set again for each
        // run.
        hb_buffer_clear_contents(buffer_);
        // The whole paragraph goes in with the run as a window on it. HarfBuzz then sees the
        // characters on either side, which Arabic joining needs, and cluster values come out as
        // paragraph indices.
        hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(para.data()), static_cast<int>(para.size()),
                            static_cast<unsigned>(run.begin), static_cast<int>(run.end - run.begin));
        // Odd bidi levels read right to left; HarfBuzz then returns the glyphs already in
        // left-to-right visual order.
        hb_buffer_set_direction(buffer_, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, run.script);
        // The language lets a font choose regional forms of Han characters that share a code
        // point.
        hb_buffer_set_language(buffer_, hb_language_from_string(LanguageOf(run.script), -1));
        hb_shape(run.font->Shaper(), buffer_, nullptr, 0);
        unsigned count = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
        // With 1000 units per em and size 20, an advance of 500 becomes 10.
        float scale = size / run.font->UnitsPerEm();
        out.reserve(count);
        for (unsigned g = 0; g < count; ++g)
            out.push_back({info[g].codepoint, info[g].cluster, pos[g].x_advance * scale, pos[g].x_offset * scale,
                           pos[g].y_offset * scale});
        return out;
    }

private:
    // Tries the requested font, then for neutral characters the previous one, then the font of the
    // script's system, and last any font that has the character. The result can be null, in which
    // case Shape gives the run no glyphs.
    const Font* FontFor(char32_t c, hb_script_t script, const Font* previous) {
        if (requested_ && requested_->HasGlyph(c)) return requested_;
        hb_script_t own = hb_unicode_script(hb_unicode_funcs_get_default(), c);
        bool neutral = own == HB_SCRIPT_COMMON || own == HB_SCRIPT_INHERITED;
        if (neutral && previous && previous->HasGlyph(c)) return previous;
        const Font* f = library_.ForWritingSystem(SystemOf(script, han_));
        if (f && f->HasGlyph(c)) return f;
        if (const Font* any = library_.ForCodePoint(c)) return any;
        return f;  // shows the font's missing-glyph box
    }

    const char* LanguageOf(hb_script_t script) const {
        switch (SystemOf(script, han_)) {
            case WritingSystem::arabic: return "ar";
            case WritingSystem::japanese: return "ja";
            case WritingSystem::korean: return "ko";
            case WritingSystem::chinese: return "zh-cn";
            default: return "en";
        }
    }

    WritingSystem han_;
    FontLibrary& library_;
    const Font* requested_ = nullptr;
    hb_buffer_t* buffer_ = nullptr;
};

// Gives each character its embedding level: even reads left to right, odd right to left. Levels
// are found on the whole paragraph before wrapping, since the direction of a neutral character can
// depend on text that ends up on another line.
std::vector<FriBidiLevel> BidiLevels(std::u32string_view para) {
    std::vector<FriBidiLevel> levels(para.size(), 0);
    if (para.empty()) return levels;
    std::vector<FriBidiCharType> types(para.size());
    std::vector<FriBidiBracketType> brackets(para.size());
    auto* chars = reinterpret_cast<const FriBidiChar*>(para.data());
    auto len = static_cast<FriBidiStrIndex>(para.size());
    fribidi_get_bidi_types(chars, len, types.data());
    fribidi_get_bracket_types(chars, len, types.data(), brackets.data());
    // A neutral base direction lets the first strong character decide whether the paragraph runs
    // left to right or right to left.
    FriBidiParType direction = FRIBIDI_PAR_ON;
    // FriBidi returns 0 on failure; the text is then laid out left to right.
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &direction, levels.data()))
        std::fill(levels.begin(), levels.end(), 0);
    return levels;
}

// Rule L2 of the bidi algorithm on whole runs: from the highest level down to the lowest odd one,
// reverse every stretch of runs at that level or above.
void ReorderRuns(std::vector<Run>& runs) {
    if (runs.empty()) return;
    // 127 lies above any real level, so with no odd level the loop below does not run and the
    // order stays logical.
    int highest = 0, lowestOdd = 127;
    for (const Run& r : runs) {
        highest = std::max(highest, r.level);
        if (r.level & 1) lowestOdd = std::min(lowestOdd, r.level);
    }
    // Runs A B C D at levels 0 1 2 1: level 2 reverses C alone, level 1 reverses B C D, giving A D
    // C B. Glyphs inside a run are not touched, as Shape already delivers them in visual order.
    for (int level = highest; level >= lowestOdd; --level) {
        for (size_t i = 0; i < runs.size();) {
            if (runs[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < runs.size() && runs[j].level >= level) ++j;
            std::reverse(runs.begin() + static_cast<long>(i), runs.begin() + static_cast<long>(j));
            i = j;
        }
    }
}

struct LineRange {
    size_t begin, end;
};

// Greedy wrapping on the logical advances at the break opportunities of the Unicode line-breaking rules;
// a word longer than the width breaks where it must.
std::vector<LineRange> BreakLines(std::u32string_view para, const std::vector<float>& advances, float maxWidth,
                                  bool wrap, WritingSystem han) {
    std::vector<LineRange> lines;
    if (!wrap || maxWidth <= 0) {
        lines.push_back({0, para.size()});
        return lines;
    }
    const std::vector<bool> breakBefore = LineBreakOpportunities(para, han);
    size_t start = 0, lastBreak = 0;
    float width = 0;
    for (size_t i = 0; i < para.size(); ++i) {
        // Recorded before the overflow test, so a break right before the character that overflows
        // can be used.
        if (i > start && breakBefore[i]) lastBreak = i;
        // A space never overflows, and a line's first character stays even when it alone is too
        // wide, so each line takes at least one character. With width 30 and advances of 10, "ab
        // cd" fills up at the space and breaks before c.
        bool overflow = width + advances[i] > maxWidth && i > start && !IsSpace(para[i]);
        if (overflow) {
            size_t at = lastBreak;
            if (at <= start) {
                // A word wider than the line breaks where it must, but still not before a mark that must follow.
                at = i;
                while (at > start + 1 && CannotStartLine(para[at])) --at;
            }
            lines.push_back({start, at});
            start = at;
            while (start < i && IsSpace(para[start])) ++start;
            lastBreak = start;
            width = 0;
            // The characters between the break and i move to the new line, so their advances are
            // counted again there.
            for (size_t k = start; k < i; ++k) width += advances[k];
        }
        width += advances[i];
    }
    lines.push_back({start, para.size()});
    return lines;
}

struct Block {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLine> lines;
};

// Lays the paragraphs out on lines whose baselines start at 0 and go down by lineHeight.
Block LayLines(const RichText& rich, const TextStyle& style, float size, Shaper& shaper, float lineHeight) {
    Block block;
    std::u32string_view all(rich.text);
    size_t paraStart = 0;
    // The test is <=, so an empty text still gives one line, and a final newline gives an empty
    // line after it.
    while (paraStart <= all.size()) {
        size_t paraEnd = all.find(U'\n', paraStart);
        if (paraEnd == std::u32string_view::npos) paraEnd = all.size();
        std::u32string_view para = all.substr(paraStart, paraEnd - paraStart);
        std::vector<FriBidiLevel> levels = BidiLevels(para);

        // Advances are summed per cluster. A ligature puts its whole width on its first character
        // and leaves 0 on the others.
        std::vector<float> advances(para.size(), 0);
        for (const Run& run : shaper.Itemize(para, levels, 0, para.size()))
            for (const ShapedGlyph& g : shaper.Shape(para, run, size))
                if (g.cluster < advances.size()) advances[g.cluster] += g.xAdvance;

        for (LineRange range : BreakLines(para, advances, style.width, style.wrap, shaper.Han())) {
            TextLine line;
            line.firstGlyph = block.glyphs.size();
            line.firstChar = paraStart + range.begin;
            line.endChar = paraStart + range.end;
            line.baseline = -lineHeight * static_cast<float>(block.lines.size());
            // Trailing spaces stay in the line's character range but get no glyphs, so they don't
            // shift centred or right-aligned text.
            size_t visibleEnd = range.end;
            while (visibleEnd > range.begin && IsSpace(para[visibleEnd - 1])) --visibleEnd;
            // The line is itemized and shaped anew because runs may be cut by the break.
            // Reordering must come after breaking, as it applies within a line.
            std::vector<Run> runs = shaper.Itemize(para, levels, range.begin, visibleEnd);
            ReorderRuns(runs);
            float x = 0;
            for (const Run& run : runs) {
                for (const ShapedGlyph& g : shaper.Shape(para, run, size)) {
                    LaidGlyph laid;
                    laid.font = run.font;
                    laid.glyph = g.glyph;
                    laid.position = {x + g.xOffset, line.baseline + g.yOffset};
                    laid.advance = g.xAdvance;
                    laid.cluster = static_cast<uint32_t>(paraStart + g.cluster);
                    // Safe to index because the clusters now count from the start of the whole
                    // text, and colors has one entry per code point.
                    laid.color = rich.colors[laid.cluster];
                    laid.line = static_cast<int>(block.lines.size());
                    block.glyphs.push_back(laid);
                    x += g.xAdvance;
                }
            }
            line.width = x;
            line.glyphCount = block.glyphs.size() - line.firstGlyph;
            block.lines.push_back(line);
        }
        paraStart = paraEnd + 1;
    }
    return block;
}

// Both factors rely on TextAnchor being listed row by row, three to a row. lowerCenter is 7: 7 % 3
// = 1 gives 0.5 across, 7 / 3 = 2 gives 1 down.
float HorizontalFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float VerticalFactor(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

}  // namespace

TextLayout LayoutText(std::string_view utf8, const TextStyle& style) {
    TextLayout layout;
    RichText rich = ParseRichText(utf8, style.richText);
    Shaper shaper(style, rich.text);
    const Font* primary = shaper.Primary(rich.text);
    // With no font at all the result is empty: no text, no lines, size 0.
    if (!primary) return layout;
    const float em = primary->UnitsPerEm();
    float size = std::max(1.0f, style.fontSize);
    Block block;
    float ascent = 0, lineHeight = 0, height = 0, width = 0;
    for (;;) {
        ascent = primary->Ascender() / em * size;
        float descent = primary->Descender() / em * size;
        lineHeight = (ascent + descent) * style.lineSpacing;
        block = LayLines(rich, style, size, shaper, lineHeight);
        // Line spacing applies only between lines. Ascent 12, descent 4 and spacing 1.5 give a
        // line height of 24, and three lines are 16 + 2 * 24 = 64 high. LayLines returns at least
        // one line, so the subtraction cannot wrap around.
        height = ascent + descent + lineHeight * static_cast<float>(block.lines.size() - 1);
        width = 0;
        for (const TextLine& l : block.lines) width = std::max(width, l.width);
        // The half unit of slack keeps rounding from forcing a smaller size.
        bool fits = height <= style.height + 0.5f && width <= style.width + 0.5f;
        if (!style.bestFit || fits || size <= style.minSize) break;
        // Each step lays the text out again, since a smaller size can change the line breaks. The
        // clamp lands exactly on minSize, where the loop ends whether or not the text fits.
        size = std::max(style.minSize, size - 1);
    }

    // A block 64 high centred in a height of 100 starts 18 down; with ascent 12 its first baseline
    // is at -30. Text higher than the rectangle makes this negative, so it sticks out at the top
    // unless it is anchored there.
    const float top = (style.height - height) * VerticalFactor(style.alignment);
    for (TextLine& line : block.lines) {
        float dx = (style.width - line.width) * HorizontalFactor(style.alignment);
        float dy = -(top + ascent);
        line.baseline += dy;
        for (size_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            block.glyphs[g].position.x += dx;
            block.glyphs[g].position.y += dy;
        }
    }
    layout.text = std::move(rich.text);
    layout.glyphs = std::move(block.glyphs);
    layout.lines = std::move(block.lines);
    layout.fontSize = size;
    layout.extent = {width, height};
    return layout;
}

}  // namespace engine
