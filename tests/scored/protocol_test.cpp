#include <gtest/gtest.h>

#include "protocol/form_codec.h"
#include "protocol/list_line.h"

namespace protocol {
namespace {

TEST(FormCodecTest, EncodedFieldsDecodeToTheSameFieldsInOrder) {
    FormFields fields = {{"table", "useTrombel"}, {"name", "Zoë & co=1;\n+%"}, {"avatar", "https://a.b/c?d=e"},
                         {"empty", ""}};
    std::string body = EncodeForm(fields);
    EXPECT_EQ(body, "table=useTrombel&name=Zo%C3%AB+%26+co%3D1%3B%0A%2B%25&avatar=https%3A%2F%2Fa.b%2Fc%3Fd%3De&empty=");
    EXPECT_EQ(DecodeForm(body), fields);
}

TEST(FormCodecTest, DecodingToleratesLooseFormsAndRefusesBrokenEscapes) {
    EXPECT_EQ(DecodeForm("a=1&&b&c=x%20y"), (FormFields{{"a", "1"}, {"b", ""}, {"c", "x y"}}));
    EXPECT_EQ(DecodeForm(""), FormFields{});
    for (const char* bad : {"a=%", "a=%4", "a=%G0", "%zz=1"}) EXPECT_FALSE(DecodeForm(bad)) << bad;
}

TEST(ListLineTest, ABodyRoundTripsAndBadLinesAreSkipped) {
    std::vector<ListLine> rows = {{"Ann", "Null", 120}, {"Bo", "https://a/b.png", 7}};
    std::string body = FormatListBody(rows);
    EXPECT_EQ(body, "Ann;Null;120\nBo;https://a/b.png;7\n");
    auto back = ParseListBody(body);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].avatar, "https://a/b.png");
    EXPECT_EQ(FormatListBody({}), "null");
    EXPECT_TRUE(ParseListBody("null").empty());
    EXPECT_TRUE(ParseListBody("\n\n").empty());
    auto mixed = ParseListBody("a;Null\nb;Null;x\nc;Null;-3\nd;Null;5;extra\n");
    ASSERT_EQ(mixed.size(), 1u);
    EXPECT_EQ(mixed[0].name, "d");
    EXPECT_EQ(mixed[0].score, 5);
}

}  // namespace
}  // namespace protocol
