// XML catalogs: element names and reading by name, atoi / strtod semantics,
// numbering by file position, -1 enemy slots and monCount, event texts by
// language tag, GetNowEvent order, lookups that miss, and files that are
// missing or malformed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "DataTestFixture.h"
#include "data/EventClass.h"
#include "data/LanguageData.h"
#include "data/PassiveSkill.h"
#include "data/StageMgr.h"
#include "data/UnitDef.h"

namespace {

// Points the loader at the well-formed catalogs for each test; tests that need other files set the
// directory again. The loader fills the singletons UnitDef, PassiveSkill, StageMgr and EventClass,
// and the tests look there for the result.
class XmlLoaderTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // The directory is given with its trailing slash, as in the other calls here.
        XmlLoader::getInstance().SetXmlDirectory(kFixtures + "xml/");
    }
};

TEST_F(XmlLoaderTest, ConvertsLikeAtoiAndStrtod) {
    struct IntCase {
        const char* text;
        int value;
    };
    // Leading white space is skipped, one sign may follow, and reading stops at the first
    // character that is no decimal digit: "- 4" has a blank after its sign and "0x1A" stops at the
    // "x", so both give 0. Values beyond int are held at its limits, a case for which the C
    // standard gives atoi no defined result.
    const IntCase ints[] = {
        {"12abc", 12},
        {"", 0},
        {" 3.5", 3},
        {"  -7", -7},
        {"+5", 5},
        {"abc", 0},
        {"-1", -1},
        {"\t\n42", 42},
        {"- 4", 0},
        {"0x1A", 0},
        {"99999999999", INT_MAX},
        {"-99999999999", INT_MIN},
    };
    for (const IntCase& c : ints) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XmlLoader::ToInt(c.text), c.value);
    }
    // A null pointer reads as 0 here, whereas atoi may not be given one.
    EXPECT_EQ(XmlLoader::ToInt(nullptr), 0);

    struct FloatCase {
        const char* text;
        float value;
    };
    // Two results differ from a plain strtod and cast: "nan" becomes 0, and "1e300", too large for
    // a float, becomes the largest finite float instead of infinity.
    const FloatCase floats[] = {
        {" 3.5", 3.5f}, {"", 0.0f},      {"12abc", 12.0f}, {".5", 0.5f},  {"-2.75", -2.75f},
        {"5e1", 50.0f}, {"1.5.3", 1.5f}, {"x1", 0.0f},     {"nan", 0.0f}, {"1e300", 3.40282347e38f},
    };
    for (const FloatCase& c : floats) {
        SCOPED_TRACE(c.text);
        // This comparison allows a few units in the last place, which is why the larger set
        // further down is compared by bits.
        EXPECT_FLOAT_EQ(XmlLoader::ToFloat(c.text), c.value);
    }
    // Narrowed to single precision, not kept as a double.
    EXPECT_EQ(XmlLoader::ToFloat("0.1"), 0.1f);

    // Decimal texts convert to the very float strtod gives, including the ones strtod alone
    // understands (a sign, hexadecimal, infinities, values beyond either range).
    std::vector<std::string> texts = {"+2.5",
                                      "+-1",
                                      "-.5",
                                      "0x1p3",
                                      "-0X10",
                                      "inf",
                                      "-inf",
                                      "1e999",
                                      "-1e999",
                                      "1e-400",
                                      "4.9e-324",
                                      "1e",
                                      "1e+",
                                      ".",
                                      "-",
                                      "0.30000000000000004",
                                      "16777217",
                                      "3.4028235677973366e38",
                                      "1.00000005960464477539",
                                      "-0",
                                      "-.0",
                                      "0.",
                                      "007.50",
                                      "1.5.3",
                                      "2.5e",
                                      "123456789012345",
                                      "1234567890123456",
                                      "0.000000000000001",
                                      ".0000000000000000000001234",
                                      "99999999999999.9",
                                      "-4.1x",
                                      "0.1 ",
                                      "12,5"};
    // The formulas give the same texts on every run, and their products stay within int (1999 *
    // 104729 is about 209 million).
    for (int i = 0; i < 2000; ++i) {
        const std::string decimal =
            std::to_string(i * 7919 % 100000) + "." + std::to_string(i * 104729 % 1000000);
        // Exponents run from -20 to 20. For i = 1 the decimal is "7919.104729" and the text
        // "7919.104729e-19".
        texts.push_back(decimal + "e" + std::to_string(i % 41 - 20));
        // Cuts the decimal to 1 to 16 characters, so that texts also end at or just after the
        // point, and gives odd i a minus sign: i = 1 yields "-79". A cut longer than the text
        // keeps all of it.
        texts.push_back((i % 2 ? "-" : "") + decimal.substr(0, static_cast<std::size_t>(i % 16) + 1));
    }
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        const double expected = std::strtod(text.c_str(), nullptr);
        // NaN is tested first because it fails both range comparisons and would reach the cast.
        // Infinities and values such as "1e999" end at the nearest finite limit, as does
        // "3.4028235677973366e38", which lies just above FLT_MAX. The rest is rounded from double
        // to float: "16777217" becomes 16777216.
        const float narrowed = std::isnan(expected)  ? 0.0f
                               : expected > FLT_MAX  ? FLT_MAX
                               : expected < -FLT_MAX ? -FLT_MAX
                                                     : static_cast<float>(expected);
        // Bits are compared because == takes 0 and -0 for equal; "-0" and "-.0" must keep their
        // sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(XmlLoader::ToFloat(text.c_str())),
                  std::bit_cast<std::uint32_t>(narrowed));
    }
}

