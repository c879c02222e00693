// MyUnitMgr: gaining units and their side effects, records, selling, sorting,
// counts and lookups.
#include <algorithm>
#include <climits>

#include "engine/core/Node.h"
#include "tests/units/ModelTestFixture.h"

namespace {

// Gains a unit the way the game hands one out. The third argument is false, so the zero tier and
// rates and the -1 passives after it are not taken as given: a kind 2 unit gained this way comes
// out with tier 2, rates of 1.0 and two passives.
UnitClass* Gain(int kind) {
    return MyUnitMgr::getInstance().CreateMyUnit(kind, 0, false, 0, 0, 0, 0, 0, 0, -1, -1);
}

// Ids in roster order, so one comparison checks both which units are owned and how they are
// arranged.
std::vector<int> RosterIds() {
    std::vector<int> ids;
    for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList())
        ids.push_back(unit->GetMyUnitIndex());
    return ids;
}

}  // namespace

// Kinds run in threes: 0, 3, 6 and 9 are base forms, 1, 4, 7 and 10 first forms, 2, 5, 8 and 11
// final forms. The tables below pick their kinds by this pattern.
class MyUnitMgrTest : public ModelTest {
protected:
    // A fresh profile for one case of a table: nothing owned, the catalogs
    // loaded, the story at `nowStage`.
    static SingletonClass& FreshStoryAt(int nowStage) {
        // Restart() comes before the lookup so that the returned reference belongs to the fresh
        // profile.
        Restart();
        SingletonClass& game = SingletonClass::getInstance();
        game.nowStage = nowStage;
        return game;
    }
    // Checks both outputs of a main mission goal: the ready flag and the progress number, which
    // some goals leave at 0 even when they are met.
    static void ExpectMainMission(bool ready, int valueCount) {
        const SingletonClass& game = SingletonClass::getInstance();
        EXPECT_EQ(game.missions[MISSION_MAIN].isReady, ready);
        EXPECT_EQ(game.mainMissionValueCount, valueCount);
    }
};

// Passives are checked by range because their exact values are not fixed. A hundred rounds give a
// final form that drew the same passive twice a chance to show up.
TEST_F(MyUnitMgrTest, GainedUnitsGetPassivesByStageAndIdsInOrder) {
    SingletonClass& game = SingletonClass::getInstance();
    for (int round = 0; round < 100; ++round) {
        MyUnitMgr::getInstance().DeleteAllUnits();
        const UnitClass* base = Gain(0);
        const UnitClass* first = Gain(1);
        const UnitClass* final = Gain(2);
        ASSERT_TRUE(base && first && final);
        EXPECT_EQ(base->passive1, -1);
        EXPECT_EQ(base->passive2, -1);
        EXPECT_GE(first->passive1, 0);
        EXPECT_LE(first->passive1, 33);
        EXPECT_EQ(first->passive2, -1);
        EXPECT_GE(final->passive1, 0);
        EXPECT_LE(final->passive2, 33);
        ASSERT_NE(final->passive1, final->passive2);
        EXPECT_EQ(final->tier, 2);
        // The last 44 characters are the five rates: five times eight characters plus four commas.
        // Cutting there leaves out the id and passives, which differ from round to round.
        EXPECT_EQ(final->GetUnitTotalValue().substr(final->GetUnitTotalValue().size() - 44),
                  "1.000000,1.000000,1.000000,1.000000,1.000000");
    }
    // Ids come from myUnitTotalIndex, which only grows.
    EXPECT_EQ(RosterIds(), (std::vector<int>{297, 298, 299}));
    // 100 rounds of three gains use up 300 ids. DeleteAllUnits() does not turn the counter back,
    // so the last round holds 297 to 299.
    EXPECT_EQ(game.myUnitTotalIndex, 300);
    EXPECT_EQ(game.isMyMon[0], 1);
    EXPECT_EQ(game.isMyMon[2], 1);
    EXPECT_EQ(game.isMyMon[3], 0);
}

