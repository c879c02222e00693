// Enemy line-ups of every mission kind: tower floors, easy, the mixed kinds
// (hard, normal, N-vs-N) with their single-precision counts, bronze, silver
// and gold level samples, total war and the main line from the stage catalog.
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "ProgressFixture.h"

namespace {

// Builds line-ups for each mission kind from a prepared roster, floor or stage and checks enemy
// count, evolution stage and level. SetReadyMission is the usual way in: it writes the result into
// State().missions at the given slot, which the test then reads back. Total war differs, as
// GetTotalWarMon supplies one enemy per call after the run is armed. Where levels are random, a
// test repeats the creation, checks that nothing leaves the expected range and widens a second
// LevelRange to prove that both ends occur. A unit kind modulo 3 is its stage: 0 base, 1 first
// form, 2 final form.
struct LevelRange {
    int min;
    int max;
};

// Looks only at the first monCount places, so an empty line-up passes without a check. Callers
// therefore test the count themselves.
void ExpectLevelsIn(const MISSION_ST& slot, LevelRange range) {
    for (int i = 0; i < slot.monCount; ++i) {
        const int level = slot.monLevel[static_cast<std::size_t>(i)];
        EXPECT_GE(level, range.min) << "enemy " << i;
        EXPECT_LE(level, range.max) << "enemy " << i;
    }
}

// Widens `seen` to cover every enemy level of the slot.
void WidenBy(LevelRange& seen, const MISSION_ST& slot) {
    // Expects seen to start as {INT_MAX, INT_MIN}, so that the first level replaces both ends.
    for (int i = 0; i < slot.monCount; ++i) {
        seen.min = std::min(seen.min, slot.monLevel[static_cast<std::size_t>(i)]);
        seen.max = std::max(seen.max, slot.monLevel[static_cast<std::size_t>(i)]);
    }
}

}  // namespace

// ---- Tower ---------------------------------------------------------------------

struct TowerCase {
    int floor;
    int count;
    // Rows with fewer than four enemies leave the rest at 0. Those entries are not compared,
    // because the loop stops at count.
    int stages[4];
    int levels[4];
};

TEST_F(ProgressTest, TowerFloorsFollowTheFloorTable) {
    // In these rows the count grows from one to four enemies over floors 0 to 3 and then stays at
    // four. The pairs 9 and 10 sit on either side of a change: at 10 the last enemy becomes a
    // first form as well.
    const TowerCase cases[] = {
        {0, 1, {0}, {0}},
        {1, 2, {0, 0}, {1, 1}},
        {2, 3, {0, 0, 0}, {1, 2, 4}},
        {3, 4, {0, 0, 0, 0}, {2, 3, 4, 1}},  // 7 / 3.5 is exact: level 3
        {9, 4, {0, 0, 1, 0}, {6, 6, 7, 3}},
        {10, 4, {0, 0, 1, 1}, {7, 7, 8, 4}},
        {14, 4, {0, 1, 1, 2}, {9, 9, 10, 5}},
        {19, 4, {1, 1, 2, 1}, {13, 12, 12, 7}},
        {29, 4, {1, 2, 2, 2}, {19, 17, 17, 11}},
        {39, 4, {2, 2, 2, 0}, {26, 23, 22, 15}},
    };
    for (const TowerCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "floor " << c.floor);
        // The creator reads the floor from the state, so it has to be set before the mission is
        // readied.
        State().towerStage = c.floor;
        State().SetReadyMission(MISSION_SIMULATOR);
        const MISSION_ST& slot = State().missions[MISSION_SIMULATOR];
        EXPECT_TRUE(slot.isReady);
        ASSERT_EQ(slot.monCount, c.count);
        for (int i = 0; i < c.count; ++i) {
            ExpectEnemy(slot, i, c.stages[i]);
            EXPECT_EQ(slot.monLevel[static_cast<std::size_t>(i)], c.levels[i]) << "enemy " << i;
        }
    }
}

