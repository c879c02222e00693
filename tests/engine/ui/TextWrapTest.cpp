// Line breaking with the real font's measurements: the game's own sentences in
// each language, at the widths its boxes have. Korean breaks only between
// words, Japanese between characters but never before 、。！ or a small kana,
// never inside a katakana word that fits, English at spaces; no line is wider
// than its box unless it is one word too long for any line. Then the fitting
// of a label into its box: wrap, then shrink to the floor, then report.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"
#include "engine/ui/Utf8.h"

namespace {

constexpr const char* kFont = "res/GameRes/font/font_en_kr.ttf";
constexpr const char* kJapaneseFont = "res/GameRes/font/font_jp.ttf";

enum class Lang { Ko, Ja, En };

struct Sentence {
    Lang lang;
    const char* text;
};

// Story pages, tips and passive descriptions as the game ships them.
const Sentence kSentences[] = {
    {Lang::Ko, "일어나게, 나그네! 야생 몬스터들이 퀼헤이븐의 문으로 몰려오고 있어!"},
    {Lang::Ko, "설명할 시간이 없네. 내 오랜 동료들을 데려가게. 오랫동안 나와 함께 싸운 아이들이야."},
    {Lang::Ko, "대신 내 둥지의 불씨멍을 데려가게. 잘 키워 주고, 마을에서 다시 보세!"},
    {Lang::Ko, "여기 골렘들은 단단해. 짓눌려도 울지 마라."},
    {Lang::Ko,
     "전투가 시작되면 추가 HP를 얻습니다. *추가 HP는 최대치를 넘으며, 잃으면 회복으로 되돌릴 수 없습니다."},
    {Lang::Ko, "몬스터의 게이지가 가득 차면 터치하세요. 바로 터치하면 저스트 공격이 됩니다!"},
    {Lang::Ja, "かわりにわしの巣のヒノコイヌを連れて行きなされ。大事に育てて、町で会おうぞ！"},
    {Lang::Ja, "ピップはおぬしを選んだようじゃな。いま、国じゅうに虚ろのポータルが開いておる。"},
    {Lang::Ja, "説明している暇はない。わしの古い仲間を連れて行きなされ。長年ともに戦ってきた子らじゃ。"},
    {Lang::Ja, "それで、新米召喚士さん…名前は？ほら、教えてよ！"},
    {Lang::Ja, "世界のどの場所にも、その場所だけのモンスターがいる。巣で位置召喚を試してみたまえ。"},
    {Lang::Ja, "ポータルの先はしおしぶき海岸だよ。何かがバシャバシャしてる…"},
    {Lang::Ja, "1,000ゴールドでモンスターを1体召喚します。よろしいですか？"},
    {Lang::En, "Wake up, traveller! Wild monsters are storming Quillhaven's gate!"},
    {Lang::En, "No time to explain. Take my old companions; they have fought beside me for years."},
    {Lang::En, "Well fought. But one or two monsters won't be enough for what lies ahead."},
    {Lang::En, "Evolution! A shiny new form and a new skill! I love evolution."},
    {Lang::En, "At the start of a battle this monster gains extra HP. *Extra HP goes past the maximum."},
};

const float kWidths[] = {160.0f, 220.0f, 300.0f, 440.0f, 560.0f};

std::vector<std::string> Lines(const std::string& text, const char* font, float size, float width) {
    std::vector<std::string> out;
    for (const eng::TextLine& line : eng::breakLines(text, eng::FontMetrics::forFont(font), size, width)) {
        out.push_back(text.substr(line.begin, line.end - line.begin));
    }
    return out;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    for (std::size_t pos = 0; pos < text.size();) out.push_back(eng::utf8::next(text, pos));
    return out;
}

bool IsKatakana(char32_t c) {
    return c >= 0x30A0 && c <= 0x30FF && c != 0x30FB;
}

bool HasSpace(const std::string& s) {
    return s.find(' ') != std::string::npos;
}

class TextWrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::FontMetrics::clearCache();
        ASSERT_TRUE(eng::FontMetrics::forFont(kFont).isMeasured())
            << "font measurements missing beside " << kFont;
    }
};

