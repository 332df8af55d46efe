/*
 * Lays out short texts in many scripts and checks the lines, glyphs and extents that come back.
 * LayoutText strips the colour tags, picks fonts, shapes, breaks lines and aligns; each glyph then
 * points back into the stripped text through its cluster, which is how the tests tie glyphs to
 * characters. Positions start at the rectangle's top left corner, with x growing to the right and
 * y falling below zero going down.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/text/font.h"
#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace {

using engine::Color;
using engine::LayoutText;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextStyle;

TextStyle Box(float width, float height, float size = 40) {
    TextStyle s;
    s.fontSize = size;
    s.width = width;
    s.height = height;
    return s;
}

// Cuts one line out of the stripped text. firstChar and endChar count code points, not bytes, and
// endChar lies one past the last character.
std::u32string LineText(const TextLayout& layout, int line) {
    const auto& l = layout.lines[line];
    return layout.text.substr(l.firstChar, l.endChar - l.firstChar);
}

TEST(TextLayoutTest, ColourTagAndLineBreakGiveTwoLinesWithTheLastWordLime) {
    TextLayout layout = LayoutText("Double tap to\nuse <color=lime>HOVERBOARD</color>", Box(1000, 300));

    ASSERT_EQ(layout.LineCount(), 2);
    EXPECT_EQ(layout.text, U"Double tap to\nuse HOVERBOARD");
    EXPECT_EQ(LineText(layout, 1), U"use HOVERBOARD");
    // Lower lines have smaller baselines, and at font size 40 the step down must be more than 30.
    EXPECT_LT(layout.lines[1].baseline, layout.lines[0].baseline - 30);
    const size_t wordStart = layout.text.find(U"HOVERBOARD");
    int lime = 0;
    for (const auto& g : layout.glyphs) {
        // Glyph 0 is what a font gives for a character it does not have.
        EXPECT_NE(g.glyph, 0u) << "missing glyph at " << g.cluster;
        if (g.cluster >= wordStart) {
            ASSERT_TRUE(g.color.has_value());
            EXPECT_EQ(*g.color, Color(0, 1, 0, 1));
            EXPECT_EQ(g.line, 1);
            ++lime;
        } else {
            EXPECT_FALSE(g.color.has_value()) << "glyph at " << g.cluster << " took the tag's colour";
        }
    }
    // One glyph for each of the ten letters, so none was dropped or merged with its neighbour.
    EXPECT_EQ(lime, 10);
}

TEST(TextLayoutTest, ArabicJoinsAndReadsRightToLeft) {
    // "marhaba": five letters that join to each other.
    const std::string word = "مرحبا";
    TextLayout joined = LayoutText(word, Box(1000, 200));
    ASSERT_EQ(joined.LineCount(), 1);
    ASSERT_EQ(joined.glyphs.size(), 5u);
    EXPECT_EQ(joined.glyphs[0].font->Family(), "Noto Sans Arabic UI");

    // Visual order left to right is the logical order reversed.
    for (size_t i = 1; i < joined.glyphs.size(); ++i) {
        EXPECT_GT(joined.glyphs[i].position.x, joined.glyphs[i - 1].position.x);
        EXPECT_LT(joined.glyphs[i].cluster, joined.glyphs[i - 1].cluster);
    }
    // Letters shaped alone take their isolated forms; in the word the joining ones differ.
    std::u32string letters = engine::DecodeUtf8(word);
    int differing = 0;
    for (const auto& g : joined.glyphs) {
        // The cluster finds the letter this glyph came from, even though the glyphs run in visual
        // order and the letters in logical order.
        TextLayout alone = LayoutText(engine::EncodeUtf8(letters.substr(g.cluster, 1)), Box(1000, 200));
        ASSERT_EQ(alone.glyphs.size(), 1u);
        if (alone.glyphs[0].glyph != g.glyph) ++differing;
    }
    // One of the five letters may keep the same glyph in both forms without failing the test.
    EXPECT_GE(differing, 4);

    // In a sentence the first word is the rightmost, and a colon after it sits to its left.
    TextLayout sentence = LayoutText("عربى: انقر للعب", Box(1000, 200));
    float firstWordLeft = 1e9f, restRight = -1e9f;
    for (const auto& g : sentence.glyphs) {
        // The first word has four letters, clusters 0 to 3. The colon is cluster 4 and so counts
        // among the rest.
        if (g.cluster < 4) firstWordLeft = std::min(firstWordLeft, g.position.x);
        else restRight = std::max(restRight, g.position.x);
    }
    EXPECT_GT(firstWordLeft, restRight);
}

TEST(TextLayoutTest, EachLanguageFindsItsFontAndHasNoMissingGlyphs) {
    struct Case {
        const char* text;
        const char* family;
    };
    // No language is passed to the layout, so the font has to follow from the characters alone.
    // Han characters mixed with kana must give the Japanese family, while the line of Han
    // characters without kana must give the Chinese one.
    const Case cases[] = {
        {"Tap to play", "Noto Sans"},
        {"Нажмите, чтобы играть", "Noto Sans"},
        {"Tiếng Việt: Chạm để chơi", "Noto Sans"},
        {"タップしてプレイ、日本語", "Noto Sans CJK JP"},
        {"탭하여 플레이", "Noto Sans CJK KR"},
        {"点击开始游戏", "Noto Sans CJK SC"},
        {"انقر للعب", "Noto Sans Arabic UI"},
    };
    for (const Case& c : cases) {
        TextLayout layout = LayoutText(c.text, Box(2000, 200));
        ASSERT_FALSE(layout.glyphs.empty()) << c.text;
        for (const auto& g : layout.glyphs) {
            EXPECT_NE(g.glyph, 0u) << c.text << " at " << g.cluster;
            // A space still needs a real glyph, but it may come from another family than the
            // letters around it.
            if (layout.text[g.cluster] == U' ') continue;
            EXPECT_EQ(g.font->Family(), c.family) << c.text;
        }
    }
}

TEST(TextLayoutTest, JapaneseGlyphsAdvanceLeftToRightInLogicalOrder) {
    TextLayout layout = LayoutText("日本語のテキスト", Box(2000, 200, 50));
    ASSERT_EQ(layout.glyphs.size(), 8u);
    for (size_t i = 1; i < layout.glyphs.size(); ++i) {
        EXPECT_EQ(layout.glyphs[i].cluster, i);
        // These characters are as wide as the font size, so neighbours lie about 50 apart.
        EXPECT_NEAR(layout.glyphs[i].position.x - layout.glyphs[i - 1].position.x, 50, 5);
    }
}

TEST(TextLayoutTest, WrapsAtSpacesWithinTheWidthAndCjkBetweenCharacters) {
    TextLayout english = LayoutText("Send out invitations to your friends and get more coins", Box(400, 1000));
    ASSERT_GT(english.LineCount(), 2);
    for (int i = 0; i < english.LineCount(); ++i) {
        EXPECT_LE(english.lines[i].width, 400.5f) << i;
        if (i == 0) continue;
        // The space at a break stays with the line above, so it is found just before the new
        // line's first character.
        EXPECT_EQ(english.text[english.lines[i].firstChar - 1], U' ') << "line " << i << " split a word";
    }

    TextLayout chinese = LayoutText("点击开始游戏点击开始游戏", Box(200, 1000, 40));
    // Twelve characters of 40 pixels in a width of 200 go five to a line: 5, 5 and 2.
    EXPECT_EQ(chinese.LineCount(), 3);

    TextStyle noWrap = Box(400, 1000);
    noWrap.wrap = false;
    EXPECT_EQ(LayoutText("Send out invitations to your friends", noWrap).LineCount(), 1);
}

// Japanese lines may break between most characters, but never before a prolonged sound mark, a small
// kana or closing punctuation; at every width each line must still start where the rules allow.
TEST(TextLayoutTest, JapaneseNeverStartsALineWithAMarkThatMustFollow) {
    const std::u32string forbidden = U"ー。、）」ッャュョァィゥェォっゃゅょぁぃぅぇぉ！？";
    const char* texts[] = {
        "ホバーボードを使おう。スーパースニーカーでジャンプ！ヘッドスタートはボーナスロードへ。",
        "ランの途中でこのアイテムを集めて、報酬をゲットしよう。コーヒーとケーキ（ショート）",
    };
    int lineStarts = 0;
    for (const char* text : texts) {
        // From three characters' width upwards in half-character steps, so that the breaks fall at
        // many different places in each text.
        for (float width = 120; width <= 900; width += 20) {
            TextLayout layout = LayoutText(text, Box(width, 5000, 40));
            for (int i = 1; i < layout.LineCount(); ++i) {
                char32_t first = layout.text[layout.lines[i].firstChar];
                EXPECT_EQ(forbidden.find(first), std::u32string::npos)
                    << "width " << width << " line " << i << " starts with U+" << std::hex
                    << static_cast<uint32_t>(first);
                ++lineStarts;
            }
        }
    }
    // Without enough breaks the check above would pass while having looked at next to nothing.
    EXPECT_GT(lineStarts, 100);
}

TEST(TextLayoutTest, AlignmentPlacesTheLineInsideTheRectangle) {
    struct Case {
        TextAnchor anchor;
        float leftGap;    // fraction of the free width left of the line
        float topGap;     // fraction of the free height above the block
    };
    const Case cases[] = {
        {TextAnchor::upperLeft, 0, 0},      {TextAnchor::middleCenter, 0.5f, 0.5f},
        {TextAnchor::lowerRight, 1, 1},     {TextAnchor::upperRight, 1, 0},
        {TextAnchor::lowerLeft, 0, 1},
    };
    for (const Case& c : cases) {
        TextStyle style = Box(800, 400);
        style.alignment = c.anchor;
        TextLayout layout = LayoutText("Score", style);
        ASSERT_EQ(layout.LineCount(), 1);
        float freeWidth = 800 - layout.lines[0].width;
        EXPECT_NEAR(layout.glyphs[0].position.x, freeWidth * c.leftGap, 3) << static_cast<int>(c.anchor);
        // The baseline lies inside the block, whose top is the given share of the free height down.
        float top = -(400 - layout.extent.y) * c.topGap;
        EXPECT_LT(layout.lines[0].baseline, top) << static_cast<int>(c.anchor);
        EXPECT_GT(layout.lines[0].baseline, top - layout.extent.y) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
    // One line at size 80 is already too high for a box of 60, so the fit has to shrink the text.
    // minSize sets how far down it may go.
    TextStyle style = Box(300, 60, 80);
    style.bestFit = true;
    style.minSize = 10;
    TextLayout layout = LayoutText("Maximum level", style);
    EXPECT_LT(layout.fontSize, 80);
    EXPECT_LE(layout.extent.x, 300.5f);
    EXPECT_LE(layout.extent.y, 60.5f);
}

}  // namespace