TEST_F(ProgressTest, TowerBelowFloorZeroIsFloorZero) {
    State().towerStage = -7;
    // Calls the creator directly, with no step in between that could adjust the floor first.
    State().CreateSimulator(MISSION_SIMULATOR);
    const MISSION_ST& slot = State().missions[MISSION_SIMULATOR];
    ASSERT_EQ(slot.monCount, 1);
    ExpectEnemy(slot, 0, 0);
    EXPECT_EQ(slot.monLevel[0], 0);
}

// ---- Easy ------------------------------------------------------------------------

struct EasyCase {
    // The roster is made of first forms although base forms are expected, which shows that easy
    // enemies do not follow the roster's stage.
    std::vector<int> levels;  // one stage-1 unit per level
    int count;
    // The average level cut to an integer, minus 2 and at least 1. Levels 5, 6 and 8 give 6 - 2 =
    // 4, and a single level 0 unit gives 1.
    int maxLevel;
};

TEST_F(ProgressTest, EasyCountsFromRosterSizeAndLevelsFromAverage) {
    const EasyCase cases[] = {
        {std::vector<int>(10, 12), 4, 10},  // 7 enemies clamped to 4
        {{0}, 1, 1},                        // int(0.7) = 0 clamped to 1
        {{5, 6, 8}, 2, 4},                  // int(2.1) = 2; average int(6.33) = 6
        {{3, 3, 3, 3, 3}, 3, 1},            // average - 2 = 1
    };
    for (const EasyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.levels.size() << " units");
        // Drops the units of the case before, which would otherwise change both the count and the
        // average.
        MyUnitMgr::releaseInstance();
        for (int level : c.levels) {
            AddUnit(1, level);
        }
        int lowest = INT_MAX;
        int highest = INT_MIN;
        // Levels are random, so one line-up cannot show the range. The widest case draws 4 x 200 =
        // 800 levels from 1 to 10, which makes missing an end practically impossible.
        for (int round = 0; round < 200; ++round) {
            State().SetReadyMission(MISSION_EASY);
            const MISSION_ST& slot = State().missions[MISSION_EASY];
            ASSERT_EQ(slot.monCount, c.count);
            for (int i = 0; i < c.count; ++i) {
                ExpectEnemy(slot, i, 0);
                lowest = std::min(lowest, slot.monLevel[static_cast<std::size_t>(i)]);
                highest = std::max(highest, slot.monLevel[static_cast<std::size_t>(i)]);
            }
        }
        // Both ends of the range are reachable and nothing lies outside.
        EXPECT_EQ(lowest, 1);
        EXPECT_EQ(highest, c.maxLevel);
    }
}

// ---- Level sample ------------------------------------------------------------------

struct SampleCase {
    // Order matters: the same levels in another order can give another average, as the second and
    // third cases show.
    std::vector<int> levels;
    // Also the divisor, so places that stay empty pull the average down.
    int places;
    int average;
};

TEST_F(ProgressTest, LevelSampleOverwritesTheFirstLowerPlace) {
    // All places start at 0 and a level replaces the first place lower than itself. With 9, 8, 7,
    // 6 over three places the 6 finds none, so 24 / 3 = 8. With 1, 2, 3, 4 each level overwrites
    // place 0, leaving 4, 0, 0 and 4 / 3 = 1. Zero places must give 0 without dividing.
    const SampleCase cases[] = {
        {{3, 7, 5}, 5, 2},     // 7, 5, 0, 0, 0
        {{10, 20, 30}, 5, 6},  // each overwrites place 0: 30, 0, 0, 0, 0 (a top-k would give 12)
        {{30, 20, 10}, 5, 12},
        {{5, 5, 5, 5, 5, 5}, 5, 5},  // the sixth finds no lower place
        {{9, 8, 7, 6}, 3, 8},
        {{1, 2, 3, 4}, 3, 1},
        {{0, 0}, 3, 0},  // level 0 never beats an empty place
        {{}, 5, 0},
        {{4}, 0, 0},
    };
    for (const SampleCase& c : cases) {
        EXPECT_EQ(SingletonClass::GetLevelSample(c.levels, c.places), c.average)
            << c.levels.size() << " levels over " << c.places << " places";
    }
}

