// The shipped goal texts ask for what the rules count: every stage whose
// goal is a number names that number (and the level a level goal asks for)
// in each language, read from the same table the rules use.
#include <gtest/gtest.h>

#include <string>

#include "data/LanguageData.h"
#include "progress/MainMissionGoals.h"

namespace {

TEST(MainGoalTextTest, EveryCountedGoalTextNamesItsGoal) {
    for (const eng::LanguageType language :
         {eng::LanguageType::ENGLISH, eng::LanguageType::KOREAN, eng::LanguageType::JAPANESE}) {
        LanguageData& texts = LanguageData::getInstance();
        texts.DataInit();
        const std::string path = std::string(QH_SOURCE_DIR) + "/res/GameRes/txt/maintip" +
                                 LanguageData::GetFileSuffix(language) + ".txt";
        ASSERT_TRUE(texts.ReadTable(TextTable::MissionTip, path)) << path;
        for (int stage = 0; stage < 15; ++stage) {
            const MAIN_GOAL_ST goal = MainGoalOf(stage);
            const std::string& line = texts.GetMissionTip(stage);
            if (goal.goal > 1) {
                EXPECT_NE(line.find(std::to_string(goal.goal)), std::string::npos) << stage << ": " << line;
            }
            if (goal.kind == MainGoalKind::UnitsAtLevel) {
                EXPECT_NE(line.find("Lv." + std::to_string(goal.shownLevel)), std::string::npos)
                    << stage << ": " << line;
            }
        }
    }
    LanguageData::releaseInstance();
}

TEST(MainGoalTextTest, GoalsAreReachedAtTheirNumberNotOneBefore) {
    EXPECT_FALSE(MainGoalReached(2, 2));
    EXPECT_TRUE(MainGoalReached(2, 3));
    EXPECT_FALSE(UnitCountsForLevelGoal(9, 11));  // level 11 is shown as Lv.12
    EXPECT_TRUE(UnitCountsForLevelGoal(9, 12));
    EXPECT_TRUE(UnitCountsForLevelGoal(13, 26));
    EXPECT_EQ(MainGoalOf(-1).goal, 1);
    EXPECT_EQ(MainGoalOf(99).kind, MainGoalKind::Given);
}

}  // namespace