TEST_F(XmlLoaderTest, UnitsAreNumberedByPositionAndReadByElementName) {
    // Unit names come from this table by position, not from the XML, so it is read before the
    // catalog.
    LanguageData::getInstance().ReadUnitData(kFixtures + "mini/txt/unit_en.txt");
    ASSERT_TRUE(XmlLoader::getInstance().LoadUnitXmlFile());
    const UnitDef& units = UnitDef::getInstance();
    ASSERT_EQ(units.GetUnitCount(), 3);

    // Every field of a kind, compared at once and exactly: each value below is what its text
    // converts to, bit for bit.
    auto fields = [](const UNIT_ST& u) {
        // The tuple holds references, so nothing is copied, and its floats are compared with ==,
        // without tolerance. A field left out of this list is not checked, even if the expected
        // records set it.
        return std::tie(u.index, u.name, u.resName, u.maxLevel, u.MaxTurnTime, u.Passive1, u.Passive2,
                        u.AttackType, u.MaxHp, u.DefaultAttack, u.DefaultDelTurn, u.Rare, u.BulletType,
                        u.Critical);
    };
    // Designated initializers must follow the order in which UNIT_ST declares its fields, which is
    // why maxLevel comes last; a field left out takes its default value.
    const UNIT_ST expected[] = {
        // "DefaultUnitNumber" 7, 3, 1 is ignored; "12abc", "+250", "  40  ", "0.25xyz", "5e1"
        {.name = "Alpha",
         .resName = "char1",
         .index = 0,
         .MaxTurnTime = 3.5f,
         .Passive1 = 12,
         .Passive2 = -1,
         .AttackType = 2,
         .MaxHp = 250,
         .DefaultAttack = 40,
         .DefaultDelTurn = 0.25f,
         .Rare = 1,
         .BulletType = 4,
         .Critical = 50.0f,
         .maxLevel = 29},
        // elements in reverse order, an empty Passive1, "abc", the first of two MaxHp
        {.name = "Beta",
         .resName = "char2",
         .index = 1,
         .MaxTurnTime = 2.0f,
         .Passive1 = 0,
         .Passive2 = 33,
         .AttackType = 1,
         .MaxHp = 100,
         .DefaultAttack = 0,
         .DefaultDelTurn = 1.0f,
         .Rare = 2,
         .BulletType = 0,
         .Critical = 1.5f,
         .maxLevel = 59},
        // MaxHp missing reads as 0
        {.name = "Gamma",
         .resName = "char3",
         .index = 2,
         .MaxTurnTime = 4.0f,
         .Passive1 = 0,
         .Passive2 = 1,
         .AttackType = 3,
         .MaxHp = 0,
         .DefaultAttack = 7,
         .DefaultDelTurn = 0.5f,
         .Rare = 3,
         .BulletType = 5,
         .Critical = -2.75f,
         .maxLevel = 98},
    };
    for (const UNIT_ST& want : expected) {
        SCOPED_TRACE(want.name);
        const UNIT_ST* unit = units.GetUnitIndex(want.index);
        // Stops the test here, since the next line dereferences the pointer.
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(fields(*unit), fields(want));
    }
    // Three units have the indices 0 to 2, so 3 is the first one past the end.
    EXPECT_EQ(units.GetUnitIndex(3), nullptr);
    EXPECT_EQ(units.GetUnitIndex(-1), nullptr);

    // The missing element is reported with the record and its line.
    const std::string file = kFixtures + "xml/Units.xml";
    // One problem in all: the empty Passive1, the text "abc" and the repeated MaxHp in the second
    // record convert without a report; only an absent element is listed.
    ASSERT_EQ(ContentReport::getInstance().GetProblems().size(), 1u);
    // Messages count records from 1, while index counts from 0: Gamma has index 2 and is "UnitData
    // 3".
    EXPECT_TRUE(HasProblem(file, "UnitData 3 (line 39) lacks <MaxHp>"));
}

