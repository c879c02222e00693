// Mission slots: their initial state, cool-downs, unlocking and the played
// mark.
#include <vector>

#include "ProgressFixture.h"

// Checks the life of a mission slot in the shared game state: the values it starts with, how it is
// unlocked and readied, how it counts battles until it returns, and how one slot is marked as
// played. A slot is driven by two flags: isFirstReady unlocks it for good, while isReady says it
// can be played now. SetCheckAllMission stands for one finished battle and moves the cool-downs of
// unlocked slots. The tests change the singleton's fields directly to skip unrelated steps, and
// rely on the fixture's reset and pinned clock for a known start.
TEST_F(ProgressTest, SlotsStartWaitingWithTheirCoolDownLengths) {
    // Indexed by slot. Only slots 5 to 11 have limits of their own; the first five and those from
    // 12 on hold 100.
    const int coolTimeMax[SingletonClass::kMissionCount] = {100, 100, 100, 100, 100, 10,  9,   8,   4,   5,
                                                            4,   1,   100, 100, 100, 100, 100, 100, 100, 100};
    for (int k = 0; k < SingletonClass::kMissionCount; ++k) {
        const MISSION_ST& slot = State().missions[static_cast<std::size_t>(k)];
        EXPECT_EQ(slot.missionType, k);
        EXPECT_EQ(slot.coolTimeMax, coolTimeMax[k]) << "slot " << k;
        EXPECT_FALSE(slot.isReady);
        EXPECT_FALSE(slot.isFirstReady);
        EXPECT_FALSE(slot.isNowPlay);
        EXPECT_EQ(slot.coolTime, 0);
    }
    EXPECT_EQ(State().mainMissionGoal,
              (std::array<int, 20>{1, 1, 3, 5, 3, 10, 1, 5, 1, 5, 20, 4, 20, 1, 1, 1, 1, 1, 1, 1}));
}

// Dirties one field of each sort, then expects DataInit to restore the starting values. These are
// not all zero: slot 7 must get its limit of 8 back and quest 0 its goal of 5.
TEST_F(ProgressTest, DataInitForgetsAPlayedProfile) {
    State().nowStage = 9;
    State().missions[7].isFirstReady = true;
    State().missions[7].coolTime = 4;
    State().quests[0].questCount = 3;
    State().isMyMon[40] = 1;
    State().gpsAddress = "Seoul";
    State().DataInit();
    EXPECT_EQ(State().nowStage, 0);
    EXPECT_FALSE(State().missions[7].isFirstReady);
    EXPECT_EQ(State().missions[7].coolTime, 0);
    EXPECT_EQ(State().missions[7].coolTimeMax, 8);
    EXPECT_EQ(State().quests[0].questCount, 0);
    EXPECT_EQ(State().quests[0].questGoal, 5);
    EXPECT_EQ(State().isMyMon[40], 0);
    EXPECT_TRUE(State().gpsAddress.empty());
}

// One unlocked slot and the number of SetCheckAllMission calls that bring it back. Slot 12 stands
// in for the slots with a limit of 100, hence 101 calls.
struct CoolDownCase {
    int slot;
    int battlesToReturn;  // coolTimeMax + 1
};

TEST_F(ProgressTest, UnlockedSlotsComeBackAfterTheirCoolDown) {
    const CoolDownCase cases[] = {
        {MISSION_BRONZE, 11}, {MISSION_SILVER, 10}, {MISSION_GOLD, 9},   {MISSION_3VS3, 5},
        {MISSION_2VS2, 6},    {MISSION_1VS1, 5},    {MISSION_NORMAL, 2}, {12, 101},
    };
    AddUnits({{0, 5}, {1, 5}, {2, 5}});
    for (const CoolDownCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot);
        MISSION_ST& slot = State().missions[static_cast<std::size_t>(c.slot)];
        State().SetFirstReadyMission(c.slot);
        ASSERT_TRUE(slot.isReady);
        // Cleared by hand because a ready slot does not count, so the cool-down could not start
        // otherwise.
        slot.isReady = false;  // the battle was played
        // Runs one call short of the return. For MISSION_NORMAL, with a limit of 1, that is a
        // single pass leaving coolTime at 1; the second call then resets it to 0 and readies the
        // slot.
        for (int battle = 1; battle < c.battlesToReturn; ++battle) {
            State().SetCheckAllMission();
            ASSERT_FALSE(slot.isReady) << "after " << battle << " battles";
            ASSERT_EQ(slot.coolTime, battle);
        }
        State().SetCheckAllMission();
        EXPECT_TRUE(slot.isReady);
        EXPECT_EQ(slot.coolTime, 0);
        // A ready slot does not count on.
        State().SetCheckAllMission();
        EXPECT_EQ(slot.coolTime, 0);
    }
}