// ---- Bronze, silver, gold -------------------------------------------------------------

struct MetalCase {
    const char* name;
    int slot;
    std::vector<std::pair<int, int>> roster;  // (kind, level)
    // Used twice: only roster units of this stage are sampled, and the four enemies all have it.
    int stage;
    LevelRange range;
};

TEST_F(ProgressTest, BronzeSilverGoldSampleTheirStageOnly) {
    // The upper bound is the sample average and the lower one is 5 less, at least 1. Bronze in
    // mixed order keeps 50, 20, 10, 0, 0, so 80 / 5 = 16 and the range is 11 to 16; the level 90
    // final form is ignored. The silver row fits four places (100 / 4 = 25) and the gold row three
    // (70, 50, 40 give 53).
    const MetalCase cases[] = {
        {"bronze, rising levels", MISSION_BRONZE, {{0, 10}, {3, 20}, {6, 30}, {1, 50}}, 0, {1, 6}},
        {"bronze, mixed order",
         MISSION_BRONZE,
         {{0, 30}, {3, 20}, {6, 10}, {9, 40}, {12, 50}, {2, 90}},
         0,
         {11, 16}},
        {"silver", MISSION_SILVER, {{1, 40}, {4, 30}, {0, 90}, {7, 20}, {10, 10}}, 1, {20, 25}},
        {"gold without final forms", MISSION_GOLD, {{0, 40}, {1, 40}}, 2, {1, 1}},
        {"gold", MISSION_GOLD, {{2, 60}, {5, 50}, {8, 40}, {11, 70}}, 2, {48, 53}},
    };
    for (const MetalCase& c : cases) {
        SCOPED_TRACE(c.name);
        MyUnitMgr::releaseInstance();
        AddUnits(c.roster);
        // Starts inside out, so the bounds compared at the end come from levels that were really
        // drawn.
        LevelRange seen{INT_MAX, INT_MIN};
        for (int round = 0; round < 50; ++round) {
            // Readying the same slot again replaces its line-up, so each round is an independent
            // draw.
            State().SetReadyMission(c.slot);
            const MISSION_ST& slot = State().missions[static_cast<std::size_t>(c.slot)];
            ASSERT_EQ(slot.monCount, 4);
            for (int i = 0; i < 4; ++i) {
                ExpectEnemy(slot, i, c.stage);
            }
            ExpectLevelsIn(slot, c.range);
            WidenBy(seen, slot);
        }
        // Both ends are reached: the bounds are the rule's, not narrower.
        EXPECT_EQ(seen.min, c.range.min);
        EXPECT_EQ(seen.max, c.range.max);
    }
}

// ---- Mixed kinds -------------------------------------------------------------------------

struct MixedCase {
    const char* name;
    int slot;
    int stage0;
    int stage1;
    int stage2;
    std::vector<int> stages;  // expected enemy stages, in order
    // The rows match the sample over five places, give or take 3 and not below 1. Four units of
    // level 10 give 40 / 5 = 8, hence 5 to 11; from five units on the sample is 10, hence 7 to 13.
    LevelRange range;         // every roster unit is level 10
};