TEST_F(XmlLoaderTest, CatalogsAppendAndDataInitEmpties) {
    XmlLoader& loader = XmlLoader::getInstance();
    loader.LoadUnitXmlFile();
    // Loading does not empty the catalog first, so the same three units are added a second time.
    loader.LoadUnitXmlFile();
    const UnitDef& units = UnitDef::getInstance();
    ASSERT_EQ(units.GetUnitCount(), 6);
    // The counter keeps running; the position restarts with the file.
    EXPECT_EQ(units.GetUnitList()[3]->index, 3);
    EXPECT_EQ(units.GetUnitList()[3]->resName, "char1");
    EXPECT_EQ(units.GetUnitList()[3]->maxLevel, 29);
    // Names of records beyond the table are empty, not garbage.
    EXPECT_EQ(units.GetUnitList()[0]->name, "");
    UnitDef::getInstance().DataInit();
    EXPECT_EQ(units.GetUnitCount(), 0);
    loader.LoadUnitXmlFile();
    // DataInit also sets the counter back; otherwise the first unit would now have index 6.
    EXPECT_EQ(units.GetUnitList()[0]->index, 0);
}

TEST_F(XmlLoaderTest, PassivesTakeNamesAndDescriptionsFromTheirTables) {
    // One skill record draws on two tables, names in one and descriptions in the other, and its
    // position in the XML file picks the line in both.
    LanguageData& texts = LanguageData::getInstance();
    texts.ReadPassiveNameData(kFixtures + "mini/txt/passivename_en.txt");
    texts.ReadPassiveData(kFixtures + "mini/txt/passivecontent_en.txt");
    ASSERT_TRUE(XmlLoader::getInstance().LoadPassiveXmlFile());
    const PassiveSkill& skills = PassiveSkill::getInstance();
    ASSERT_EQ(skills.GetPassiveSkillCount(), 2);
    const PASSIVESKILL_ST* first = skills.GetPassiveSkillIndex(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "Might");
    // The break comes from a backslash-n pair in the description table, converted when that table
    // was read.
    EXPECT_EQ(first->description, "Hits harder\nat night");
    EXPECT_FLOAT_EQ(first->FirstValue, 10.0f);
    EXPECT_FLOAT_EQ(first->LevelUpAddValue, 0.5f);
    EXPECT_EQ(first->FirstCost, 300);
    EXPECT_FLOAT_EQ(first->LevelUpAddCost, 1.25f);
    const PASSIVESKILL_ST* second = skills.GetPassiveSkillIndex(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->index, 1);
    EXPECT_EQ(second->name, "Guard");
    EXPECT_EQ(second->FirstCost, 1);  // "1e3" is an int: atoi stops at the "e"
    EXPECT_EQ(skills.GetPassiveSkillIndex(-1), nullptr);
    EXPECT_EQ(skills.GetPassiveSkillIndex(2), nullptr);
}