// Traces the limit of 8 call by call: the count climbs to 8 with the slot still waiting, and the
// ninth call sets it to 0 and readies it.
TEST_F(ProgressTest, GoldCoolDownCountsToNineThenReadies) {
    AddUnits({{2, 20}, {5, 20}, {8, 20}, {11, 20}});
    MISSION_ST& gold = State().missions[MISSION_GOLD];
    // Setting the flag directly, instead of calling SetFirstReadyMission, leaves the slot unlocked
    // but not ready. Counting therefore starts with the first call, and the four enemies checked
    // at the end come from the slot's return.
    gold.isFirstReady = true;
    std::vector<int> seen;
    for (int battle = 0; battle < 9; ++battle) {
        State().SetCheckAllMission();
        seen.push_back(gold.coolTime);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_TRUE(gold.isReady);
    EXPECT_EQ(gold.monCount, 4);
}

TEST_F(ProgressTest, FirstFiveSlotsAndLockedSlotsNeverCoolDown) {
    AddUnits({{0, 5}, {1, 5}});
    for (int k = MISSION_MAIN; k <= MISSION_HARD; ++k) {
        State().missions[static_cast<std::size_t>(k)].isFirstReady = true;
    }
    // 200 battles exceed the 101 that the longest limit needs, so a slot that wrongly counted
    // would have become ready by now.
    for (int battle = 0; battle < 200; ++battle) {
        State().SetCheckAllMission();
    }
    for (int k = 0; k < SingletonClass::kMissionCount; ++k) {
        EXPECT_FALSE(State().missions[static_cast<std::size_t>(k)].isReady) << "slot " << k;
        EXPECT_EQ(State().missions[static_cast<std::size_t>(k)].coolTime, 0) << "slot " << k;
    }
}

// Slots from 12 on can be readied but get no enemies. Indexes outside the table must change
// nothing, and GetMission answers them with null, so callers have to check its result.
TEST_F(ProgressTest, UnusedSlotsOnlyBecomeReadyAndStrayIndexesAreIgnored) {
    for (int k = 12; k < SingletonClass::kMissionCount; ++k) {
        State().SetReadyMission(k);
        EXPECT_TRUE(State().missions[static_cast<std::size_t>(k)].isReady);
        EXPECT_EQ(State().missions[static_cast<std::size_t>(k)].monCount, 0);
    }
    for (int k : {-1, 20, 1000}) {
        State().SetReadyMission(k);
        State().SetFirstReadyMission(k);
        EXPECT_EQ(State().GetMission(k), nullptr);
    }
}

// A single SetFirstReadyMission call both unlocks the slot and readies it, with enemies already
// chosen. Three owned units give a line-up of three.
TEST_F(ProgressTest, UnlockingSetsFirstReadyAndBuildsTheLineUp) {
    AddUnits({{0, 5}, {3, 6}, {6, 7}});
    State().SetFirstReadyMission(MISSION_3VS3);
    const MISSION_ST& slot = State().missions[MISSION_3VS3];
    EXPECT_TRUE(slot.isFirstReady);
    EXPECT_TRUE(slot.isReady);
    EXPECT_EQ(slot.monCount, 3);
}

TEST_F(ProgressTest, OnlyOneMissionIsMarkedAsPlayed) {
    EXPECT_EQ(State().GetNowPlayMission(), nullptr);
    State().SetNowPlayMission(MISSION_GOLD);
    // Marking a second slot has to clear the first, since GetNowPlayMission returns a single slot.
    State().SetNowPlayMission(MISSION_SIMULATOR);
    ASSERT_NE(State().GetNowPlayMission(), nullptr);
    EXPECT_EQ(State().GetNowPlayMission()->missionType, MISSION_SIMULATOR);
    EXPECT_FALSE(State().missions[MISSION_GOLD].isNowPlay);
    // An index outside the table still removes the old mark, which leaves no mission played.
    State().SetNowPlayMission(42);
    EXPECT_EQ(State().GetNowPlayMission(), nullptr);
}

TEST_F(ProgressTest, GainedUnitsUnlockTheirKindsOnceWithAFreshLineUp) {
    State().nowStage = 1;
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    for (int i = 0; i < 3; ++i) {
        // Uses CreateMyUnit because the fixture's AddUnits skips the side effects of gaining a
        // unit, and those are what unlock the slots here. The third unit opens the 3-vs-3 and the
        // fourth opens bronze.
        ASSERT_NE(roster.CreateMyUnit(3 * i, 4, false, 2, 1, 1, 1, 1, 1, -1, -1), nullptr);
    }
    MISSION_ST& threeVsThree = State().missions[MISSION_3VS3];
    EXPECT_TRUE(threeVsThree.isFirstReady);
    EXPECT_TRUE(threeVsThree.isReady);
    EXPECT_EQ(threeVsThree.monCount, 3);
    EXPECT_FALSE(State().missions[MISSION_BRONZE].isFirstReady);

    threeVsThree.isReady = false;  // played; a fourth unit must not unlock it again
    ASSERT_NE(roster.CreateMyUnit(9, 4, false, 2, 1, 1, 1, 1, 1, -1, -1), nullptr);
    EXPECT_FALSE(threeVsThree.isReady);
    const MISSION_ST& bronze = State().missions[MISSION_BRONZE];
    EXPECT_TRUE(bronze.isFirstReady);
    EXPECT_TRUE(bronze.isReady);
    ASSERT_EQ(bronze.monCount, 4);
    for (int i = 0; i < 4; ++i) {
        ExpectEnemy(bronze, i, 0);
        // Sample of four level-4 units over five places: 16 / 5 = 3, so [1, 3].
        EXPECT_GE(bronze.monLevel[static_cast<std::size_t>(i)], 1);
        EXPECT_LE(bronze.monLevel[static_cast<std::size_t>(i)], 3);
    }
}

TEST_F(ProgressTest, TotalWarReArmsAtMostOnceEveryThreeHours) {
    State().totalWarStage = 2;
    // The refused call must not start the three-hour wait: the next one, at the same clock time,
    // succeeds once the slot is unlocked.
    EXPECT_FALSE(State().CheckTotalWarTime());  // still locked
    EXPECT_FALSE(State().missions[MISSION_TOTALWAR].isReady);

    State().missions[MISSION_TOTALWAR].isFirstReady = true;
    EXPECT_TRUE(State().CheckTotalWarTime());
    EXPECT_TRUE(State().missions[MISSION_TOTALWAR].isReady);
    // The run is four longer than the stage number, so stage 2 gives 6.
    EXPECT_EQ(State().totalWarTotal, 6);
    // 10800 seconds are three hours, counted from the moment of re-arming.
    EXPECT_DOUBLE_EQ(State().totalWarTime, now + 10800.0);

    State().missions[MISSION_TOTALWAR].isReady = false;  // fought
    now += 10800.0;                                      // exactly at the mark: not yet past
    EXPECT_FALSE(State().CheckTotalWarTime());
    now += 1.0;
    EXPECT_TRUE(State().CheckTotalWarTime());
    EXPECT_TRUE(State().missions[MISSION_TOTALWAR].isReady);
}