TEST_F(TextWrapTest, TheGamesSentencesBreakByTheirLanguagesRules) {
    for (const Sentence& s : kSentences) {
        const std::string text = s.text;
        const char* font = s.lang == Lang::Ja ? kJapaneseFont : kFont;
        const auto& metrics = eng::FontMetrics::forFont(font);
        for (float width : kWidths) {
            const auto lines = Lines(text, font, 26.0f, width);
            const std::string where = text + " @" + std::to_string(static_cast<int>(width));
            std::string joined;
            std::size_t searchFrom = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const std::string& line = lines[i];
                ASSERT_FALSE(line.empty()) << where;
                // Nothing is lost or doubled: each line is the next piece of the text.
                const std::size_t at = text.find(line, searchFrom);
                ASSERT_NE(at, std::string::npos) << where << " line " << line;
                const std::string gap = text.substr(searchFrom, at - searchFrom);
                EXPECT_TRUE(gap.empty() || gap == " ") << where << " lost \"" << gap << "\"";
                searchFrom = at + line.size();
                joined += line;
                const float lineWidth = eng::measureLine(line, metrics, 26.0f);
                const bool oneWord = s.lang != Lang::Ja && !HasSpace(line);
                if (!oneWord) {
                    EXPECT_LE(lineWidth, width + 0.5f) << where << " line " << line;
                }
                if (i + 1 == lines.size()) continue;
                const std::u32string here = Decode(line), next = Decode(lines[i + 1]);
                if (s.lang == Lang::Ja) {
                    EXPECT_EQ(
                        std::u32string(U"、。，．・：；？！ーっゃゅょッャュョ…）」』").find(next.front()),
                        std::u32string::npos)
                        << where << ": a line starts with a closing mark: " << lines[i + 1];
                    EXPECT_EQ(std::u32string(U"（「『").find(here.back()), std::u32string::npos) << where;
                    if (IsKatakana(here.back()) && IsKatakana(next.front())) {
                        // Allowed only where the line is one unbreakable run (a katakana
                        // word, with any number before it) wider than the whole line.
                        for (char32_t c : here) {
                            EXPECT_TRUE(IsKatakana(c) || c < 0x80)
                                << where << ": katakana word split: " << line << " / " << lines[i + 1];
                        }
                    }
                } else {
                    // Korean and English break only where the text has a space, unless
                    // the word is wider than the line.
                    if (text.compare(searchFrom, 1, " ") != 0) {
                        const std::size_t wordStart = text.rfind(' ', searchFrom) + 1;
                        const std::size_t wordEnd = std::min(text.find(' ', searchFrom), text.size());
                        EXPECT_GT(
                            eng::measureLine(text.substr(wordStart, wordEnd - wordStart), metrics, 26.0f),
                            width)
                            << where << ": broke inside a word: " << line << " / " << lines[i + 1];
                    }
                }
            }
            EXPECT_EQ(searchFrom, text.size()) << where;
        }
    }
}

TEST_F(TextWrapTest, TheBreaksThePlayersSawGoWhereAReaderExpects) {
    // Korean: whole words move, 퀼헤이븐의 stays one word.
    const auto ko =
        Lines("일어나게, 나그네! 야생 몬스터들이 퀼헤이븐의 문으로 몰려오고 있어!", kFont, 26.0f, 400.0f);
    for (const auto& line : ko) {
        EXPECT_EQ(line.find("퀼헤이븐") != std::string::npos, line.find("퀼헤이븐의") != std::string::npos)
            << line;
    }
    // Japanese: 、 and 。 go back onto the line before rather than start one.
    const std::string ja = "かわりにわしの巣のヒノコイヌを連れて行きなされ。大事に育てて、町で会おうぞ！";
    for (float width = 120.0f; width < 600.0f; width += 13.0f) {
        for (const auto& line : Lines(ja, kJapaneseFont, 26.0f, width)) {
            EXPECT_NE(line.rfind("、", 0), 0u) << width << ": " << line;
            EXPECT_NE(line.rfind("。", 0), 0u) << width << ": " << line;
            EXPECT_NE(line.rfind("イヌ", 0), 0u) << width << ": katakana split: " << line;
        }
    }
    // No Japanese line is left with one or two characters ("増えま" / "す。").
    for (const char* text :
         {"クリティカルのダメージが増えます。", "ジャストアタックのダメージが増えます。"}) {
        for (float width = 200.0f; width < 420.0f; width += 7.0f) {
            const auto lines = Lines(text, kJapaneseFont, 20.0f, width);
            if (lines.size() < 2) continue;
            EXPECT_GT(eng::utf8::length(lines.back()), 2u) << text << " @" << width << ": " << lines.back();
        }
    }
    // A word wider than the line is cut, as a last resort, and nothing is lost.
    const auto cut = Lines("퀼헤이븐퀼헤이븐퀼헤이븐", kFont, 26.0f, 100.0f);
    ASSERT_GT(cut.size(), 1u);
    std::string whole;
    for (const auto& line : cut) whole += line;
    EXPECT_EQ(whole, "퀼헤이븐퀼헤이븐퀼헤이븐");
    // Existing breaks stay; no width breaks only there.
    EXPECT_EQ(eng::wrapText("ab\ncd ef", kFont, 20.0f, 0.0f), "ab\ncd ef");
    EXPECT_EQ(eng::wrapText("", kFont, 20.0f, 100.0f), "");
}