TEST_F(ProgressTest, MixedKindsCountFinalAndFirstFormsInSinglePrecision) {
    const MixedCase cases[] = {
        {"hard, 2 of 4 final", MISSION_HARD, 2, 0, 2, {2, 2, 2, 0}, {5, 11}},
        {"hard, one base unit", MISSION_HARD, 1, 0, 0, {2, 1, 1, 0}, {1, 5}},
        {"hard, all final", MISSION_HARD, 0, 0, 2, {2, 2, 2, 2}, {1, 7}},
        {"normal, 6 units", MISSION_NORMAL, 2, 1, 3, {2, 0, 0, 0}, {7, 13}},
        // 1/3 x 100 x 0.01 x 3 is exactly 1.0 in single precision: one
        // first-form enemy (integer arithmetic would give none).
        {"normal, 3 units one first form", MISSION_NORMAL, 2, 1, 0, {1, 0, 0}, {3, 9}},
        {"normal, 3 units two first forms", MISSION_NORMAL, 1, 2, 0, {1, 1, 0}, {3, 9}},
        {"normal, 3 units two final", MISSION_NORMAL, 0, 1, 2, {2, 1, 0}, {3, 9}},
        {"normal, a single final form", MISSION_NORMAL, 0, 0, 1, {0}, {1, 5}},
        {"3-vs-3, one of each", MISSION_3VS3, 1, 1, 1, {2, 1, 0}, {3, 9}},
        {"3-vs-3, 10 units", MISSION_3VS3, 2, 3, 5, {2, 0, 0}, {7, 13}},
        {"2-vs-2, half final", MISSION_2VS2, 0, 2, 2, {2, 1}, {5, 11}},
        {"2-vs-2, all first", MISSION_2VS2, 0, 3, 0, {1, 1}, {3, 9}},
    };
    for (const MixedCase& c : cases) {
        SCOPED_TRACE(c.name);
        MyUnitMgr::releaseInstance();
        // The three loops build kinds with remainder 0, 1 and 2 by 3, so the roster holds exactly
        // the wanted number of each form.
        for (int i = 0; i < c.stage0; ++i) AddUnit(3 * i, 10);
        for (int i = 0; i < c.stage1; ++i) AddUnit(3 * i + 1, 10);
        for (int i = 0; i < c.stage2; ++i) AddUnit(3 * i + 2, 10);
        LevelRange seen{INT_MAX, INT_MIN};
        // The stages must be the same in each round; only the levels vary, and the repetition is
        // there to reach both ends of their range.
        for (int round = 0; round < 40; ++round) {
            State().SetReadyMission(c.slot);
            const MISSION_ST& slot = State().missions[static_cast<std::size_t>(c.slot)];
            ASSERT_EQ(slot.monCount, static_cast<int>(c.stages.size()));
            for (int i = 0; i < slot.monCount; ++i) {
                ExpectEnemy(slot, i, c.stages[static_cast<std::size_t>(i)]);
            }
            ExpectLevelsIn(slot, c.range);
            WidenBy(seen, slot);
        }
        EXPECT_EQ(seen.min, c.range.min);
        EXPECT_EQ(seen.max, c.range.max);
    }
}

TEST_F(ProgressTest, OneVsOneRollPicksTheStageByRosterShares) {
    // 10 units: 2 final forms, 3 first forms, 5 base forms. The roll is the
    // first draw of the creator, so replaying a seed shows which roll it got.
    for (int i = 0; i < 5; ++i) AddUnit(3 * i, 10);
    for (int i = 0; i < 3; ++i) AddUnit(3 * i + 1, 10);
    for (int i = 0; i < 2; ++i) AddUnit(3 * i + 2, 10);
    int seen[3] = {0, 0, 0};
    // Many seeds are needed because a single one shows only one roll, and all three bands have to
    // be hit.
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        eng::seedRandom(seed);
        const int roll = eng::randomInt(0, 100);
        // Two final forms in ten make 20 percent, and the three first forms raise the next bound
        // to 50. A roll of 20 already belongs to the first forms.
        const int expected = roll < 20 ? 2 : (roll < 50 ? 1 : 0);
        // Seeding again rewinds the generator, so the creator draws the same roll that was read
        // above.
        eng::seedRandom(seed);
        State().SetReadyMission(MISSION_1VS1);
        const MISSION_ST& slot = State().missions[MISSION_1VS1];
        ASSERT_EQ(slot.monCount, 1);
        SCOPED_TRACE(testing::Message() << "roll " << roll);
        ExpectEnemy(slot, 0, expected);
        ++seen[expected];
    }
    // Guards against a run in which some band was not drawn and so not tested.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_GT(seen[2], 0);
}