// With the third argument true, the tier, rates and passives passed in are used as they are. The
// record shows where each lands: id 0, kind 7, level 3, passives 12 and 20, two passive levels and
// experience at 0, tier 5, then the five rates.
TEST_F(MyUnitMgrTest, GivenSkillsKeepTierRatesAndPassives) {
    UnitClass* unit =
        MyUnitMgr::getInstance().CreateMyUnit(7, 3, true, 5, 1.3f, 1.2f, 1.1f, 0.9f, 1.4f, 12, 20);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetUnitTotalValue(), "0,7,3,12,20,0,0,0,5,1.300000,1.200000,1.100000,0.900000,1.400000");
}

// The kind has to be checked before anything is written: a refusal must leave the roster, the id
// counter and the owned-kind marks as they were.
TEST_F(MyUnitMgrTest, KindMissingFromTheCatalogIsRefused) {
    EXPECT_EQ(Gain(50), nullptr);
    EXPECT_EQ(AddPlainUnit(-1), nullptr);
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 0);
    EXPECT_EQ(SingletonClass::getInstance().myUnitTotalIndex, 0) << "no id is spent on a refused unit";
    EXPECT_EQ(SingletonClass::getInstance().isMyMon[50], 0);
}

TEST_F(MyUnitMgrTest, GainIsAnnouncedOnlyAfterTheTutorialAndTheFirstUnit) {
    SingletonClass::getInstance().nowStage = 0;
    Gain(0);
    Gain(1);
    EXPECT_TRUE(viewEvents.empty());
    SingletonClass::getInstance().nowStage = 3;
    // Emptying the roster makes the next gain a first unit again, which stays silent. The number
    // announced is not the id: kinds 0 to 3 get ids 2 to 5 here, because the first two gains
    // already used 0 and 1.
    MyUnitMgr::getInstance().DeleteAllUnits();
    Gain(0);
    Gain(1);
    Gain(2);
    Gain(3);
    EXPECT_EQ(viewEvents, (std::vector<std::string>{"gained 1", "gained 2", "gained 3"}));
    EXPECT_TRUE(PlayedEffects().empty()) << "the roster plays no sound itself";
}

// Three units unlock MISSION_3VS3, four base forms MISSION_BRONZE and five units MISSION_TOTALWAR.
// isFirstReady records that the unlock has happened, while isReady may drop again afterwards, so
// later gains have to look at the former.
TEST_F(MyUnitMgrTest, FirstUnlocksHappenOnceAndOnlyAfterTheTutorial) {
    SingletonClass& game = SingletonClass::getInstance();
    MISSION_ST& versus = game.missions[MISSION_3VS3];
    MISSION_ST& totalWar = game.missions[MISSION_TOTALWAR];
    MISSION_ST& bronze = game.missions[MISSION_BRONZE];

    game.nowStage = 0;
    // Five base forms would meet all three thresholds, so nowStage alone is holding the unlocks
    // back.
    for (int i = 0; i < 5; ++i) Gain(0);
    EXPECT_FALSE(versus.isFirstReady) << "nothing unlocks while nowStage is 0";
    EXPECT_FALSE(bronze.isFirstReady);

    // Without this the next gain would be the sixth unit, and the thresholds could not be watched
    // one at a time.
    MyUnitMgr::getInstance().DeleteAllUnits();
    game.nowStage = 3;
    Gain(0);
    Gain(3);
    EXPECT_FALSE(versus.isFirstReady);
    Gain(6);  // third unit
    EXPECT_TRUE(versus.isFirstReady);
    EXPECT_TRUE(versus.isReady);
    EXPECT_EQ(versus.monCount, 3);
    versus.isReady = false;  // played; cooling down
    Gain(9);                 // fourth unit: the kind is not unlocked again
    EXPECT_FALSE(versus.isReady);
    EXPECT_TRUE(bronze.isFirstReady) << "four stage-0 units";
    EXPECT_FALSE(totalWar.isFirstReady);
    // A first form counts towards the five units but not towards the base forms. One first form
    // and no final form leave silver and gold locked.
    Gain(1);  // fifth unit
    EXPECT_TRUE(totalWar.isFirstReady);
    EXPECT_FALSE(game.missions[MISSION_SILVER].isFirstReady);
    EXPECT_FALSE(game.missions[MISSION_GOLD].isFirstReady);
}

