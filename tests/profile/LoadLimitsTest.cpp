// The profile's repairs at their limits: each saved value exactly at the end
// of its range loads as it is, and one step beyond loads as that end; an id
// exactly at the id counter moves the counter above it.
#include <functional>
#include <string>

#include "tests/units/ModelTestFixture.h"

namespace {

class LoadLimitsTest : public ModelTest {
protected:
    // A fresh save, then `key` set to `value`, loaded by a game just started.
    void LoadWith(const std::string& key, int value) {
        Restart();
        Store().setIntegerForKey("version", PlayerData::kSaveVersion);
        Store().setIntegerForKey("accountlevel", 3);
        Store().setIntegerForKey(key, value);
        PlayerData::getInstance().LoadData();
    }
};

TEST_F(LoadLimitsTest, EachRangeKeepsItsEndsAndRepairsOneStepBeyond) {
    struct Case {
        const char* key;
        int stored;
        int loaded;
        std::function<int()> read;
    };
    const int lastStage = SingletonClass::kLastMainStage + 1;
    const int lastPlace = SingletonClass::kLocationCount - 1;
    const Case cases[] = {
        {"mainmissiontype", 4, 4, [] { return SingletonClass::getInstance().mainMissionType; }},
        {"mainmissiontype", 5, 4, [] { return SingletonClass::getInstance().mainMissionType; }},
        {"eventusernumber", 1, 1, [] { return PlayerData::getInstance().eventUserNumber; }},
        {"eventusernumber", 0, 1, [] { return PlayerData::getInstance().eventUserNumber; }},
        {"eventusernumber", 6, 6, [] { return PlayerData::getInstance().eventUserNumber; }},
        {"eventusernumber", 7, 6, [] { return PlayerData::getInstance().eventUserNumber; }},
        {"nowstage", lastStage, lastStage, [] { return SingletonClass::getInstance().nowStage; }},
        {"nowstage", lastStage + 1, lastStage, [] { return SingletonClass::getInstance().nowStage; }},
        {"locationsavecount", lastPlace, lastPlace,
         [] { return SingletonClass::getInstance().locationSaveCount; }},
        {"locationsavecount", lastPlace + 1, lastPlace,
         [] { return SingletonClass::getInstance().locationSaveCount; }},
        // Quest 0 counts to 5 and pays 500: the count is held to the goal, not to the reward.
        {"questcount0", 5, 5, [] { return SingletonClass::getInstance().quests[0].questCount; }},
        {"questcount0", 6, 5, [] { return SingletonClass::getInstance().quests[0].questCount; }},
        {"queststate2", 2, 2, [] { return SingletonClass::getInstance().quests[2].questState; }},
        {"queststate2", 3, 2, [] { return SingletonClass::getInstance().quests[2].questState; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.stored);
        LoadWith(c.key, c.stored);
        EXPECT_EQ(c.read(), c.loaded);
    }
}

TEST_F(LoadLimitsTest, AnIdAtTheCounterMovesTheCounterAboveIt) {
    Store().setIntegerForKey("version", PlayerData::kSaveVersion);
    Store().setIntegerForKey("myunittotalindex", 7);
    Store().setIntegerForKey("unittotalnum", 2);
    Store().setStringForKey("unittotalvalue0", "6,1,4,-1,-1,0,0,0,2,1,1,1,1,1");
    Store().setStringForKey("unittotalvalue1", "7,2,9,-1,-1,0,0,0,2,1,1,1,1,1");
    PlayerData::getInstance().LoadData();
    ASSERT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 2);
    EXPECT_EQ(SingletonClass::getInstance().myUnitTotalIndex, 8);
}

TEST_F(LoadLimitsTest, TheLargestIdIsKeptAsItIs) {
    const int last = MyUnitMgr::kMaxUnitId;
    Store().setIntegerForKey("version", PlayerData::kSaveVersion);
    Store().setIntegerForKey("myunittotalindex", 3);
    Store().setIntegerForKey("unittotalnum", 1);
    Store().setStringForKey("unittotalvalue0", std::to_string(last) + ",1,4,-1,-1,0,0,0,2,1,1,1,1,1");
    PlayerData::getInstance().LoadData();
    const auto& units = MyUnitMgr::getInstance().GetMyUnitList();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(units[0]->GetMyUnitIndex(), last);
}

}  // namespace
