// Start-up load: tables before catalogs, once per process, the language
// rule on real paths, the one problem report for missing, malformed and
// short content, and the shipped content itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "DataTestFixture.h"
#include "data/EventClass.h"
#include "data/LanguageData.h"
#include "data/PassiveSkill.h"
#include "data/StageMgr.h"
#include "data/UnitDef.h"

namespace {

class GameDataLoaderTest : public DataTest {
protected:
    // Starts over and runs the start-up load of the shipped content in `language`.
    bool LoadShipped(eng::LanguageType language) {
        reset();
        eng::setCurrentLanguage(language);
        return GameDataLoader::LoadAll();
    }
};

// The three languages the content ships in.
const eng::LanguageType kShippedLanguages[] = {eng::LanguageType::KOREAN, eng::LanguageType::JAPANESE,
                                               eng::LanguageType::ENGLISH};

const std::string kMini = kFixtures + "mini/";

TEST_F(GameDataLoaderTest, LoadsTheTablesOfTheDeviceLanguageBeforeTheCatalogs) {
    struct Case {
        eng::LanguageType language;
        const char* suffix;
        const char* firstUnitName;
    };
    const Case cases[] = {
        {eng::LanguageType::KOREAN, "_ko", "알파"},   {eng::LanguageType::JAPANESE, "_jp", "アルファ"},
        {eng::LanguageType::ENGLISH, "_en", "Alpha"}, {eng::LanguageType::FRENCH, "_en", "Alpha"},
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
    for (eng::LanguageType language : kShippedLanguages) {
        SCOPED_TRACE(LanguageData::GetFileSuffix(language));
        ASSERT_TRUE(LoadShipped(language));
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
                EXPECT_NE(EventClass::getInstance().GetNowEvent(stage, phase), nullptr)
                    << stage << "/" << phase;
            }
        }
    }
}

// Passive values as the battle rules read them: 0 and 25 change turnTime by
// int(turnTime x v), so even the fastest monster at Lv.99 must lose a whole
// second; chance passives roll v against 0..100, the rest scale by v; Steady
// must lower the gauge a hit takes, never turn it into a gain.
TEST_F(GameDataLoaderTest, ShippedPassiveValuesWorkAsTheirTextsSay) {
    ASSERT_TRUE(GameDataLoader::LoadAll());
    const PassiveSkill& skills = PassiveSkill::getInstance();
    ASSERT_EQ(skills.GetPassiveSkillCount(), 34);
    auto value = [&](int passive, int level) {
        const PASSIVESKILL_ST* skill = skills.GetPassiveSkillIndex(passive);
        return skill->FirstValue + skill->LevelUpAddValue * static_cast<float>(level);
    };

    float fastestTurn = 1e9f;
    float smallestPush = 1e9f;
    float largestPush = 0.0f;
    for (const auto& unit : UnitDef::getInstance().GetUnitList()) {
        fastestTurn = std::min(fastestTurn, unit->MaxTurnTime);
        smallestPush = std::min(smallestPush, unit->DefaultDelTurn);
        largestPush = std::max(largestPush, unit->DefaultDelTurn);
    }
    const float lastLevel = 98.0f;
    const float turnAtLastLevel = fastestTurn * (1.0f - lastLevel * 0.001f);
    for (int passive : {0, 25}) {
        SCOPED_TRACE(passive);
        EXPECT_LE(static_cast<int>(turnAtLastLevel * value(passive, 0)), -1);
        EXPECT_LE(static_cast<int>(turnAtLastLevel * value(passive, 9)), -1);
    }

    const int chances[] = {4, 5, 9, 11, 26, 32};
    for (int passive = 0; passive < 34; ++passive) {
        SCOPED_TRACE(passive);
        const bool chance = std::find(std::begin(chances), std::end(chances), passive) != std::end(chances);
        for (int level : {0, 9}) {
            if (chance) {
                EXPECT_GE(value(passive, level), 1.0f);
                EXPECT_LE(value(passive, level), 100.0f);
            } else {
                EXPECT_LE(std::fabs(value(passive, level)), 2.0f);
            }
        }
    }

    const float ownPush = largestPush * (1.0f + lastLevel * 0.001f);
    EXPECT_LT(value(28, 9), 0.0f);
    EXPECT_GE(smallestPush + ownPush * value(28, 9), 0.0f);
}

// The player is named on page 5 of stage 1's opening story: no page before
// it may show the name, the opening needs pages past it, and every shown
// page names a portrait the event has.
TEST_F(GameDataLoaderTest, ShippedStoryNamesThePlayerOnlyAfterTheNamingPage) {
    for (eng::LanguageType language : kShippedLanguages) {
        SCOPED_TRACE(LanguageData::GetFileSuffix(language));
        ASSERT_TRUE(LoadShipped(language));
        int pagesWithName = 0;
        for (const auto& event : EventClass::getInstance().GetEventList()) {
            SCOPED_TRACE(std::to_string(event->Stage) + "/" + std::to_string(event->EventType));
            ASSERT_GE(event->PageCount, 1);
            ASSERT_TRUE(event->UnitNum == 2 || event->UnitNum == 3);
            const bool opening = event->Stage == 1 && event->EventType == 0;
            if (opening) {
                EXPECT_GE(event->PageCount, 7);
            }
            for (int page = 0; page < event->PageCount; ++page) {
                const auto slot = static_cast<std::size_t>(page);
                EXPECT_GE(event->PageUnitNumber[slot], 0) << "page " << page;
                EXPECT_LT(event->PageUnitNumber[slot], event->UnitNum) << "page " << page;
                EXPECT_FALSE(event->contents[slot].empty()) << "page " << page;
                const bool named = event->contents[slot].find("%s") != std::string::npos;
                if (named) ++pagesWithName;
                if (event->Stage == 0 || (opening && page <= 5)) {
                    EXPECT_FALSE(named) << "page " << page;
                }
            }
        }
        EXPECT_GT(pagesWithName, 0);
    }
}

// Stage 0 is fought with the loan team (final forms at level 29): its
// enemies must be weak base forms.
TEST_F(GameDataLoaderTest, ShippedFirstBattleIsEasyForTheLoanTeam) {
    ASSERT_TRUE(GameDataLoader::LoadAll());
    const STAGE_ST* first = StageMgr::getInstance().GetStageInfo(0);
    ASSERT_NE(first, nullptr);
    ASSERT_GE(first->monCount, 1);
    for (int slot = 0; slot < first->monCount; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        EXPECT_EQ(first->Mon[i] % 3, 0) << "enemy " << slot;
        EXPECT_LE(first->MonLevel[i], 5) << "enemy " << slot;
        EXPECT_EQ(first->MonSkill1[i], -1) << "enemy " << slot;
    }
}

}  // namespace
