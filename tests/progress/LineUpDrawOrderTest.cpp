// The random draws behind every generated line-up, replayed from the same
// seed: for each enemy in order the family in [0, 98], then its level in
// [minLevel, maxLevel] when the level is rolled (also when that range holds
// one value), then the passives in [0, 33]. A creator that skips, adds or
// reorders a draw gives a different line-up for the same seed, which is what
// these cases catch; the shape checks of the other files cannot.
#include <vector>

#include "ProgressFixture.h"

namespace {

constexpr std::uint64_t kSeed = 777;

struct Enemy {
    int kind;
    int level;
    int skill1;
    int skill2;
};

// One enemy drawn the way the line-up rules describe it. rolled = false
// means the level is set by rule and costs no draw.
Enemy DrawEnemy(int stage, bool rolled, int minLevel, int maxLevel) {
    Enemy enemy{};
    enemy.kind = eng::randomInt(0, 98) / 3 * 3 + stage;
    enemy.level = rolled ? eng::randomInt(minLevel, maxLevel) : minLevel;
    enemy.skill1 = -1;
    enemy.skill2 = -1;
    if (stage >= 1) {
        enemy.skill1 = eng::randomInt(0, 33);
    }
    if (stage == 2) {
        do {
            enemy.skill2 = eng::randomInt(0, 33);
        } while (enemy.skill2 == enemy.skill1);
    }
    return enemy;
}

void ExpectLineUp(const MISSION_ST& slot, const std::vector<Enemy>& expected) {
    ASSERT_EQ(slot.monCount, static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "enemy " << i);
        EXPECT_EQ(slot.mon[i], expected[i].kind);
        EXPECT_EQ(slot.monLevel[i], expected[i].level);
        EXPECT_EQ(slot.monSkill1[i], expected[i].skill1);
        EXPECT_EQ(slot.monSkill2[i], expected[i].skill2);
        EXPECT_EQ(slot.monBossType[i], -1);
    }
}

struct RosterCase {
    const char* name;
    int slot;
    std::vector<std::pair<int, int>> roster;  // (kind, level)
    std::vector<int> stages;                  // expected enemy stages
    int minLevel;
    int maxLevel;
    bool roll;  // 1-vs-1: a roll in [0, 100] comes first
};

}  // namespace

TEST_F(ProgressTest, RosterLineUpsDrawFamilyLevelAndPassivesInOrder) {
    const RosterCase cases[] = {
        // Average level 2 gives maxLevel 1: the range [1, 1] is still drawn.
        {"easy, single-value range", MISSION_EASY, {{0, 2}, {3, 2}, {6, 2}}, {0, 0}, 1, 1, false},
        {"easy", MISSION_EASY, std::vector<std::pair<int, int>>(6, {1, 12}), {0, 0, 0, 0}, 1, 10, false},
        // Two level-1 units over five places: 2 / 5 = 0, so [1, 1].
        {"bronze, single-value range", MISSION_BRONZE, {{0, 1}, {3, 1}}, {0, 0, 0, 0}, 1, 1, false},
        {"silver", MISSION_SILVER, {{1, 40}, {4, 30}, {7, 20}, {10, 10}}, {1, 1, 1, 1}, 20, 25, false},
        {"gold", MISSION_GOLD, {{2, 60}, {5, 50}, {8, 40}, {11, 70}}, {2, 2, 2, 2}, 48, 53, false},
        {"gold, single-value range", MISSION_GOLD, {{2, 0}}, {2, 2, 2, 2}, 1, 1, false},
        {"hard", MISSION_HARD, {{0, 10}, {3, 10}, {2, 10}, {5, 10}}, {2, 2, 2, 0}, 5, 11, false},
        {"normal",
         MISSION_NORMAL,
         {{0, 10}, {3, 10}, {1, 10}, {2, 10}, {5, 10}, {8, 10}},
         {2, 0, 0, 0},
         7,
         13,
         false},
        {"3-vs-3", MISSION_3VS3, {{0, 10}, {1, 10}, {2, 10}}, {2, 1, 0}, 3, 9, false},
        {"2-vs-2", MISSION_2VS2, {{1, 0}, {2, 0}}, {2, 1}, 1, 3, false},
        {"1-vs-1", MISSION_1VS1, {{0, 10}, {1, 10}, {2, 10}}, {}, 3, 9, true},
    };
    for (const RosterCase& c : cases) {
        SCOPED_TRACE(c.name);
        MyUnitMgr::releaseInstance();
        AddUnits(c.roster);

        eng::seedRandom(kSeed);
        std::vector<int> stages = c.stages;
        if (c.roll) {
            // One unit of each stage: below 33.33 a final form, below 66.67 a
            // first form, else a base form.
            const int roll = eng::randomInt(0, 100);
            stages = {roll < 34 ? 2 : (roll < 67 ? 1 : 0)};
        }
        std::vector<Enemy> expected;
        for (int stage : stages) {
            expected.push_back(DrawEnemy(stage, true, c.minLevel, c.maxLevel));
        }

        eng::seedRandom(kSeed);
        State().SetReadyMission(c.slot);
        ExpectLineUp(State().missions[static_cast<std::size_t>(c.slot)], expected);
    }
}

TEST_F(ProgressTest, TowerAndTotalWarLevelsCostNoDraw) {
    // Floor 9: stages 0, 0, 1, 0 at levels 6, 6, 7, 3, all set by the floor.
    State().towerStage = 9;
    eng::seedRandom(kSeed);
    std::vector<Enemy> tower;
    const int stages[4] = {0, 0, 1, 0};
    const int levels[4] = {6, 6, 7, 3};
    for (int i = 0; i < 4; ++i) {
        tower.push_back(DrawEnemy(stages[i], false, levels[i], levels[i]));
    }
    eng::seedRandom(kSeed);
    State().SetReadyMission(MISSION_SIMULATOR);
    ExpectLineUp(State().missions[MISSION_SIMULATOR], tower);

    // Total war at stage 6: the first two enemies are final forms of level
    // 30 and 24; arming the run draws nothing.
    State().totalWarStage = 6;
    eng::seedRandom(kSeed);
    const Enemy first = DrawEnemy(2, false, 30, 30);
    const Enemy second = DrawEnemy(2, false, 24, 24);
    eng::seedRandom(kSeed);
    State().SetReadyMission(MISSION_TOTALWAR);
    for (const Enemy& expected : {first, second}) {
        const MISSION_ST* slot = State().GetTotalWarMon();
        EXPECT_EQ(slot->mon[0], expected.kind);
        EXPECT_EQ(slot->monLevel[0], expected.level);
        EXPECT_EQ(slot->monSkill1[0], expected.skill1);
        EXPECT_EQ(slot->monSkill2[0], expected.skill2);
    }
}