TEST_F(ProgressTest, OneVsOneRollComparesWithSinglePrecisionShares) {
    // 10 units: 3 final forms, 3 first forms, 4 base forms. In single
    // precision 3 / 10 x 100 is 30.000002 and 6 / 10 x 100 is 60.000004, so
    // the rolls 30 and 60 still fall below them (exact or double arithmetic
    // would put them in the next band).
    for (int i = 0; i < 4; ++i) AddUnit(3 * i, 10);
    for (int i = 0; i < 3; ++i) AddUnit(3 * i + 1, 10);
    for (int i = 0; i < 3; ++i) AddUnit(3 * i + 2, 10);
    bool sawThirty = false;
    bool sawSixty = false;
    // Stops as soon as both boundary rolls have turned up; the limit of 3000 seeds keeps the loop
    // finite if one does not.
    for (std::uint64_t seed = 1; seed <= 3000 && !(sawThirty && sawSixty); ++seed) {
        eng::seedRandom(seed);
        const int roll = eng::randomInt(0, 100);
        // Only the rolls on and just above the two bounds can tell the kinds of arithmetic apart,
        // so the others are skipped.
        if (roll != 30 && roll != 60 && roll != 31 && roll != 61) {
            continue;
        }
        sawThirty = sawThirty || roll == 30;
        sawSixty = sawSixty || roll == 60;
        // The comparison includes 30 and 60 because both lie below the slightly larger
        // single-precision bounds. A roll of 31 must already give a first form and 61 a base form.
        const int expected = roll <= 30 ? 2 : (roll <= 60 ? 1 : 0);
        eng::seedRandom(seed);
        State().SetReadyMission(MISSION_1VS1);
        SCOPED_TRACE(testing::Message() << "roll " << roll);
        ExpectEnemy(State().missions[MISSION_1VS1], 0, expected);
    }
    // Without these two checks the test would pass without having compared anything if the rolls
    // did not occur.
    EXPECT_TRUE(sawThirty);
    EXPECT_TRUE(sawSixty);
}

TEST_F(ProgressTest, RosterKindsOnAnEmptyRosterStillGiveAPlayableLineUp) {
    // The kinds that derive their enemies from the roster. No unit is added in this test, so
    // averages and shares have nothing to divide by.
    const int slots[] = {MISSION_EASY, MISSION_HARD, MISSION_BRONZE, MISSION_SILVER, MISSION_GOLD,
                         MISSION_3VS3, MISSION_2VS2, MISSION_1VS1,   MISSION_NORMAL};
    for (int k : slots) {
        SCOPED_TRACE(testing::Message() << "slot " << k);
        State().SetReadyMission(k);
        const MISSION_ST& slot = State().missions[static_cast<std::size_t>(k)];
        EXPECT_GE(slot.monCount, 1);
        // A sample of 0 plus 3 gives the upper limit of the mixed kinds. Easy and the metal kinds
        // stay at level 1, inside the same range.
        ExpectLevelsIn(slot, {1, 3});
    }
}

// ---- Total war ------------------------------------------------------------------------------

TEST_F(ProgressTest, TotalWarRunOpensWithFinalFormsAndEndsWithBaseForms) {
    State().totalWarStage = 6;
    // A leftover from an earlier run, which arming a new one has to reset.
    State().totalWarUnitIndex = 3;
    State().SetReadyMission(MISSION_TOTALWAR);
    // The run has four enemies more than the stage: 6 + 4 = 10.
    EXPECT_EQ(State().totalWarTotal, 10);
    EXPECT_EQ(State().totalWarRemain, 10);
    EXPECT_EQ(State().totalWarUnitIndex, 0);

    // R = 10..1, D = 0..9: q = D / R; level (R - D) x 3, never below 0.
    const int stages[10] = {2, 2, 2, 1, 0, 0, 0, 0, 0, 0};
    // For the fourth enemy R = 7 and D = 3, so q is about 0.43, a first form, and the level is (7
    // - 3) x 3 = 12. From the sixth on D is at least R, which holds the level at 0.
    const int levels[10] = {30, 24, 18, 12, 6, 0, 0, 0, 0, 0};
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(testing::Message() << "enemy " << i);
        // Each call writes the next enemy into place 0 and lowers the remaining count, so an enemy
        // must be read before the next call replaces it.
        MISSION_ST* slot = State().GetTotalWarMon();
        ASSERT_EQ(slot, &State().missions[MISSION_TOTALWAR]);
        // The count stays 0 although place 0 is filled, so code that loops up to monCount sees no
        // enemy here.
        EXPECT_EQ(slot->monCount, 0);
        ExpectEnemy(*slot, 0, stages[i]);
        EXPECT_EQ(slot->monLevel[0], levels[i]);
        EXPECT_EQ(State().totalWarRemain, 9 - i);
    }
    // A spent run keeps answering with the weakest enemy and never counts below 0.
    MISSION_ST* spent = State().GetTotalWarMon();
    ExpectEnemy(*spent, 0, 0);
    EXPECT_EQ(spent->monLevel[0], 0);
    // The eleventh call must leave the count at 0 and not take it to -1.
    EXPECT_EQ(State().totalWarRemain, 0);
}