TEST_F(TextWrapTest, MeasurementsAreTheFontsOwn) {
    const auto& metrics = eng::FontMetrics::forFont(kFont);
    // Proportional Latin, full-width kana, kerning on a Latin pair.
    EXPECT_LT(metrics.advance(U'i', 100.0f), metrics.advance(U'W', 100.0f));
    EXPECT_FLOAT_EQ(metrics.advance(U'あ', 100.0f), 100.0f);
    EXPECT_LT(metrics.kerning(U'A', U'V', 100.0f), 0.0f);
    EXPECT_EQ(metrics.kerning(U'あ', U'い', 100.0f), 0.0f);
    EXPECT_LT(eng::measureLine("AV", metrics, 100.0f),
              metrics.advance(U'A', 100.0f) + metrics.advance(U'V', 100.0f));
    EXPECT_GT(metrics.lineHeight(100.0f), 100.0f);
}

TEST_F(TextWrapTest, ALabelsNaturalSizeIsItsWidestUnwrappedLineAndItsLineCount) {
    // Trailing spaces are left out and kerning across spaces kept, as the lines are drawn.
    const auto& metrics = eng::FontMetrics::forFont(kFont);
    const char* const texts[] = {
        "",
        " ",
        "AV",
        "AV  ",
        "  To",
        "Tip\n\nYes  \n",
        "Gold 1,000",
        "전투 시작\n소환",
        "ゴールドを集めよう。\nOK",
        "\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        for (const float size : {18.0f, 26.0f}) {
            float widest = 0.0f;
            std::size_t count = 0;
            for (const eng::TextLine& line : eng::breakLines(text, metrics, size, 0.0f)) {
                widest = std::max(widest, line.width);
                ++count;
            }
            auto label = eng::Text::create(text, kFont, size);
            EXPECT_EQ(label->getContentSize().width, widest);
            EXPECT_EQ(label->getContentSize().height,
                      *text ? static_cast<float>(count) * metrics.lineHeight(size) : 0.0f);
        }
    }
}

TEST_F(TextWrapTest, AMissingOrBrokenMeasurementsFileFallsBackToTheEstimate) {
    EXPECT_FALSE(eng::FontMetrics::forFont("res/GameRes/font/no_such_font.ttf").isMeasured());
    const auto junk = eng::FontMetrics::parse("units x\nadv 1\nkern\n", "junk.metrics");
    EXPECT_FALSE(junk->isMeasured());
    EXPECT_FLOAT_EQ(junk->advance(U'가', 20.0f), 20.0f);
    const auto some =
        eng::FontMetrics::parse("units 1000\nline 900 100 0\nadv 65 90 600\nbad line\n", "some.metrics");
    EXPECT_TRUE(some->isMeasured());
    EXPECT_FLOAT_EQ(some->advance(U'B', 10.0f), 6.0f);
    EXPECT_FLOAT_EQ(some->lineHeight(10.0f), 10.0f);
}

TEST_F(TextWrapTest, ALabelWrapsThenShrinksToTheFloorThenSaysItDoesNotFit) {
    const std::string text = "전투가 시작되면 추가 HP를 얻습니다. 추가 HP는 최대치를 넘습니다.";
    // Room for four lines at 26: wrapped, not shrunk.
    auto roomy = eng::fitText(text, kFont, 26.0f, {300.0f, 160.0f});
    EXPECT_TRUE(roomy.fits);
    EXPECT_FLOAT_EQ(roomy.fontSize, 26.0f);
    EXPECT_GT(roomy.lines.size(), 1u);
    // Room for three short lines: drawn smaller, never below the floor.
    auto tight = eng::fitText(text, kFont, 26.0f, {300.0f, 80.0f});
    EXPECT_TRUE(tight.fits);
    EXPECT_LT(tight.fontSize, 26.0f);
    EXPECT_GE(tight.fontSize, eng::fitFloorSize(26.0f));
    EXPECT_LE(tight.size.height, 80.5f);
    // No room at all: the floor size, reported as not fitting.
    auto none = eng::fitText(text, kFont, 26.0f, {100.0f, 20.0f});
    EXPECT_FALSE(none.fits);
    EXPECT_FLOAT_EQ(none.fontSize, 20.0f);
    // A label below the floor keeps its own size as its floor.
    EXPECT_FLOAT_EQ(eng::fitFloorSize(16.0f), 16.0f);

    // The label draws what the fitting chose, and keeps the string it was given.
    auto label = eng::Text::create(text, kFont, 26.0f);
    label->setContentSize({300.0f, 80.0f});
    EXPECT_EQ(label->getString(), text);
    EXPECT_NE(label->getDrawnString().find('\n'), std::string::npos);
    EXPECT_FLOAT_EQ(label->getLayout().fontSize, tight.fontSize);
}

}  // namespace