// On a gain, stage 2 asks for three units, stage 7 for five first forms and stage 11 for four
// final forms. Only the stage 2 goal reports its progress in mainMissionValueCount here; the other
// rows leave it at 0.
TEST_F(MyUnitMgrTest, StageGoalsReadyTheMainMissionOnGain) {
    struct Case {
        const char* what;
        int nowStage;
        std::vector<int> kinds;
        bool mainReady;
        int valueCount;
    };
    // Repeated kinds count separately: the five first forms of stage 7 include kind 1 twice. Each
    // goal has a row that falls one unit short and a row that just meets it.
    const Case cases[] = {
        {"stage 2 with two units", 2, {0, 3}, false, 2},
        {"stage 2 with three units", 2, {0, 3, 6}, true, 3},
        {"stage 7 with four first forms", 7, {1, 4, 7, 10}, false, 0},
        {"stage 7 with five first forms", 7, {1, 4, 7, 10, 1}, true, 0},
        {"stage 11 with four final forms", 11, {2, 5, 8, 11}, true, 0},
        {"stage 11 with three final forms", 11, {2, 5, 8}, false, 0},
        {"stage 3 ignores the roster", 3, {0, 3, 6, 9, 1}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStoryAt(c.nowStage);
        for (int kind : c.kinds) ASSERT_NE(Gain(kind), nullptr);
        ExpectMainMission(c.mainReady, c.valueCount);
    }
}

TEST_F(MyUnitMgrTest, MainMissionGoalIsReadiedOnEveryGainWhileItHoldsButTheUnlockOnlyOnce) {
    SingletonClass& game = SingletonClass::getInstance();
    game.nowStage = 11;
    for (int kind : {2, 5, 8, 11}) ASSERT_NE(Gain(kind), nullptr);
    ASSERT_TRUE(game.missions[MISSION_MAIN].isReady);
    ASSERT_TRUE(game.missions[MISSION_GOLD].isReady);
    // Both flags are cleared by hand while the four final forms stay in the roster. The next gain,
    // a base form, adds nothing to either condition, yet the main goal is tested again and still
    // holds, whereas the gold unlock has already been used.
    game.missions[MISSION_MAIN].isReady = false;
    game.missions[MISSION_GOLD].isReady = false;  // played; cooling down
    ASSERT_NE(Gain(0), nullptr);                  // any further gain
    EXPECT_TRUE(game.missions[MISSION_MAIN].isReady);
    EXPECT_FALSE(game.missions[MISSION_GOLD].isReady);
}

// The handler runs only when a main scene is set. The first gain at stage 1 comes without one and
// must not call it; the second comes with one and calls it once.
TEST_F(MyUnitMgrTest, StageOneGainEndsTheTownTutorialWhenTheTownIsShowing) {
    SingletonClass::getInstance().nowStage = 1;
    int tutorialEnds = 0;
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    roster.SetUnTutorialHandler([&tutorialEnds] { ++tutorialEnds; });
    Gain(0);
    EXPECT_EQ(tutorialEnds, 0) << "no town scene set";
    eng::Node town;
    roster.SetMainScene(&town);
    Gain(0);
    EXPECT_EQ(tutorialEnds, 1);
    // The town is a local node, so the roster has to let go of its pointer before the node goes
    // out of scope.
    roster.RemoveScene();
    EXPECT_EQ(roster.GetMainScene(), nullptr);
}

// Calls SetCheckMainMission() directly on units with chosen levels. Unlike the check on a gain, it
// reports a count of 4 for the final forms of stage 11.
TEST_F(MyUnitMgrTest, RosterChecksOfTheMainMissionChain) {
    struct Case {
        const char* what;
        int nowStage, mainMissionType;
        std::vector<std::pair<int, int>> units;  // kind, level
        bool mainReady;
        int valueCount;
    };
    // Stage 9 counts units above level 11, so a unit at exactly 11 lowers the count from 5 to 4.
    // Stage 13 needs one unit above 25 and leaves the count at 0. In the last row the five first
    // forms would meet the stage 7 goal, but mainMissionType 1 keeps it from being checked.
    const Case cases[] = {
        {"stage 9: five units above level 11", 9, 0, {{0, 12}, {1, 20}, {2, 30}, {3, 12}, {4, 13}}, true, 5},
        {"stage 9: level 11 does not count", 9, 0, {{0, 11}, {1, 20}, {2, 30}, {3, 12}, {4, 13}}, false, 4},
        {"stage 13: one unit above 25", 13, 0, {{2, 26}}, true, 0},
        {"stage 13: none above 25", 13, 0, {{2, 25}, {5, 20}}, false, 0},
        {"stage 11: four final forms", 11, 0, {{2, 0}, {5, 0}, {8, 0}, {11, 0}}, true, 4},
        {"stage 7 during the after-victory story", 7, 1, {{1, 0}, {4, 0}, {7, 0}, {10, 0}, {1, 0}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FreshStoryAt(c.nowStage).mainMissionType = c.mainMissionType;
        for (const auto& [kind, level] : c.units) ASSERT_NE(AddPlainUnit(kind, level), nullptr);
        MyUnitMgr::getInstance().SetCheckMainMission();
        ExpectMainMission(c.mainReady, c.valueCount);
    }
}

// A record has fourteen values: id, kind, level, two passives, their two levels, experience, tier
// and five rates. Most fields get a different number here, so that a swapped pair shows.
TEST_F(MyUnitMgrTest, RecordParsingFollowsTheRecordLayout) {
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    const UnitClass* unit =
        roster.LoadStringValueUnit("3,10,5,2,-1,1,0,40,2,1.100000,1.000000,1.000000,1.000000,1.050000");
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetMyUnitIndex(), 3);
    EXPECT_EQ(unit->GetUnitKind(), 10);
    EXPECT_EQ(unit->level, 5);
    EXPECT_EQ(unit->passive1, 2);
    EXPECT_EQ(unit->passive2, -1);
    EXPECT_EQ(unit->passive1Level, 1);
    EXPECT_EQ(unit->passive2Level, 0);
    EXPECT_EQ(unit->exp, 40);
    EXPECT_EQ(unit->tier, 2);
    EXPECT_FLOAT_EQ(unit->hpRate, 1.1f);
    EXPECT_FLOAT_EQ(unit->attackRate, 1.0f);
    EXPECT_FLOAT_EQ(unit->criticalRate, 1.05f);
    EXPECT_EQ(SingletonClass::getInstance().isMyMon[10], 1);
    // The unit keeps id 3 from its record while the counter stays at 0. Whoever loads records must
    // raise the counter afterwards, or later gains could run into loaded ids.
    EXPECT_EQ(SingletonClass::getInstance().myUnitTotalIndex, 0) << "loading does not hand out ids";
    EXPECT_EQ(roster.LoadStringValueUnit(""), nullptr);
    EXPECT_EQ(roster.GetMyUnitCount(), 1);
}

// A record without a usable kind is dropped; any other damage is repaired field by field. The
// repaired unit is compared through the record it writes back, so the test also covers what the
// next save would store.
TEST_F(MyUnitMgrTest, DamagedRecordsAreSkippedOrRepaired) {
    struct Case {
        const char* what;
        const char* record;
        bool loaded;
        const char* stored;  // the record the unit writes back, when loaded
    };
    // In the row of negative and huge values, level -7 becomes 0, passives 40 and -9 become -1,
    // passive levels -3 and 99999999999 become 0 and 9, experience -5 becomes 0, tier 77 becomes
    // 5, and all five rates become 1. A missing passive reads as 0, which is a valid passive and
    // so stays. A rate of 0.01 is kept, while 0.001 is replaced by 1.
    const Case cases[] = {
        {"kind not in the catalog", "1,50,3,-1,-1,0,0,0,2,1,1,1,1,1", false, nullptr},
        {"negative kind", "1,-4,3,-1,-1,0,0,0,2,1,1,1,1,1", false, nullptr},
        {"more than fourteen values", "2,4,1,5,-1,0,0,7,2,1.5,1,1,1,1,99,98,97", true,
         "2,4,1,5,-1,0,0,7,2,1.500000,1.000000,1.000000,1.000000,1.000000"},
        {"missing values are zero, rates made usable", "3,1,2", true,
         "3,1,2,0,0,0,0,0,1,1.000000,1.000000,1.000000,1.000000,1.000000"},
        {"non-numeric pieces other than the kind read as zero", "4,1,y,z,q,1x", true,
         "4,1,0,0,0,1,0,0,1,1.000000,1.000000,1.000000,1.000000,1.000000"},
        // Without a kind there is no unit to rebuild: reading it as kind 0 would
        // hand the player a unit they never owned.
        {"kind piece not a number", "4,x,y,z", false, nullptr},
        {"kind piece empty", "5,,3,-1,-1,0,0,0,2,1,1,1,1,1", false, nullptr},
        {"a single piece", "garbage", false, nullptr},
        {"negative and huge values", "5,2,-7,40,-9,-3,99999999999,-5,77,nan,inf,-1,0,1e30", true,
         "5,2,0,-1,-1,0,9,0,5,1.000000,1.000000,1.000000,1.000000,1.000000"},
        {"vanishing rates", "0,4,0,5,-1,0,0,0,2,1e-30,0.001,0.01,1,1", true,
         "0,4,0,5,-1,0,0,0,2,1.000000,1.000000,0.010000,1.000000,1.000000"},
        {"level above the catalog cap", "6,0,500,-1,-1,0,0,10,3,1,1,1,1,1", true,
         "6,0,29,-1,-1,0,0,10,3,1.000000,1.000000,1.000000,1.000000,1.000000"},
        {"id already taken", "5,3,0,-1,-1,0,0,0,2,1,1,1,1,1", true,
         "7,3,0,-1,-1,0,0,0,2,1.000000,1.000000,1.000000,1.000000,1.000000"},
        {"id out of range", "-8,3,0,-1,-1,0,0,0,2,1,1,1,1,1", true,
         "8,3,0,-1,-1,0,0,0,2,1.000000,1.000000,1.000000,1.000000,1.000000"},
        {"only commas", ",,,,,,,,,,,,,", false, nullptr},
        {"blanks and a sign as atoi reads them", " 9, +1, 2,-1,-1,0,0,0,2,1,1,1,1,1", true,
         "9,1,2,-1,-1,0,0,0,2,1.000000,1.000000,1.000000,1.000000,1.000000"},
    };
    // All rows load into one roster, so their order matters. By the row with the taken id 5, ids 0
    // and 2 to 6 are in use; the unit gets 7, one above the highest, although 1 is free. The row
    // with id -8 then gets 8.
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = roster.GetMyUnitCount();
        const UnitClass* unit = roster.LoadStringValueUnit(c.record);
        ASSERT_EQ(unit != nullptr, c.loaded);
        EXPECT_EQ(roster.GetMyUnitCount(), before + (c.loaded ? 1 : 0));
        if (unit) {
            EXPECT_EQ(unit->GetUnitTotalValue(), c.stored);
            // A repaired unit must still be fit to fight: zero health or a zero turn time would
            // mean that a bad rate got through.
            EXPECT_GT(unit->maxHp, 0);
            EXPECT_GT(unit->turnTime, 0.0f);
        }
    }
    EXPECT_EQ(SingletonClass::getInstance().isMyMon[50], 0);
}

TEST_F(MyUnitMgrTest, SellingKeepsTheOrderOfTheOthers) {
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    for (int kind : {0, 3, 6, 9, 1}) AddPlainUnit(kind);
    // Ids follow the order of adding, so id 2 is the kind 6 unit in the middle. Selling deletes
    // the unit, so from here on it is looked up by id and not through this pointer.
    UnitClass* sold = roster.GetUnitToUnitIndex(2);
    ASSERT_NE(sold, nullptr);
    EXPECT_TRUE(roster.SellMyUnit(sold));
    EXPECT_EQ(RosterIds(), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(roster.GetUnitToUnitIndex(2), nullptr);
    // This unit lives on the stack. If the roster deleted it, the program would have undefined
    // behavior, so SellMyUnit() has to find a unit in its list before deleting it.
    UnitClass stranger(0, 0, -1, -1, 0, 0, 0, 2, 1, 1, 1, 1, 1);
    EXPECT_FALSE(roster.SellMyUnit(&stranger)) << "a unit outside the roster is not deleted";
    EXPECT_FALSE(roster.SellMyUnit(nullptr));
    AddPlainUnit(0);
    EXPECT_EQ(RosterIds().back(), 5) << "ids of sold units are not reused";
}

TEST_F(MyUnitMgrTest, SellingRemovesTheTownFigureOnlyWhileTheTownLives) {
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    UnitClass* unit = AddPlainUnit(0);
    eng::Node layer;
    // The layer owns the figure; the unit holds a plain pointer to it. RemoveScene() therefore
    // clears the unit's pointer without touching the layer, which keeps its one child.
    eng::Node* figure = layer.addChild(std::make_unique<eng::Node>());
    unit->townButton = figure;
    unit->townLayer = &layer;
    roster.RemoveScene();  // the town was left: the figure may be gone
    EXPECT_EQ(unit->townButton, nullptr);
    EXPECT_EQ(layer.getChildrenCount(), 1u);

    // Set again because RemoveScene() cleared it. With the link in place, the sale takes the
    // figure out of the layer.
    unit->townButton = figure;
    unit->townLayer = &layer;
    EXPECT_TRUE(roster.SellMyUnit(unit));
    EXPECT_EQ(layer.getChildrenCount(), 0u);
}

TEST_F(MyUnitMgrTest, FreeUnitsAreThoseWithoutATeamSlot) {
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    for (int i = 0; i < 6; ++i) AddPlainUnit(i);
    // Units were added in kind order, so the list position equals the kind. Slot 0 is a real team
    // slot, so the unit in it is not free: six units less three with slots leaves 3.
    roster.GetMyUnitList()[0]->SetSelectNum(0);
    roster.GetMyUnitList()[2]->SetSelectNum(1);
    roster.GetMyUnitList()[5]->SetSelectNum(3);
    EXPECT_EQ(roster.GetFreeUnitCount(), 3);
    // Units in a team are counted too: kinds 0 and 3 are the base forms, and kind 0 holds slot 0.
    EXPECT_EQ(roster.GetStageUnitCount(0), 2);
    EXPECT_EQ(roster.GetStageUnitCount(2), 2);
}

TEST_F(MyUnitMgrTest, SortingPutsTheHighestSortValueFirst) {
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    // Sort values (see the unit tests): kind 0 L0 17939, kind 9 L0 16798,
    // kind 4 L0 52736, kind 6 L0 22784, kind 0 L10 36642.
    AddPlainUnit(0, 0);
    AddPlainUnit(9, 0);
    AddPlainUnit(4, 0);
    AddPlainUnit(6, 0);
    AddPlainUnit(0, 10);
    roster.SetSoltingMyUnit();
    // By id the sort values are 17939, 16798, 52736, 22784 and 36642, so descending order gives
    // ids 2, 4, 3, 0, 1.
    EXPECT_EQ(RosterIds(), (std::vector<int>{2, 4, 3, 0, 1}));

    // A tie may end in either order, but no unit is lost or doubled.
    AddPlainUnit(4, 0);
    roster.SetSoltingMyUnit();
    std::vector<int> ids = RosterIds();
    EXPECT_EQ(std::vector<int>(ids.begin() + 2, ids.end()), (std::vector<int>{4, 3, 0, 1}));
    // Ids 2 and 5 are both kind 4 at level 0 and share the top value. Sorting just these two ids
    // makes the check independent of which came first.
    std::sort(ids.begin(), ids.begin() + 2);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 2), (std::vector<int>{2, 5}));
    const auto& units = roster.GetMyUnitList();
    EXPECT_TRUE(std::is_sorted(units.begin(), units.end(), MyUnitMgr::comp));
    // The standard sorting algorithms require that an element never comes before itself; a
    // comparison that returned true for equal units would be undefined behavior there.
    EXPECT_FALSE(MyUnitMgr::comp(units[0], units[0])) << "a strict order";
}

// Id 0 belonged to the first unit added, so a null lookup shows that it is really gone.
TEST_F(MyUnitMgrTest, DeleteAllEmptiesTheRoster) {
    for (int i = 0; i < 4; ++i) AddPlainUnit(i);
    MyUnitMgr::getInstance().DeleteAllUnits();
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 0);
    EXPECT_EQ(MyUnitMgr::getInstance().GetUnitToUnitIndex(0), nullptr);
}

// 33 is the last valid passive and 34 the first beyond it. Each slot is judged alone: the empty
// first slot does not pull the second passive forward.
TEST_F(MyUnitMgrTest, GivenPassivesOutsideTheCatalogRangeLeaveTheSlotEmpty) {
    UnitClass* unit = MyUnitMgr::getInstance().CreateMyUnit(5, 0, true, 3, 1, 1, 1, 1, 1, 34, 33);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->passive1, -1);
    EXPECT_EQ(unit->passive2, 33);
}
