// The bitmap-font reader on damaged files: numbers that are missing, negative
// or beyond their type skip the line they are on, and the message names the
// file, the line and the key; the good lines around them still load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/BitmapFont.h"

namespace {

// Feeds hand-written font descriptor text to the parser, then checks the font it returns and the
// messages it logs. During a test the engine's log goes into one list that said() searches, so the
// sink must be in place before parse() runs. One test puts bad lines among good ones, the other
// puts the bad numbers in the common line.
class BitmapFontReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogSink([this](std::string_view message) { messages.emplace_back(message); });
    }
    // The sink holds this, so it is replaced before the fixture is destroyed; otherwise a later
    // message would be written to a dead list.
    void TearDown() override { eng::setLogSink({}); }

    bool said(const std::string& part) const {
        for (const std::string& message : messages) {
            if (message.find(part) != std::string::npos) return true;
        }
        return false;
    }

    std::vector<std::string> messages;
};

TEST_F(BitmapFontReaderTest, OutOfRangeNumbersSkipTheirLineByName) {
    // 4294967361 is 2^32 + 65, which cut to 32 bits gives 65, the id of 'A'. 1114112 is 0x110000,
    // one past the last Unicode code point.
    const std::string text =
        "info face=\"Demo\"\n"
        "common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1\n"
        "page id=0 file=\"demo.png\"\n"
        "char id=65 x=1 y=2 width=10 height=12 xoffset=0 yoffset=3 xadvance=11 page=0\n"
        "char x=1 y=2 width=10 height=12 xadvance=11 page=0\n"                  // line 5: no id
        "char id=-5 x=1 y=2 width=10 height=12 xadvance=11 page=0\n"            // line 6
        "char id=66 x=1 y=2 width=10 height=12 xadvance=11 page=99999999999\n"  // line 7
        "char id=4294967361 x=1 width=10 xadvance=11 page=0\n"                  // line 8: beyond char32_t
        "char id=1114112 x=1 width=10 xadvance=11 page=0\n"                     // line 9: beyond Unicode
        "char id=67 x=99999999999 width=10 xadvance=11 page=0\n"                // line 10
        "page id=-1 file=\"minus.png\"\n"                                       // line 11
        "char id=68 x=1 y=2 width=10 height=12 xadvance=9 page=0\n";
    const auto font = eng::BitmapFont::parse(text, "fonts/demo.fnt");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(font->find(U'A'), nullptr);
    EXPECT_EQ(font->find(U'A')->xAdvance, 11.0f);
    // 'D' is id 68 on the last line, so reading must go on after every skipped line before it.
    ASSERT_NE(font->find(U'D'), nullptr);
    EXPECT_EQ(font->find(U'B'), nullptr);
    EXPECT_EQ(font->find(U'C'), nullptr);
    EXPECT_EQ(font->find(0), nullptr);
    // -5 stored in 32 unsigned bits would be 2^32 - 5, or 0xFFFFFFFB.
    EXPECT_EQ(font->find(0xFFFFFFFBu), nullptr);
    EXPECT_EQ(font->find(65), font->find(U'A')) << "an id past char32_t must not wrap onto 'A'";
    EXPECT_EQ(font->getPages().size(), 1u);
    for (const char* part :
         {"fonts/demo.fnt:5: ", "fonts/demo.fnt:6: ", "fonts/demo.fnt:7: ", "fonts/demo.fnt:8: ",
          "fonts/demo.fnt:9: ", "fonts/demo.fnt:10: ", "fonts/demo.fnt:11: "}) {
        EXPECT_TRUE(said(part)) << part;
    }
    EXPECT_TRUE(said("\"page\"")) << "the key at fault is named";
    EXPECT_FALSE(said("fonts/demo.fnt:4: "));
}

TEST_F(BitmapFontReaderTest, CommonNumbersOutOfRangeAreRefused) {
    EXPECT_EQ(eng::BitmapFont::parse("common lineHeight=99999999999 base=2\n", "big.fnt"), nullptr);
    EXPECT_EQ(eng::BitmapFont::parse("common lineHeight=-4\n", "minus.fnt"), nullptr);
    // A bad page size is logged but does not refuse the font, unlike a bad lineHeight: scaleW=0
    // gives a page width of 1.
    const auto font =
        eng::BitmapFont::parse("common lineHeight=20 base=16 scaleW=0 scaleH=99999999999\n", "pages.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->getPageWidth(), 1.0f);
    EXPECT_TRUE(said("pages.fnt:1: "));
}

}  // namespace
