/*
 * Checks upper-casing of UTF-8 names in Latin, Vietnamese, Cyrillic and Greek, and that text
 * without case comes back unchanged.
 */
#include <gtest/gtest.h>

#include "engine/text/utf8.h"

namespace {

TEST(Utf8Test, UpperCaseCoversTheNamesLettersAndLeavesCaselessScriptsAlone) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The division sign sits among the accented small letters in Unicode, so a plain offset would
    // wrongly change it.
    for (Case c : {Case{"anna_99", "ANNA_99"}, Case{"josé müller ÿ ÷", "JOSÉ MÜLLER Ÿ ÷"},
                   Case{"đức nguyễn phương ơư", "ĐỨC NGUYỄN PHƯƠNG ƠƯ"}, Case{"łódź žižek", "ŁÓDŹ ŽIŽEK"},
                   Case{"иван ёлкин", "ИВАН ЁЛКИН"}, Case{"σοφία ώς", "ΣΟΦΊΑ ΏΣ"}, Case{"محمد 東京", "محمد 東京"},
                   Case{"ẗ", "ẗ"}, Case{"", ""}})
        EXPECT_EQ(engine::ToUpperUtf8(c.in), c.out) << c.in;
}

}  // namespace