TEST_F(ProgressTest, TotalWarFromAHugeStageSaturatesInsteadOfOverflowing) {
    struct Case {
        int totalWarStage;
        int remain;
        int firstLevel;
    };
    // 1e9 is the largest stage a load keeps; (1e9 + 4) x 3 is beyond int.
    for (const Case c : {Case{1000000000, 1000000004, INT_MAX}, Case{INT_MAX, INT_MAX, INT_MAX},
                         Case{715827878, 715827882, 2147483646}}) {
        SCOPED_TRACE(testing::Message() << "totalWarStage " << c.totalWarStage);
        State().totalWarStage = c.totalWarStage;
        State().SetReadyMission(MISSION_TOTALWAR);
        EXPECT_EQ(State().totalWarTotal, c.remain);
        const MISSION_ST* slot = State().GetTotalWarMon();
        // No enemy has been beaten yet, so q is 0 and the first one is a final form whatever the
        // size of the run.
        ExpectEnemy(*slot, 0, 2);
        EXPECT_EQ(slot->monLevel[0], c.firstLevel);
        EXPECT_EQ(State().totalWarRemain, c.remain - 1);
    }
}

TEST_F(ProgressTest, TotalWarStageBandsAreStrictlyBelowTheirBounds) {
    struct Run {
        int totalWarStage;
        // Lists only the start of the run; the loop follows this list and not the number of
        // enemies in the run.
        std::vector<int> stages;  // one per enemy, in order
        std::vector<int> levels;
    };
    // Both bounds belong to the band above them. In the longer run D / R goes 2 / 11, then 3 / 10;
    // in the shorter one 2 / 6, then 3 / 5. A comparison with "or equal", or a rounding error
    // downwards, would shift the fourth enemy to a stronger form.
    const Run runs[] = {
        // 13 enemies: the fourth has q = 3 / 10 = 0.3 exactly, which is not
        // below 0.3: a first form.
        {9, {2, 2, 2, 1, 1, 0, 0, 0}, {39, 33, 27, 21, 15, 9, 3, 0}},
        // 8 enemies: the fourth has q = 3 / 5 = 0.6 exactly: a base form.
        {4, {2, 2, 1, 0, 0}, {24, 18, 12, 6, 0}},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(testing::Message() << "totalWarStage " << run.totalWarStage);
        State().totalWarStage = run.totalWarStage;
        State().SetReadyMission(MISSION_TOTALWAR);
        for (std::size_t i = 0; i < run.stages.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "enemy " << i);
            const MISSION_ST* slot = State().GetTotalWarMon();
            ExpectEnemy(*slot, 0, run.stages[i]);
            EXPECT_EQ(slot->monLevel[0], run.levels[i]);
        }
    }
}

// ---- Main line --------------------------------------------------------------------------------

namespace {

// The stage number is not set, because these tests reach a record by the order in which it was
// added. The skills differ from place to place, so a value copied to the wrong place is noticed.
STAGE_ST MakeStage(std::array<int, 4> mon, std::array<int, 4> level, std::array<int, 4> boss) {
    STAGE_ST stage;
    stage.Mon = mon;
    stage.MonLevel = level;
    stage.MonSkill1 = {3, 4, 5, 6};
    stage.MonSkill2 = {-1, 7, 8, 9};
    stage.MonBosstype = boss;
    return stage;
}

}  // namespace

