// The battle's touch counters reach the host through the achievement hooks:
// each counter's own achievement at its tenth and hundredth count, nothing
// one before, and an enemy's touches count for nothing.
#include <vector>

#include "tests/battle/BattleTestFixture.h"
#include "tests/support/FakeGameService.h"

namespace {

class BattleAchievementTest : public BattleTest {
protected:
    // A just attack: a touch at once when the gauge is full.
    static void JustTouch(BattleUnit& unit) {
        MakeReady(unit);
        unit.readyTime = 0.0f;
        unit.ButtonUnitTouch();
    }
    // A guard: a touch when the gauge is full and the other side is coming.
    static void GuardTouch(BattleUnit& unit, BattleUnit& attacker) {
        MakeReady(unit);
        MakeReady(attacker);
        unit.readyTime = 1.0f;
        ASSERT_TRUE(attacker.SetTouchAction());
        unit.ButtonUnitTouch();
    }

    qh::test::FakeGameService host;
};

TEST_F(BattleAchievementTest, EachTouchCounterSendsItsOwnAchievementExactlyAtTenAndAHundred) {
    struct Case {
        const char* what;
        int SingletonClass::*counter;
        int before;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"just, ninth", &SingletonClass::ingameJustAtkCount, 8, {}},
        {"just, tenth", &SingletonClass::ingameJustAtkCount, 9, {16}},
        {"just, hundredth", &SingletonClass::ingameJustAtkCount, 99, {17}},
        {"guard, ninth", &SingletonClass::ingameGuardCount, 8, {}},
        {"guard, tenth", &SingletonClass::ingameGuardCount, 9, {18}},
        {"guard, hundredth", &SingletonClass::ingameGuardCount, 99, {19}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Battle({{MELEE}}, {{MELEE}});
        SingletonClass& game = SingletonClass::getInstance();
        game.*c.counter = c.before;
        const bool guard = c.counter == &SingletonClass::ingameGuardCount;
        if (guard) {
            GuardTouch(Unit(0), Unit(1000));
        } else {
            JustTouch(Unit(0));
        }
        EXPECT_EQ(game.*c.counter, c.before + 1);
        EXPECT_EQ(host.unlocked, c.expected);
        host.unlocked.clear();
        TearDown();
    }
}

TEST_F(BattleAchievementTest, AnEnemysJustAttackCountsForNothing) {
    Battle({{MELEE}}, {{MELEE}});
    SingletonClass& game = SingletonClass::getInstance();
    game.ingameJustAtkCount = 9;
    BattleUnit& enemy = Unit(1000);
    MakeReady(enemy);
    enemy.readyTime = 0.0f;
    ASSERT_TRUE(enemy.SetTouchAction());  // the enemy's own automatic touch
    EXPECT_TRUE(enemy.isJustAttack);
    EXPECT_EQ(game.ingameJustAtkCount, 9);
    EXPECT_TRUE(host.unlocked.empty());
}

}  // namespace
