// The battle at the ends of its ranges: a jump's progress held to 0..1, and
// a player's unit that never sets off without its touch however long it is
// left, while the enemy's do.
#include "battle/BattleRules.h"
#include "tests/battle/BattleTestFixture.h"

namespace {

TEST(BattleLimitsTest, AJumpBeforeItsStartOrPastItsEndStandsAtItsEnds) {
    const eng::Vec2 from{100.0f, 200.0f};
    const eng::Vec2 to{400.0f, 260.0f};
    for (float t : {-0.5f, 0.0f}) {
        const eng::Vec2 at = BattleRules::JumpPosition(from, to, 80.0f, t);
        EXPECT_FLOAT_EQ(at.x, from.x) << t;
        EXPECT_FLOAT_EQ(at.y, from.y) << t;
    }
    for (float t : {1.0f, 1.5f, 3.0f}) {
        const eng::Vec2 at = BattleRules::JumpPosition(from, to, 80.0f, t);
        EXPECT_FLOAT_EQ(at.x, to.x) << t;
        EXPECT_FLOAT_EQ(at.y, to.y) << t;
    }
    const eng::Vec2 top = BattleRules::JumpPosition(from, to, 80.0f, 0.5f);
    EXPECT_FLOAT_EQ(top.y, 230.0f + 80.0f);
}

using BattleWaitTest = BattleTest;

TEST_F(BattleWaitTest, AReadyPlayersUnitWaitsForItsTouchWhileAnEnemyActsAlone) {
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& mine = Unit(0);
    BattleUnit& enemy = Unit(1000);
    MakeReady(mine);
    MakeReady(enemy);
    bool enemyActed = false;
    for (int frame = 0; frame < 60 * 8; ++frame) {
        Step();
        const int state = mine.GetUnitState();
        ASSERT_TRUE(state != UNIT_STATE_ATTACK_MOVE && state != UNIT_STATE_ATTACK &&
                    state != UNIT_STATE_RETURN)
            << "frame " << frame << ": the player's unit set off by itself";
        enemyActed = enemyActed || enemy.GetUnitState() != UNIT_STATE_READY;
        enemy.hp = enemy.battleMaxHp;  // nobody falls meanwhile
        mine.hp = mine.battleMaxHp;
    }
    EXPECT_TRUE(enemyActed);
}

}  // namespace