TEST_F(XmlLoaderTest, StagesCountOnlyMinusOneAsAnEmptySlot) {
    ASSERT_TRUE(XmlLoader::getInstance().LoadStageXmlFile());
    const StageMgr& stages = StageMgr::getInstance();
    ASSERT_EQ(stages.GetStageCount(), 2);

    const STAGE_ST* first = stages.GetStageInfo(0);
    ASSERT_NE(first, nullptr);
    // monCount is the number of slots whose Mon is not -1: 5, 7, -1, -1 gives 2.
    EXPECT_EQ(first->monCount, 2);
    EXPECT_EQ(first->Mon, (std::array<int, 4>{5, 7, -1, -1}));
    EXPECT_EQ(first->MonLevel, (std::array<int, 4>{1, 2, 0, 0}));
    // Here -1 is a plain value that is kept as read; it has no effect on monCount, which looks at
    // Mon alone.
    EXPECT_EQ(first->MonSkill1, (std::array<int, 4>{-1, 4, -1, -1}));
    EXPECT_EQ(first->MonBosstype, (std::array<int, 4>{0, 1, -1, -1}));
    EXPECT_EQ(first->MapNumber, 3);
    EXPECT_FLOAT_EQ(first->MissionXpos, 120.5f);
    EXPECT_FLOAT_EQ(first->MissionYpos, -40.0f);
    EXPECT_EQ(first->StageExp, 150);
    EXPECT_EQ(first->StageCube, 2);

    // Missing Mon3 and Mon4 read as 0: two enemies of kind 0, and every
    // missing element (skills and boss types too) reads as 0, not -1.
    const STAGE_ST* second = stages.GetStageInfo(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->monCount, 4);
    EXPECT_EQ(second->Mon, (std::array<int, 4>{5, 7, 0, 0}));
    EXPECT_EQ(second->MonSkill1, (std::array<int, 4>{2, -1, 0, 0}));
    EXPECT_EQ(second->MonBosstype, (std::array<int, 4>{-1, -1, 0, 0}));
    EXPECT_TRUE(HasProblem(kFixtures + "xml/Stage.xml", "StageData 2"));
    // The missing elements of a record are listed together, slot by slot, so the level of slot 3
    // follows its enemy.
    EXPECT_TRUE(HasProblem(kFixtures + "xml/Stage.xml", "<Mon3>, <MonLevel3>"));

    // Two stages have the indices 0 and 1; the first index past the end, one far beyond it and a
    // negative one all give null.
    EXPECT_EQ(stages.GetStageInfo(2), nullptr);
    EXPECT_EQ(stages.GetStageInfo(15), nullptr);
    EXPECT_EQ(stages.GetStageInfo(-1), nullptr);
}

