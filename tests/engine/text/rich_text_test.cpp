/*
 * Checks that markup is parsed into plain text plus one optional colour per character, and that
 * UTF-8 is decoded, measured and cut by code point.
 */
#include <gtest/gtest.h>

#include "engine/text/rich_text.h"
#include "engine/text/utf8.h"

namespace {

using engine::Color;
using engine::ParseRichText;

TEST(RichTextTest, TagColoursByNameAndHexAndNesting) {
    auto rich = ParseRichText("a<color=#FF000080>b<color=\"yellow\">c</color>d</color>e");
    EXPECT_EQ(rich.text, U"abcde");
    ASSERT_EQ(rich.colors.size(), 5u);
    EXPECT_FALSE(rich.colors[0]);
    EXPECT_EQ(*rich.colors[1], Color(1, 0, 0, 128 / 255.0f));
    EXPECT_EQ(*rich.colors[2], Color(1, 1, 0, 1));
    // Closing the inner tag brings back the outer colour, so open tags have to be kept as a stack.
    EXPECT_EQ(*rich.colors[3], Color(1, 0, 0, 128 / 255.0f));
    EXPECT_FALSE(rich.colors[4]);
}

TEST(RichTextTest, UnknownTagsAndPlainModeShowTheTextAsWritten) {
    EXPECT_EQ(ParseRichText("1 <3 2 <color=nope>x").text, U"1 <3 2 <color=nope>x");
    EXPECT_EQ(ParseRichText("<color=red>x</color>", false).text, U"<color=red>x</color>");
    EXPECT_EQ(ParseRichText("<b>bold</b>").text, U"bold");
}

TEST(Utf8Test, DecodesMultiByteTextAndRepairsBrokenBytes) {
    EXPECT_EQ(engine::DecodeUtf8("Tiếng 日本 🙂"), U"Tiếng 日本 🙂");
    // 0xC3 announces a two-byte character that never comes, so it turns into the replacement
    // character.
    EXPECT_EQ(engine::DecodeUtf8("a\xC3"), U"a\uFFFD");
    EXPECT_EQ(engine::DropLastCodePoint("ab日"), "ab");
    EXPECT_EQ(engine::Utf8Length("Việt"), 4u);
}

}  // namespace
