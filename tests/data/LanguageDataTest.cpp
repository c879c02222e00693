// Line tables: splitting at line feeds, backslash-n rules per table, the
// language rule for file suffixes and XML tags, and reads beyond a table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DataTestFixture.h"
#include "data/LanguageData.h"

namespace {

using Lines = std::vector<std::string>;

// Tests that read tables work on the one LanguageData instance, and reading appends, so they count
// on empty tables at their start or call DataInit themselves.
class LanguageDataTest : public DataTest {};

TEST_F(LanguageDataTest, SplitsAtLineFeedsOnly) {
    struct Case {
        const char* file;
        Lines expected;
    };
    // A feed ends a line instead of separating two, so a last entry of "" needs a feed of its own:
    // two feeds, "x" and two more feeds give "", "", "x", "".
    const Case cases[] = {
        {"lines_no_final_feed.txt", {"a", "b", "", "c"}},  // empty line kept, last line without feed kept
        {"final_feed.txt", {"a", "b"}},                    // no extra entry after the final feed
        {"crlf.txt", {"a\r", "b\r"}},                      // a carriage return stays in the line
        {"empty.txt", {}},
        {"only_feed.txt", {""}},
        {"blank_lines.txt", {"", "", "x", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        LanguageData& texts = LanguageData::getInstance();
        // The instance lives on from case to case; without this the second file's "a", "b" would
        // land behind the first file's four lines.
        texts.DataInit();
        // An empty file counts as read: it must return true and add no line, which sets it apart
        // from a missing one.
        ASSERT_TRUE(texts.ReadMessageData(kFixtures + "txt/" + c.file));
        EXPECT_EQ(texts.GetTable(TextTable::Message), c.expected);
    }
}

TEST_F(LanguageDataTest, UnitTableBreaksOnlyTheFirstPairOtherTablesEvery) {
    const std::string path = kFixtures + "txt/pairs.txt";
    const Lines firstOnly = {"one\ntwo\\nthree", "\n", "end\\\n"};
    const Lines every = {"one\ntwo\nthree", "\n", "end\\\n"};
    LanguageData& texts = LanguageData::getInstance();
    for (int slot = 0; slot < kTextTableCount; ++slot) {
        const auto table = static_cast<TextTable>(slot);
        SCOPED_TRACE(LanguageData::GetTableBaseName(table));
        // No DataInit is needed between the rounds, because each slot fills a table of its own.
        ASSERT_TRUE(texts.ReadTable(table, path));
        EXPECT_EQ(texts.GetTable(table), table == TextTable::Unit ? firstOnly : every);
    }
    // The named readers feed the same tables.
    texts.DataInit();
    texts.ReadUnitData(path);
    texts.ReadUiTipData(path);
    EXPECT_EQ(texts.GetTable(TextTable::Unit), firstOnly);
    EXPECT_EQ(texts.GetTable(TextTable::UiTip), every);
    // Ui was filled in the loop and has no reader call after DataInit, so 0 shows both that the
    // tables were emptied and that the two readers kept to their own.
    EXPECT_EQ(texts.GetLineCount(TextTable::Ui), 0);
}

TEST_F(LanguageDataTest, ReadingAppendsToTheTable) {
    LanguageData& texts = LanguageData::getInstance();
    texts.ReadUiData(kFixtures + "txt/final_feed.txt");
    texts.ReadUiData(kFixtures + "txt/final_feed.txt");
    EXPECT_EQ(texts.GetTable(TextTable::Ui), (Lines{"a", "b", "a", "b"}));
    texts.DataInit();
    EXPECT_EQ(texts.GetLineCount(TextTable::Ui), 0);
}

TEST_F(LanguageDataTest, LinesBeyondTheTableReadAsEmpty) {
    LanguageData& texts = LanguageData::getInstance();
    texts.ReadUiData(kFixtures + "txt/final_feed.txt");
    EXPECT_EQ(texts.GetUi(1), "b");
    // The table holds two lines, so 2 is the first index past its end.
    EXPECT_EQ(texts.GetUi(2), "");
    EXPECT_EQ(texts.GetUi(-1), "");
    EXPECT_EQ(texts.GetUnitName(0), "");  // a table never loaded
    // A cast can produce a slot number that has no table; too high and negative numbers must both
    // give the empty answer.
    EXPECT_EQ(texts.GetLine(static_cast<TextTable>(42), 0), "");
    EXPECT_EQ(texts.GetLineCount(static_cast<TextTable>(-3)), 0);
}

TEST_F(LanguageDataTest, MissingFileIsReportedByNameAndLeavesTheTable) {
    LanguageData& texts = LanguageData::getInstance();
    texts.ReadUiData(kFixtures + "txt/final_feed.txt");
    const std::string missing = kFixtures + "txt/no_such_table.txt";
    EXPECT_FALSE(texts.ReadUiData(missing));
    // The two lines read before the failure are still there: a failed read neither empties the
    // table nor adds to it.
    EXPECT_EQ(texts.GetLineCount(TextTable::Ui), 2);
    ASSERT_EQ(ContentReport::getInstance().GetProblems().size(), 1u);
    EXPECT_TRUE(HasProblem(missing, "missing"));
    EXPECT_NE(ContentReport::getInstance().GetMessage().find(missing), std::string::npos);
}

TEST_F(LanguageDataTest, LanguageRulePicksSuffixAndTag) {
    struct Case {
        eng::LanguageType language;
        const char* suffix;
        const char* tag;
    };
    // Only Korean and Japanese have texts of their own; the other languages, OTHER included, fall
    // back to English.
    const Case cases[] = {
        {eng::LanguageType::KOREAN, "_ko", "Kr"},  {eng::LanguageType::JAPANESE, "_jp", "Jp"},
        {eng::LanguageType::ENGLISH, "_en", "En"}, {eng::LanguageType::FRENCH, "_en", "En"},
        {eng::LanguageType::CHINESE, "_en", "En"}, {eng::LanguageType::GERMAN, "_en", "En"},
        {eng::LanguageType::SPANISH, "_en", "En"}, {eng::LanguageType::OTHER, "_en", "En"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        EXPECT_STREQ(LanguageData::GetFileSuffix(c.language), c.suffix);
        EXPECT_STREQ(LanguageData::GetXmlTag(c.language), c.tag);
    }
    // A path is folder, base name, suffix and ".txt". The base name can differ from the slot's
    // name, as "d_quest" for DaliyQuest does.
    EXPECT_EQ(LanguageData::GetTablePath(TextTable::Unit, eng::LanguageType::JAPANESE),
              "res/GameRes/txt/unit_jp.txt");
    EXPECT_EQ(LanguageData::GetTablePath(TextTable::DaliyQuest, eng::LanguageType::ENGLISH),
              "res/GameRes/txt/d_quest_en.txt");
    EXPECT_EQ(LanguageData::GetTablePath(TextTable::UiTip, eng::LanguageType::KOREAN),
              "res/GameRes/txt/uitip_ko.txt");
}

// Slots are filled once, left to right: a name or an address that holds a
// slot or a format is shown as typed, and each language orders its slots its own way.
TEST_F(LanguageDataTest, SlotsAreFilledOnceWhateverTheValuesHold) {
    struct Case {
        const char* line;
        const char* expected;
    };
    // In the third case {unit} becomes "{place}%s", and that {place} must stay as it is; a second
    // pass would turn it into "1 {unit} St". Unknown and unclosed slots pass through unchanged.
    const Case cases[] = {
        {"Floor {floor}", "Floor 3"},
        {"{floor}층", "3층"},
        {"I summoned {unit} at {place}!", "I summoned {place}%s at 1 {unit} St!"},
        {"{place}で{unit}を召喚！", "1 {unit} Stで{place}%sを召喚！"},
        {"{unknown} and {floor", "{unknown} and {floor"},
        {"", ""},
    };
    for (const Case& c : cases) {
        // All cases get the same three values: the line decides which are used and in what order,
        // and values it has no slot for are ignored.
        EXPECT_EQ(LanguageData::FillSlots(
                      c.line, {{"{floor}", "3"}, {"{unit}", "{place}%s"}, {"{place}", "1 {unit} St"}}),
                  c.expected)
            << c.line;
    }
}

}  // namespace