// Records of one file usually share a layout, and the reader leans on that; these differ from
// the record before in names that share their first eight or more bytes, in order, in extra
// elements and in repeats.
TEST_F(XmlLoaderTest, RecordsThatChangeTheirLayoutAreStillReadByName) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qh_xml_layout_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Builds one complete stage around the slot 1 elements given as body. All other elements are
    // present, so whatever is reported comes from the body. Each record fills exactly one line of
    // the file, and the line number checked at the end relies on that.
    auto record = [](const std::string& body) {
        return "<StageData><StageNumber>1</StageNumber><MapNumber>2</MapNumber><MissionXpos>1</MissionXpos>"
               "<MissionYpos>1</MissionYpos><StageExp>1</StageExp><StageCube>1</StageCube>" +
               body +
               "<Mon2>0</Mon2><MonLevel2>0</MonLevel2><MonSkill2_1>0</MonSkill2_1><MonSkill2_2>0</"
               "MonSkill2_2>"
               "<MonBosstype2>0</MonBosstype2><Mon3>0</Mon3><MonLevel3>0</MonLevel3><MonSkill3_1>0</"
               "MonSkill3_1>"
               "<MonSkill3_2>0</MonSkill3_2><MonBosstype3>0</MonBosstype3><Mon4>0</Mon4><MonLevel4>0</"
               "MonLevel4>"
               "<MonSkill4_1>0</MonSkill4_1><MonSkill4_2>0</MonSkill4_2><MonBosstype4>0</MonBosstype4></"
               "StageData>\n";
    };
    // The stream is a temporary that is destroyed at the end of this statement, which writes out
    // and closes the file before the loader opens it.
    std::ofstream(folder / "Stage.xml")
        << "<Root><Stages>\n"
        << record(
               "<Mon1>5</Mon1><MonLevel1>6</MonLevel1><MonSkill1_1>7</MonSkill1_1><MonSkill1_2>8</"
               "MonSkill1_2>"
               "<MonBosstype1>1</MonBosstype1>")
        // the first layout, MonLevel1 misspelt in its fifth byte
        << record(
               "<Mon1>35</Mon1><MonLxvel1>46</MonLxvel1><MonSkill1_1>37</MonSkill1_1><MonSkill1_2>38</"
               "MonSkill1_2>"
               "<MonBosstype1>1</MonBosstype1>")
        // the two skills swapped: the names differ only in their eleventh byte
        << record(
               "<Mon1>15</Mon1><MonLevel1>16</MonLevel1><MonSkill1_2>18</MonSkill1_2><MonSkill1_1>17</"
               "MonSkill1_1>"
               "<MonBosstype1>0</MonBosstype1>")
        // an unknown name one byte longer than a field's, a repeat (the first counts), one element late
        << record(
               "<MonSkill1_10>99</MonSkill1_10><Mon1>25</Mon1><Mon1>0</Mon1><MonLevel1>26</MonLevel1>"
               "<MonSkill1_1>27</MonSkill1_1><MonSkill1_2>28</MonSkill1_2><MonBosstype1>1</MonBosstype1>")
        // text between the elements and a name too long to keep, twice in the same places
        << record(
               "<Mon1>45</Mon1>stray text<MonLevel1>46</MonLevel1><AnElementNameLongerThanThirtyTwoBytes>1"
               "</AnElementNameLongerThanThirtyTwoBytes><MonSkill1_1>47</MonSkill1_1><MonSkill1_2>48</"
               "MonSkill1_2>"
               "<MonBosstype1>1</MonBosstype1>")
        << record(
               "<Mon1>55</Mon1>stray text<MonLevel1>56</MonLevel1><AnElementNameLongerThanThirtyTwoBytes>1"
               "</AnElementNameLongerThanThirtyTwoBytes><MonSkill1_1>57</MonSkill1_1><MonSkill1_2>58</"
               "MonSkill1_2>"
               "<MonBosstype1>1</MonBosstype1>")
        << "</Stages></Root>\n";
    XmlLoader::getInstance().SetXmlDirectory(folder.string() + "/");
    ASSERT_TRUE(XmlLoader::getInstance().LoadStageXmlFile());
    // The stages are in memory by now, so the files can go before the checks; only the path is
    // used again, to find the report.
    std::filesystem::remove_all(folder);

    struct Expected {
        int mon, level, skill1, skill2;
    };
    // The last digits 5 to 8 stand for enemy, level and the two skills, and the tens differ by
    // record, so a wrong value shows where it came from: 6 in place of 0 in the second record
    // would be the first record's level. The misspelt MonLxvel1 must give 0, not 46, and the 99 of
    // MonSkill1_10 must appear nowhere.
    const Expected expected[] = {{5, 6, 7, 8},     {35, 0, 37, 38},  {15, 16, 17, 18},
                                 {25, 26, 27, 28}, {45, 46, 47, 48}, {55, 56, 57, 58}};
    ASSERT_EQ(StageMgr::getInstance().GetStageCount(), 6);
    for (int stage = 0; stage < 6; ++stage) {
        SCOPED_TRACE(stage);
        const STAGE_ST* info = StageMgr::getInstance().GetStageInfo(stage);
        ASSERT_NE(info, nullptr);
        const Expected& e = expected[stage];
        EXPECT_EQ(info->Mon[0], e.mon);
        EXPECT_EQ(info->MonLevel[0], e.level);
        EXPECT_EQ(info->MonSkill1[0], e.skill1);
        EXPECT_EQ(info->MonSkill2[0], e.skill2);
    }
    // Swapped, repeated and unknown elements and stray text are passed over without a report; only
    // the level that the misspelling leaves absent is listed.
    ASSERT_EQ(ContentReport::getInstance().GetProblems().size(), 1u);
    EXPECT_TRUE(HasProblem(folder.string() + "/Stage.xml", "StageData 2 (line 3) lacks <MonLevel1>"));
}

