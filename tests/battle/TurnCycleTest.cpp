// The turn cycle: touches (just, guard, fumble, the mighty retry), automatic
// enemy touches, freezing conditions, targeting and splash, projectiles and
// the pools' limits.
#include "tests/battle/BattleTestFixture.h"

namespace {

using TurnCycleTest = BattleTest;

TEST_F(TurnCycleTest, ATouchWithinFourTenthsOfASecondIsAJustAttack) {
    std::vector<GAMETUTORIAL_TYPE> tips;
    struct Case {
        float readyTime;
        bool just;
    };
    for (const Case c : {Case{0.0f, true}, Case{0.4f, true}, Case{0.45f, false}, Case{2.0f, false}}) {
        SCOPED_TRACE(c.readyTime);
        // GoogleTest calls SetUp once per test, so the loop calls it again for each case. Without
        // that, the second just case would find a count of 2 where 1 is expected.
        SetUp();
        Battle({{MELEE}}, {{MELEE}});
        BattleHooks hooks;
        hooks.tutorial = [&](GAMETUTORIAL_TYPE type) { tips.push_back(type); };
        UnitMgr::getInstance().SetHooks(hooks);
        tips.clear();
        BattleUnit& mine = Unit(0);
        MakeReady(mine);
        // Writing the time directly keeps the boundary exact; adding up frames of 1/60 s would
        // blur 0.4 with rounding.
        mine.readyTime = c.readyTime;
        mine.ButtonUnitTouch();
        EXPECT_EQ(mine.GetUnitState(), UNIT_STATE_ATTACK_MOVE);
        EXPECT_EQ(mine.isJustAttack, c.just);
        EXPECT_EQ(SingletonClass::getInstance().ingameJustAtkCount, c.just ? 1 : 0);
        EXPECT_EQ(tips, c.just ? std::vector<GAMETUTORIAL_TYPE>{GAMETUTORIAL_JUST_ATTACK}
                               : std::vector<GAMETUTORIAL_TYPE>{});
    }
}

TEST_F(TurnCycleTest, AGuardKeepsSeventyPercentAndTakesATenthUntilTheAttackIsOver) {
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& mine = Unit(0);
    BattleUnit& enemy = Unit(1000);
    MakeReady(mine);
    MakeReady(enemy);
    // Sending the enemy off first raises mine.incomingCount to 1, and that is what turns the next
    // touch into a guard instead of an attack.
    ASSERT_TRUE(enemy.SetTouchAction());  // the enemy sets off toward the only target
    ASSERT_EQ(mine.incomingCount, 1);
    mine.ButtonUnitTouch();  // ready with an attacker coming: guard
    EXPECT_TRUE(mine.isGuarding);
    EXPECT_FLOAT_EQ(mine.turnTimer, mine.turnTime * 0.7f);
    EXPECT_EQ(mine.GetUnitState(), UNIT_STATE_CHARGE);
    EXPECT_FALSE(mine.isJustAttack);
    EXPECT_EQ(SingletonClass::getInstance().ingameGuardCount, 1);

    // While an attacker is on its way the gauge stands still, so the walk adds nothing and the
    // strike's delTurn is the only change to expect, stopping at zero.
    const float gauge = mine.turnTimer;
    Step(12);  // 0.2 s walk: the strike
    EXPECT_EQ(enemy.GetUnitState(), UNIT_STATE_ATTACK);
    // Damage varies, so a range is checked: a guarded critical costs at most 200 / 10 = 20, which
    // leaves at least 980.
    EXPECT_GE(mine.hp, 1000 - 20);  // a tenth of at most a critical 200
    EXPECT_LT(mine.hp, 1000);
    EXPECT_FLOAT_EQ(mine.turnTimer, std::max(0.0f, gauge - enemy.delTurn));  // the knock-back costs gauge
    EXPECT_TRUE(mine.isGuarding);  // still guarding while the attacker goes home
    Step(60);                      // 0.5 s strike + 0.5 s jump home
    EXPECT_FALSE(mine.isGuarding);
    EXPECT_EQ(mine.incomingCount, 0);
}

TEST_F(TurnCycleTest, AFumbleCostsHalfASecondNeverBelowZeroAndIsCounted) {
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& mine = Unit(0);
    struct Case {
        float before, after;
    };
    // The battle is not rebuilt between cases, so the misses add up to 1, 2, 3. Even the touch at
    // an empty gauge counts and plays the sound.
    int count = 0;
    for (const Case c : {Case{1.0f, 0.5f}, Case{0.3f, 0.0f}, Case{0.0f, 0.0f}}) {
        mine.turnTimer = c.before;
        mine.ButtonUnitTouch();
        EXPECT_FLOAT_EQ(mine.turnTimer, c.after);
        EXPECT_EQ(SingletonClass::getInstance().ingameMissCount, ++count);
    }
    EXPECT_EQ(PlayedCount("res/GameRes/sound/oops.wav"), 3);
}

TEST_F(TurnCycleTest, ATouchWithNoFreeTargetWaitsAndStrikesAsAMightyAttack) {
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& mine = Unit(0);
    BattleUnit& enemy = Unit(1000);
    // Writing the field changes only the state. SetUnitState(UNIT_STATE_ATTACK) would also carry
    // out the strike, as the splash test below relies on.
    enemy.unitState = UNIT_STATE_ATTACK;  // busy: cannot be targeted
    enemy.stateTimer = -100.0f;           // and stays so while we step
    MakeReady(mine);
    mine.readyTime = 1.0f;
    mine.ButtonUnitTouch();
    EXPECT_TRUE(mine.waitingTarget);
    EXPECT_EQ(mine.GetUnitState(), UNIT_STATE_READY);
    Step(12);
    EXPECT_EQ(mine.GetUnitState(), UNIT_STATE_READY);
    mine.ButtonUnitTouch();  // a second touch while waiting is ignored
    EXPECT_EQ(SingletonClass::getInstance().ingameMissCount, 0);

    enemy.unitState = UNIT_STATE_CHARGE;
    // Seven frames are about 0.117 s, one frame more than 0.1 s, so a retry falls inside them
    // wherever the wait between retries stands when the enemy becomes free.
    Step(7);  // the next retry comes within 0.1 s
    EXPECT_EQ(mine.GetUnitState(), UNIT_STATE_ATTACK_MOVE);
    EXPECT_TRUE(mine.isMightyAttack);
    EXPECT_FALSE(mine.waitingTarget);
    EXPECT_EQ(SingletonClass::getInstance().ingameMightyAtkCount, 1);
    EXPECT_EQ(PlayedCount("res/GameRes/sound/mighty.wav"), 1);
}

TEST_F(TurnCycleTest, AnAttackerOnItsWayStopsTheGaugeAndIceOrStunStopTheWholeCycle) {
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& mine = Unit(0);
    Unit(1000).unitState = UNIT_STATE_DEAD;  // out of the way: it neither acts nor is hit
    // The count is set by hand and the enemy is dead, so no attack can end and lower it. Over
    // these 60 frames a running gauge would gain a second.
    mine.incomingCount = 1;
    mine.turnTimer = 1.0f;
    Step(60);
    EXPECT_FLOAT_EQ(mine.turnTimer, 1.0f);
    // Left at 1, this would hold the gauge by itself: the checks under ice and stun would prove
    // nothing, and the growth expected afterwards would not come.
    mine.incomingCount = 0;

    for (int condition = 0; condition < 2; ++condition) {
        SCOPED_TRACE(condition == 0 ? "ice" : "stun");
        mine.turnTimer = 1.0f;
        condition == 0 ? mine.SetIce() : mine.SetStun();
        const float autoTimer = mine.autoTimer;
        Step(120);
        EXPECT_FLOAT_EQ(mine.turnTimer, 1.0f);
        EXPECT_FLOAT_EQ(mine.autoTimer, autoTimer);
        mine.ButtonUnitTouch();  // ignored
        EXPECT_FLOAT_EQ(mine.turnTimer, 1.0f);
        // Two seconds have already passed, so the totals are 6.1 s for ice and 3.1 s for stun. The
        // last 0.1 s lets the gauge grow past 1.0 again, which is why each pass sets it back
        // first.
        StepSeconds(condition == 0 ? 4.1f : 1.1f);  // ice lasts 6 s, stun 3 s
        EXPECT_FALSE(mine.IsIced() || mine.IsStunned());
        EXPECT_GT(mine.turnTimer, 1.0f);
    }
}

TEST_F(TurnCycleTest, AChargingEnemyTouchesItselfAndFumbles) {
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& enemy = Unit(1000);
    Unit(0).incomingCount = 0;
    enemy.autoDelay = 0.5f;
    enemy.autoTimer = 0.0f;
    enemy.turnTimer = 1.0f;
    Step(30);  // 0.5 s: the automatic touch comes in the same frame as the gauge grows
    EXPECT_NEAR(enemy.turnTimer, 1.0f + 0.5f - 0.5f, 1e-4f);
    EXPECT_EQ(PlayedCount("res/GameRes/sound/oops.wav"), 1);
    EXPECT_EQ(SingletonClass::getInstance().ingameMissCount, 0);  // enemies are not counted
    // The next delay is bounded by the turn time: for a turnTime of 4 it lies between (4 - 1) x
    // 0.5 = 1.5 s and (4 + 2) x 0.5 = 3 s.
    EXPECT_GE(enemy.autoDelay, (enemy.turnTime - 1.0f) * 0.5f);   // then about every half turn
    EXPECT_LE(enemy.autoDelay, (enemy.turnTime + 2.0f) * 0.5f);
}

TEST_F(TurnCycleTest, TargetingSkipsBusyUnitsAndSplashTakesNeighboursByIndex) {
    Battle({{JUMP}}, {{MELEE}, {MELEE}, {MELEE}, {MELEE}});
    BattleUnit& jumper = Unit(0);
    Unit(1000).unitState = UNIT_STATE_ATTACK_MOVE;
    Unit(1001).unitState = UNIT_STATE_HIT;
    Unit(1003).unitState = UNIT_STATE_DEAD;
    // A single draw could land on 1002 by luck even if a busy unit were let in; twenty draws make
    // such a mistake likely to show.
    for (int draw = 0; draw < 20; ++draw) {
        UnitMgr::getInstance().SetTargeting(&jumper);
        ASSERT_EQ(jumper.Target(), &Unit(1002));
    }
    EXPECT_EQ(jumper.SplashLeft(), nullptr);   // 1001 is knocked back
    EXPECT_EQ(jumper.SplashRight(), nullptr);  // 1003 is dead
    Unit(1002).unitState = UNIT_STATE_RETURN;
    // A returning unit is not free either. With nobody left to choose, SetTargeting must clear the
    // earlier target, not keep 1002.
    UnitMgr::getInstance().SetTargeting(&jumper);
    EXPECT_EQ(jumper.Target(), nullptr);

    // Aimed at 1001: 1000 and 1002 are splashed when charging or ready, and at
    // the strike a neighbour knocked back meanwhile is hit as well.
    for (int i = 1000; i < 1004; ++i) Unit(i).unitState = UNIT_STATE_CHARGE;
    jumper.SetEnemy(&Unit(1001));
    EXPECT_EQ(jumper.SplashLeft(), &Unit(1000));
    EXPECT_EQ(jumper.SplashRight(), &Unit(1002));
    Unit(1002).unitState = UNIT_STATE_HIT;
    Unit(1000).unitState = UNIT_STATE_ATTACK_MOVE;
    // Entering the state strikes at once, with no step needed, and judges the neighbours by their
    // state now, not when aimed. 1002 is hit although a knocked-back unit would not be chosen as a
    // neighbour while aiming.
    jumper.SetUnitState(UNIT_STATE_ATTACK);
    EXPECT_LT(Unit(1001).hp, 1000);
    EXPECT_LT(Unit(1002).hp, 1000);
    EXPECT_EQ(Unit(1000).hp, 1000);  // attacking: not hit
    EXPECT_EQ(Unit(1003).hp, 1000);
}

TEST_F(TurnCycleTest, AShotStartsFiftyPointsOutAndLandsThreeTenthsOfASecondLater) {
    Battle({{RANGE}}, {{MELEE}});
    BattleUnit& shooter = Unit(0);
    BattleUnit& enemy = Unit(1000);
    shooter.homePos = shooter.fieldPos = {100, 375};
    enemy.homePos = enemy.fieldPos = {520, 375};
    enemy.stateTimer = 0.0f;
    MakeReady(shooter);
    ASSERT_TRUE(shooter.SetTouchAction());
    BulletClass& bullet = BulletMgr::getInstance().GetBullet(0);
    ASSERT_FALSE(bullet.IsFree());
    // Both ends are drawn in by 50 along the line between the units: 100 + 50 = 150 and 520 - 50 =
    // 470.
    EXPECT_EQ(bullet.GetStart(), (eng::Vec2{150, 375}));
    EXPECT_EQ(bullet.GetDestination(), (eng::Vec2{470, 375}));
    EXPECT_NEAR(bullet.GetRotation(), 0.0f, 1e-4f);  // angle 90 - 90
    enemy.incomingCount = 1;                         // keep the enemy from acting
    Step(17);
    EXPECT_EQ(enemy.hp, 1000);
    Step(1);  // frame 18 = 0.3 s
    EXPECT_LT(enemy.hp, 1000);
    EXPECT_TRUE(bullet.IsFree());
    EXPECT_EQ(shooter.GetUnitState(), UNIT_STATE_ATTACK);
}

TEST_F(TurnCycleTest, AMissileFiredLeftwardEndsTurnedToMinus270AndShakesTheCamera) {
    Battle({{MELEE}}, {{MISSILE}});
    BattleUnit& shooter = Unit(1000);
    shooter.homePos = shooter.fieldPos = {520, 375};
    Unit(0).homePos = Unit(0).fieldPos = {100, 375};
    MakeReady(shooter);
    ASSERT_TRUE(shooter.SetTouchAction());
    BulletClass& bullet = BulletMgr::getInstance().GetBullet(0);
    Step(29, false);
    EXPECT_FALSE(bullet.IsFree());
    // The missile turns 180 degrees over 30 frames, 6 a frame, so after 29 it stands at -90 - 174
    // = -264. The tolerance of 0.5 is well below one frame's turn.
    EXPECT_NEAR(bullet.GetRotation(), -90.0f + (-180.0f) * 29.0f / 30.0f, 0.5f);
    // Cleared just before the last frame, so a shake seen afterwards must come from the arrival
    // and not from the launch.
    SingletonClass::getInstance().isCameraShake = false;
    Step(1, false);  // 0.5 s: arrival, even with the battle paused
    EXPECT_TRUE(bullet.IsFree());
    EXPECT_TRUE(SingletonClass::getInstance().isCameraShake);
    EXPECT_LT(Unit(0).hp, 1000);
}

TEST_F(TurnCycleTest, ASeventhShotWithSixInFlightStrikesOnTheNextFrame) {
    Battle({{RANGE}}, {{MELEE}});
    BattleUnit& shooter = Unit(0);
    BattleUnit& enemy = Unit(1000);
    for (int n = 0; n < BulletMgr::kPoolSize; ++n)
        ASSERT_TRUE(BulletMgr::getInstance().SetBullet(BULLET_FIRE, 0.0f, {0, 0}, {10, 0}, ATTACK_RANGE,
                                                       BL_DRAW_BACK, nullptr));
    ASSERT_EQ(BulletMgr::getInstance().GetFlyingCount(), 6);
    MakeReady(shooter);
    enemy.incomingCount = 1;
    ASSERT_TRUE(shooter.SetTouchAction());
    // The touch succeeds without a free bullet, but no shot will land to trigger the damage. The
    // strike therefore comes on the next frame instead of after the usual 18.
    EXPECT_EQ(shooter.GetUnitState(), UNIT_STATE_ATTACK_MOVE);
    EXPECT_EQ(enemy.hp, 1000);
    Step(1);
    EXPECT_EQ(shooter.GetUnitState(), UNIT_STATE_ATTACK);
    EXPECT_LT(enemy.hp, 1000);
}

TEST_F(TurnCycleTest, ALoopingBurnFollowsItsUnitThroughAKnockBackAndGoesWhenItDies) {
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& enemy = Unit(1000);
    enemy.SetBurn(5);
    InGameEffect* burn = nullptr;
    for (int n = 0; n < InGameEffectMgr::kPoolSize; ++n) {
        InGameEffect& effect = InGameEffectMgr::getInstance().GetEffect(n);
        if (effect.visible && effect.type == EFFECT_FIRED) burn = &effect;
    }
    ASSERT_NE(burn, nullptr);
    enemy.SetDamage(0, &Unit(0), true, false);  // knocked back
    ASSERT_EQ(enemy.GetUnitState(), UNIT_STATE_HIT);
    // Nine frames stop in the middle of the knock-back. The unit must be away from home here, or
    // an effect that stayed put would pass the position check too.
    Step(9);
    EXPECT_NE(enemy.fieldPos, enemy.GetHomePos());
    EXPECT_EQ(burn->position, enemy.fieldPos);
    enemy.SetDamage(100000, nullptr, false, false);
    // Visibility and type are checked together because a freed slot may already show another
    // effect.
    EXPECT_FALSE(burn->visible && burn->type == EFFECT_FIRED);
}

TEST_F(TurnCycleTest, FullPoolsShowNothingMore) {
    InGameEffectMgr& effects = InGameEffectMgr::getInstance();
    for (int n = 0; n < InGameEffectMgr::kPoolSize; ++n)
        ASSERT_NE(effects.SetEffect(EFFECT_FIRED, {0, 0}, EF_DRAW_FRONT, 5), nullptr);
    EXPECT_EQ(effects.SetEffect(EFFECT_HIT, {1, 1}, EF_DRAW_FRONT, 6), nullptr);  // the 41st
    EXPECT_EQ(effects.GetVisibleCount(), 40);
    // A full pool must refuse the new effect and not overwrite an old one, so every slot still has
    // to hold the first type.
    for (int n = 0; n < InGameEffectMgr::kPoolSize; ++n) EXPECT_EQ(effects.GetEffect(n).type, EFFECT_FIRED);

    InGameNumberMgr& numbers = InGameNumberMgr::getInstance();
    for (int n = 0; n < InGameNumberMgr::kPoolSize; ++n)
        ASSERT_TRUE(numbers.SetInGameNumber(n, {0, 0}, NUMBER_DAMAGE));
    EXPECT_FALSE(numbers.SetInGameNumber(99, {0, 0}, NUMBER_CRITICAL));  // the 11th
    EXPECT_EQ(numbers.GetBusyCount(), 10);

    // A critical number rises to 2.0 and is gone after at most 0.4 + 0.5 + 0.18 s.
    numbers.SetAllHideNumber();
    ASSERT_TRUE(numbers.SetInGameNumber(7, {0, 0}, NUMBER_CRITICAL));
    const InGameNumber& number = numbers.GetNumber(0);
    int frames = 0;
    bool heldAtTwo = false;
    // The cap of 120 frames makes a number that stays busy fail the test instead of hanging it.
    // The longest life is 1.08 s x 60 = 64.8, so 65 frames.
    while (number.busy && frames < 120) {
        numbers.StepTimers(kFrame);
        ++frames;
        // The comparison is exact, so the scale has to stop at precisely 2.0; merely passing
        // through it between two frames would not count.
        heldAtTwo = heldAtTwo || number.scale == 2.0f;
    }
    EXPECT_TRUE(heldAtTwo);
    EXPECT_LE(frames, 65);  // 1.08 s
}

}  // namespace
