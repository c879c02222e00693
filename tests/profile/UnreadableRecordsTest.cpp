// Unit records this build cannot read (a kind from a newer build, a record
// damaged past reading) are kept in the save exactly as they were, through
// every save, and the player is told once; the records it can read load as
// always.
#include <string>
#include <vector>

#include "tests/units/ModelTestFixture.h"

namespace {

// A record of the fixture catalog's kind 3, and two this build cannot read.
const std::string kReadable = "7,3,5,-1,-1,0,0,40,2,1,1,1,1,1";
const std::string kNewerKind = "8,999,12,-1,-1,0,0,0,2,1,1,1,1,1";
const std::string kDamaged = "9,x,1";

class UnreadableRecordsTest : public ModelTest {
protected:
    void WriteSave() {
        eng::SettingsStore& store = eng::SettingsStore::getInstance();
        store.setIntegerForKey("version", PlayerData::kSaveVersion);
        store.setStringForKey("username", "Keeper");
        store.setIntegerForKey("myunittotalindex", 8);
        store.setIntegerForKey("unittotalnum", 3);
        store.setStringForKey("unittotalvalue0", kNewerKind);
        store.setStringForKey("unittotalvalue1", kReadable);
        store.setStringForKey("unittotalvalue2", kDamaged);
    }
    // The records the store holds, in slot order.
    static std::vector<std::string> StoredRecords() {
        std::vector<std::string> records;
        for (int i = 0; i < PlayerData::kUnitRecordSlots; ++i) {
            const std::string record =
                eng::SettingsStore::getInstance().getStringForKey("unittotalvalue" + std::to_string(i));
            if (!record.empty()) records.push_back(record);
        }
        return records;
    }
    static void Restart() { qh::test::releaseProfile(); }
};

}  // namespace

TEST_F(UnreadableRecordsTest, RecordsThisBuildCannotReadSurviveEverySaveUnchanged) {
    WriteSave();
    for (int run = 0; run < 2; ++run) {
        PlayerData::getInstance().LoadData();
        ASSERT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 1 + run)
            << "the unit gained in the run before is back";
        // The player plays on: a new unit, two saves.
        MyUnitMgr::getInstance().AddMyUnit(1, 2, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        ASSERT_TRUE(PlayerData::getInstance().SaveData());
        ASSERT_TRUE(PlayerData::getInstance().SaveData());
        const std::vector<std::string> records = StoredRecords();
        EXPECT_EQ(std::count(records.begin(), records.end(), kNewerKind), 1) << "run " << run;
        EXPECT_EQ(std::count(records.begin(), records.end(), kDamaged), 1) << "run " << run;
        EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("unittotalnum"),
                  static_cast<int>(records.size()));
        // A unit gained later never takes the id a kept record holds.
        for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList())
            EXPECT_NE(unit->GetMyUnitIndex(), 8);
        MyUnitMgr::getInstance().DeleteAllUnits();
        Restart();
    }
}

TEST_F(UnreadableRecordsTest, ThePlayerIsToldOnceThroughTheSaveWarning) {
    WriteSave();
    std::vector<PlayerData::SaveProblem> told;
    PlayerData::getInstance().SetSaveProblemHandler([&told](const PlayerData::SaveProblem& problem) {
        told.push_back(problem);
        return true;
    });
    PlayerData::getInstance().LoadData();
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    ASSERT_TRUE(PlayerData::getInstance().SaveData());
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].kind, PlayerData::SaveProblem::Kind::RECORDS_KEPT);
    EXPECT_NE(told[0].reason.find("2 unit records"), std::string::npos) << told[0].reason;
    EXPECT_TRUE(PlayerData::getInstance().IsProgressKept()) << "the save itself is fine";
}