TEST_F(XmlLoaderTest, EventTextsFollowTheDeviceLanguage) {
    struct Case {
        eng::LanguageType language;
        const char* unit1Name;
        const char* unit2Name;
        const char* firstPage;
    };
    // German and Chinese expect the English texts, the same fallback that the text tables have.
    const Case cases[] = {
        {eng::LanguageType::KOREAN, "용사", "장로", "안녕\n세계"},
        {eng::LanguageType::JAPANESE, "勇者", "長老", "こんにちは\n世界"},
        {eng::LanguageType::ENGLISH, "Hero", "Elder", "Hello\nworld"},
        {eng::LanguageType::GERMAN, "Hero", "Elder", "Hello\nworld"},
        {eng::LanguageType::CHINESE, "Hero", "Elder", "Hello\nworld"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unit1Name);
        // Loading appends and GetNowEvent returns the earliest match, so without this every later
        // case would find the Korean event again.
        EventClass::getInstance().DataInit();
        // The language must be set before loading: a record keeps one set of texts, chosen by the
        // tag of the language in force at that time.
        eng::setCurrentLanguage(c.language);
        ASSERT_TRUE(XmlLoader::getInstance().LoadEventXmlFile());
        const EVENT_ST* event = EventClass::getInstance().GetNowEvent(0, 0);
        ASSERT_NE(event, nullptr);
        EXPECT_EQ(event->unit1Name, c.unit1Name);
        EXPECT_EQ(event->unit2Name, c.unit2Name);
        EXPECT_EQ(event->contents[0], c.firstPage);
    }
}

TEST_F(XmlLoaderTest, EventsKeepFieldsAndBreakEveryPair) {
    ASSERT_TRUE(XmlLoader::getInstance().LoadEventXmlFile());
    const EventClass& events = EventClass::getInstance();
    ASSERT_EQ(events.GetEventCount(), 4);
    const EVENT_ST* event = events.GetNowEvent(0, 0);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->index, 0);
    EXPECT_EQ(event->UnitNum, 2);
    EXPECT_EQ(event->Unit1Number, 10);
    EXPECT_EQ(event->Unit2Number, 3);
    // Three pages are in use, yet the record always holds 30; the pages behind them have portrait
    // number 0 and empty text, as the checks of page 29 show.
    EXPECT_EQ(event->PageCount, 3);
    EXPECT_EQ(event->PageUnitNumber[0], 0);
    EXPECT_EQ(event->PageUnitNumber[1], 1);
    EXPECT_EQ(event->PageUnitNumber[29], 0);
    ASSERT_EQ(event->contents.size(), 30u);
    // Event texts have every backslash-n pair on a page broken, unlike the Unit table, where only
    // the first one in a line is.
    EXPECT_EQ(event->contents[1], "one\ntwo\nthree");
    // Entities and character references are expanded; "%s" is left for the dialog.
    EXPECT_EQ(event->contents[2], "Hi %s & <friends> A");
    EXPECT_EQ(event->contents[29], "");

    // The arguments are stage and phase, not a position; that this event also has index 1 comes
    // from its being second in the file.
    const EVENT_ST* won = events.GetNowEvent(0, 1);
    ASSERT_NE(won, nullptr);
    EXPECT_EQ(won->index, 1);
    EXPECT_EQ(won->contents[0], "a <b> c");  // CDATA kept
    EXPECT_EQ(won->unit2Name, "");           // absent: empty text
}

