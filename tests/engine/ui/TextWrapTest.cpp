// Line breaks for labels of a fixed width: words move whole to the next line,
// wide characters break anywhere, existing breaks stay, bad sizes change nothing.
#include <gtest/gtest.h>

#include "engine/ui/TextWrap.h"

namespace {

TEST(TextWrapTest, BreaksAtSpacesWithinTheEstimatedWidth) {
    // 20 px a narrow glyph (0.55 x 36.36): ten glyphs fit in 200 px.
    const float size = 200.0f / 10.0f / 0.55f;
    EXPECT_EQ(eng::wrapText("aaaa bbbb cccc", size, 200.0f), "aaaa bbbb\ncccc");
    EXPECT_EQ(eng::wrapText("aaaa bbbb", size, 200.0f), "aaaa bbbb");
    EXPECT_EQ(eng::wrapText("aaaaaaaaaaaaaaa", size, 200.0f), "aaaaaaaaaa\naaaaa");  // a word too long is cut
    EXPECT_EQ(eng::wrapText("aaaaaaaaaa bb", size, 200.0f), "aaaaaaaaaa\nbb");      // the space at the edge goes
    EXPECT_EQ(eng::wrapText("ab\ncd ef gh ij kl", size, 200.0f), "ab\ncd ef gh\nij kl");
}

TEST(TextWrapTest, WideCharactersBreakAnywhere) {
    // Three wide glyphs of 20 px fit in 60 px.
    EXPECT_EQ(eng::wrapText("召喚士さんお名前は", 20.0f, 60.0f), "召喚士\nさんお\n名前は");
    EXPECT_EQ(eng::wrapText("소환사님 이름이", 20.0f, 60.0f), "소환사\n님 이\n름이");
}

TEST(TextWrapTest, NoWidthOrNoSizeLeavesTheTextAlone) {
    EXPECT_EQ(eng::wrapText("aaaa bbbb cccc", 0.0f, 100.0f), "aaaa bbbb cccc");
    EXPECT_EQ(eng::wrapText("aaaa bbbb cccc", 20.0f, 0.0f), "aaaa bbbb cccc");
    EXPECT_EQ(eng::wrapText("", 20.0f, 100.0f), "");
}

}  // namespace