TEST_F(ProgressTest, MainLineCopiesTheStageRecordOfNowStage) {
    StageMgr::getInstance().AddDefaultMon(MakeStage({5, 7, -1, -1}, {1, 2, 0, 0}, {-1, 2, -1, -1}));
    // The second record added is the one that nowStage 1 selects.
    StageMgr::getInstance().AddDefaultMon(MakeStage({10, 11, 12, 13}, {4, 5, 6, 7}, {-1, -1, -1, 1}));

    State().nowStage = 1;
    State().SetReadyMission(MISSION_MAIN);
    // The reference stays on the slot, so the checks after the second call see the new line-up
    // through it.
    const MISSION_ST& slot = State().missions[MISSION_MAIN];
    EXPECT_TRUE(slot.isReady);
    ASSERT_EQ(slot.monCount, 4);
    EXPECT_EQ(slot.mon, (std::array<int, 4>{10, 11, 12, 13}));
    EXPECT_EQ(slot.monLevel, (std::array<int, 4>{4, 5, 6, 7}));
    EXPECT_EQ(slot.monSkill1, (std::array<int, 4>{3, 4, 5, 6}));
    EXPECT_EQ(slot.monSkill2, (std::array<int, 4>{-1, 7, 8, 9}));
    EXPECT_EQ(slot.monBossType, (std::array<int, 4>{-1, -1, -1, 1}));

    // Going from four enemies to two is the order that exposes leftovers; the other way round the
    // longer stage would cover them.
    State().nowStage = 0;
    State().SetReadyMission(MISSION_MAIN);
    ASSERT_EQ(slot.monCount, 2);
    EXPECT_EQ(slot.mon[0], 5);
    EXPECT_EQ(slot.mon[1], 7);
    EXPECT_EQ(slot.monBossType[1], 2);
    // The record does hold skill 5 in its third place, but that place has no enemy, so its skill
    // is not copied.
    EXPECT_EQ(slot.monSkill1[2], -1);  // nothing left over from the longer stage
}

TEST_F(ProgressTest, MainLineMovesEnemiesForwardOverAnEmptySlot) {
    // The second place is empty. The enemy from the third place has to arrive in the second with
    // its own level 3, skills 5 and 8 and boss type 4, not with the values stored beside the empty
    // place.
    StageMgr::getInstance().AddDefaultMon(MakeStage({5, -1, 7, -1}, {1, 0, 3, 0}, {-1, -1, 4, -1}));
    State().SetReadyMission(MISSION_MAIN);
    const MISSION_ST& slot = State().missions[MISSION_MAIN];
    ASSERT_EQ(slot.monCount, 2);
    EXPECT_EQ(slot.mon[0], 5);
    EXPECT_EQ(slot.mon[1], 7);
    EXPECT_EQ(slot.monLevel[1], 3);
    EXPECT_EQ(slot.monSkill1[1], 5);
    EXPECT_EQ(slot.monSkill2[1], 8);
    EXPECT_EQ(slot.monBossType[1], 4);
}

TEST_F(ProgressTest, MainLineBeyondTheLastStageIsNotOffered) {
    StageMgr::getInstance().AddDefaultMon(MakeStage({5, 7, -1, -1}, {1, 2, 0, 0}, {-1, -1, -1, -1}));
    // Only one record exists, so 1 is just past the catalog, 15 is past the whole main line and -1
    // is below it.
    for (int stage : {1, 15, -1}) {
        SCOPED_TRACE(testing::Message() << "nowStage " << stage);
        State().nowStage = stage;
        State().missions[MISSION_MAIN].isReady = true;  // e.g. read from a save
        State().SetReadyMission(MISSION_MAIN);
        // The call has to withdraw an offer that was already there, not merely avoid making a new
        // one.
        EXPECT_FALSE(State().missions[MISSION_MAIN].isReady);
        EXPECT_EQ(State().missions[MISSION_MAIN].monCount, 0);
    }
}