TEST_F(XmlLoaderTest, GetNowEventReturnsTheEarliestMatch) {
    XmlLoader::getInstance().LoadEventXmlFile();
    const EventClass& events = EventClass::getInstance();
    const EVENT_ST* first = events.GetNowEvent(0, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->unit1Name, "Hero");
    // Index 0 shows that the match is the first record of the file and not a later one.
    EXPECT_EQ(first->index, 0);
    // Both numbers must match: stage 0 has events but none for phase 2, and there is no nearest
    // match to fall back on.
    EXPECT_EQ(events.GetNowEvent(0, 2), nullptr);
    EXPECT_EQ(events.GetNowEvent(1, 0), nullptr);
    EXPECT_EQ(events.GetNowEvent(15, 4), nullptr);
    // Stage first, phase second: the event of stage 2, phase 3 is not (3, 2).
    EXPECT_NE(events.GetNowEvent(2, 3), nullptr);
    EXPECT_EQ(events.GetNowEvent(3, 2), nullptr);
}

TEST_F(XmlLoaderTest, PageCountIsKeptWithinThePagesARecordHolds) {
    XmlLoader::getInstance().LoadEventXmlFile();
    const EVENT_ST* event = EventClass::getInstance().GetNowEvent(2, 3);
    ASSERT_NE(event, nullptr);
    // The file says 31; the value is cut to 30 so that a loop up to PageCount stays within
    // contents.
    EXPECT_EQ(event->PageCount, 30);
    ASSERT_EQ(event->contents.size(), 30u);
    const std::string file = kFixtures + "xml/Event.xml";
    // The report gives the value as it stood in the file, not the one that was kept, together with
    // the line of the record.
    EXPECT_TRUE(HasProblem(file, "EventData 4 (line 49): <PageCount> 31 is outside 0..30"));
    // A portrait number without a portrait is a problem of its own, reported beside the page count
    // of the same record.
    EXPECT_TRUE(HasProblem(file, "EventData 4 (line 49): <PageUnitNumber_1> 5 names no portrait"));
    // The shown pages lacking their elements are listed too.
    EXPECT_TRUE(HasProblem(file, "EventData 4 (line 49) lacks <PageUnitNumber_2>"));
}

TEST_F(XmlLoaderTest, BrokenAndMissingFilesAreReportedByNameAndLoadingGoesOn) {
    XmlLoader& loader = XmlLoader::getInstance();
    const std::string dir = kFixtures + "broken/";
    loader.SetXmlDirectory(dir);
    // Loads all four catalogs in one call. Each file here fails in a different way, and the calls
    // after the first failure must still be made.
    loader.LoadXmlFile();
    // Malformed XML leaves the catalog empty: no record from such a file is taken over.
    EXPECT_EQ(UnitDef::getInstance().GetUnitCount(), 0);
    EXPECT_EQ(PassiveSkill::getInstance().GetPassiveSkillCount(), 0);
    EXPECT_EQ(StageMgr::getInstance().GetStageCount(), 0);
    EXPECT_EQ(EventClass::getInstance().GetEventCount(), 0);

    EXPECT_TRUE(HasProblem(dir + "Units.xml", "malformed XML"));
    EXPECT_TRUE(HasProblem(dir + "Passive.xml", "no <Root> element"));
    EXPECT_TRUE(HasProblem(dir + "Stage.xml", "no <Stages> element inside <Root>"));
    EXPECT_TRUE(HasProblem(dir + "Event.xml", "missing"));
    // Four files, four problems: each failure is reported once, and a file without its outer
    // elements does not add a list of missing fields.
    EXPECT_EQ(ContentReport::getInstance().GetProblems().size(), 4u);

    // One file's failure does not stop the next one from loading.
    loader.SetXmlDirectory(kFixtures + "xml/");
    // The loader is not left in a failed state; with a good directory the same instance reads all
    // four events.
    EXPECT_TRUE(loader.LoadEventXmlFile());
    EXPECT_EQ(EventClass::getInstance().GetEventCount(), 4);
}

}  // namespace
