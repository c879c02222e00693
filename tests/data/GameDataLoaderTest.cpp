// Start-up load: tables before catalogs, once per process, the language
// rule on real paths, the one problem report for missing, malformed and
// short content, and the shipped content itself.
#include <gtest/gtest.h>

#include <string>

#include "DataTestFixture.h"
#include "data/EventClass.h"
#include "data/LanguageData.h"
#include "data/PassiveSkill.h"
#include "data/StageMgr.h"
#include "data/UnitDef.h"

namespace {

class GameDataLoaderTest : public DataTest {};

const std::string kMini = kFixtures + "mini/";

TEST_F(GameDataLoaderTest, LoadsTheTablesOfTheDeviceLanguageBeforeTheCatalogs) {
    struct Case {
        eng::LanguageType language;
        const char* suffix;
        const char* firstUnitName;
    };
    const Case cases[] = {
        {eng::LanguageType::KOREAN, "_ko", "알파"},     {eng::LanguageType::JAPANESE, "_jp", "アルファ"},
        {eng::LanguageType::ENGLISH, "_en", "Alpha"},  {eng::LanguageType::FRENCH, "_en", "Alpha"},
        {eng::LanguageType::SPANISH, "_en", "Alpha"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.suffix);
        reset();
        eng::setCurrentLanguage(c.language);
        ASSERT_TRUE(GameDataLoader::LoadAll(kMini));
        // The catalog was built after the table: its names are filled.
        const UNIT_ST* unit = UnitDef::getInstance().GetUnitIndex(0);
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->name, c.firstUnitName);
        EXPECT_EQ(LanguageData::getInstance().GetUnitName(2), UnitDef::getInstance().GetUnitIndex(2)->name);
        // The tables of this language that the fixture lacks are named.
        EXPECT_TRUE(HasProblem(kMini + "txt/ui" + c.suffix + ".txt", "missing"));
    }
}

TEST_F(GameDataLoaderTest, ReportsEveryProblemOnceInOneMessage) {
    eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
    ASSERT_TRUE(GameDataLoader::LoadAll(kMini));

    // Short files: what is there, and what is needed.
    EXPECT_TRUE(HasProblem(kMini + "txt/unit_en.txt", "has 3 lines, lines 0 to 98 are needed"));
    EXPECT_TRUE(HasProblem(kMini + "txt/passivename_en.txt", "has 2 lines, lines 0 to 33 are needed"));
    EXPECT_TRUE(HasProblem(kMini + "xml/Units.xml", "holds 3 UnitData records, 99 are needed"));
    EXPECT_TRUE(HasProblem(kMini + "xml/Passive.xml", "holds 2 PassiveData records, 34 are needed"));
    // Missing and malformed files: only that, no second "short" line for them.
    EXPECT_TRUE(HasProblem(kMini + "txt/message_en.txt", "missing"));
    EXPECT_TRUE(HasProblem(kMini + "xml/Stage.xml", "missing"));
    EXPECT_TRUE(HasProblem(kMini + "xml/Event.xml", "malformed XML"));
    int stageProblems = 0;
    for (const auto& problem : ContentReport::getInstance().GetProblems()) {
        if (problem.file == kMini + "xml/Stage.xml") ++stageProblems;
    }
    EXPECT_EQ(stageProblems, 1);

    // Everything that was there is loaded.
    EXPECT_EQ(UnitDef::getInstance().GetUnitCount(), 3);
    EXPECT_EQ(PassiveSkill::getInstance().GetPassiveSkillCount(), 2);
    EXPECT_EQ(PassiveSkill::getInstance().GetPassiveSkillIndex(1)->name, "Guard");

    const std::string message = GameDataLoader::GetProblemMessage();
    for (const auto& problem : ContentReport::getInstance().GetProblems()) {
        EXPECT_NE(message.find(problem.file + ": " + problem.what), std::string::npos) << problem.file;
    }
}

TEST_F(GameDataLoaderTest, LoadsOncePerProcess) {
    eng::setCurrentLanguage(eng::LanguageType::ENGLISH);
    EXPECT_FALSE(GameDataLoader::IsLoaded());
    EXPECT_TRUE(GameDataLoader::LoadAll(kMini));
    const auto problems = ContentReport::getInstance().GetProblems().size();
    EXPECT_TRUE(GameDataLoader::IsLoaded());
    EXPECT_FALSE(GameDataLoader::LoadAll(kMini));
    EXPECT_EQ(UnitDef::getInstance().GetUnitCount(), 3);
    EXPECT_EQ(LanguageData::getInstance().GetLineCount(TextTable::Unit), 3);
    EXPECT_EQ(ContentReport::getInstance().GetProblems().size(), problems);
}

// The shipped content: whole catalogs, no problem reported, in every language.
TEST_F(GameDataLoaderTest, ShippedContentIsComplete) {
    const eng::LanguageType languages[] = {eng::LanguageType::KOREAN, eng::LanguageType::JAPANESE,
                                           eng::LanguageType::ENGLISH};
    for (eng::LanguageType language : languages) {
        SCOPED_TRACE(LanguageData::GetFileSuffix(language));
        reset();
        eng::setCurrentLanguage(language);
        ASSERT_TRUE(GameDataLoader::LoadAll());
        EXPECT_EQ(GameDataLoader::GetProblemMessage(), "");
        EXPECT_EQ(UnitDef::getInstance().GetUnitCount(), 99);
        EXPECT_EQ(PassiveSkill::getInstance().GetPassiveSkillCount(), 34);
        EXPECT_EQ(StageMgr::getInstance().GetStageCount(), 15);
        EXPECT_EQ(UnitDef::getInstance().GetUnitIndex(99), nullptr);
        for (int kind = 0; kind < 99; ++kind) {
            const UNIT_ST* unit = UnitDef::getInstance().GetUnitIndex(kind);
            ASSERT_NE(unit, nullptr);
            EXPECT_FALSE(unit->name.empty()) << "unit " << kind;
        }
        for (int stage = 0; stage < 15; ++stage) {
            for (int phase = 0; phase < 4; ++phase) {
                EXPECT_NE(EventClass::getInstance().GetNowEvent(stage, phase), nullptr) << stage << "/" << phase;
            }
        }
    }
}

}  // namespace
