// Damage and healing in battle, every family of passives, conditions,
// deaths and the decision.
#include <cmath>

#include "battle/BattlePassives.h"
#include "battle/BattleRules.h"
#include "tests/battle/BattleTestFixture.h"

namespace {

using DamageTest = BattleTest;

// The attack is 100, so a plain hit must land between 80 and 100. With all three multipliers the
// bounds grow step by step: 80 to 160 to 320 to 480, and 100 to 200 to 400 to 600.
TEST_F(DamageTest, AHitDealsEightyToAHundredPercentAndTheMultipliersStack) {
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& attacker = Unit(0);
    BattleUnit& target = Unit(1000);
    attacker.critical = -1;  // never a critical
    for (int hit = 0; hit < 50; ++hit) {
        target.hp = 1000;
        // For a real hit the first argument is 0 and the size comes from the attacker's attack.
        // Below, a tick passes its own amount and no attacker.
        target.SetDamage(0, &attacker, true, false);
        ASSERT_GE(1000 - target.hp, 80);
        ASSERT_LE(1000 - target.hp, 100);
        // A real hit knocks the target out of charging, so the state is put back to let every
        // round of the loop start alike.
        target.unitState = UNIT_STATE_CHARGE;
    }
    attacker.critical = 100;  // always
    attacker.isJustAttack = attacker.isMightyAttack = true;
    target.hp = 1000;
    target.SetDamage(0, &attacker, true, false);
    EXPECT_GE(1000 - target.hp, 480);  // int(int(int(80 x 2) x 2) x 1.5)
    EXPECT_LE(1000 - target.hp, 600);
    // A count of one also proves that none of the fifty hits before was a critical.
    EXPECT_EQ(PlayedCount("res/GameRes/sound/cri.wav"), 1);
    // A burn or poison tick is not a real attack: exactly its amount.
    target.unitState = UNIT_STATE_CHARGE;
    target.hp = 1000;
    target.SetDamage(12, nullptr, false, false);
    EXPECT_EQ(target.hp, 988);
    EXPECT_EQ(target.GetUnitState(), UNIT_STATE_CHARGE);  // no knock-back
}

TEST_F(DamageTest, AGuardedHitTakesATenthHealsWithPassive14AndTriggersNoOnHitPassive) {
    SetPassive(14, 0.1f);
    SetPassive(13, 0.5f);
    // The braces hold the unit kind, the passive of slot 1, the passive of slot 2, the level and
    // the two passive levels; -1 leaves a slot empty. The guard therefore carries passive 14 in
    // slot 2.
    Battle({{MELEE, -1, 14}}, {{MELEE, 13}});
    BattleUnit& guard = Unit(0);
    BattleUnit& attacker = Unit(1000);
    attacker.critical = -1;
    attacker.hp = 500;
    guard.hp = 500;
    guard.isGuarding = true;
    guard.SetDamage(0, &attacker, true, false);
    // The heal lifts 500 to 600 and the guarded hit then takes a tenth of 80 to 100, which leaves
    // 590 to 592.
    EXPECT_GE(guard.hp, 500 + 100 - 10);  // healed by int(1000 x 0.1), then 8..10
    EXPECT_LE(guard.hp, 500 + 100 - 8);
    EXPECT_EQ(attacker.hp, 500);  // the attacker's life drain did not run
}

TEST_F(DamageTest, IceCutsEveryDamageAndLowHpAdditionAddsToEvery) {
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& unit = Unit(0);
    unit.SetIce();
    unit.SetDamage(100, nullptr, false, false);
    // Ice lets three tenths of the damage through: 100 becomes 30.
    EXPECT_EQ(unit.hp, 970);
    unit.lowHpDamageAdd = 20.0f;
    unit.SetDamage(100, nullptr, false, false);
    // The addition comes after the ice cut: 100 x 0.3 + 20 = 50. Added before the cut it would
    // give 120 x 0.3 = 36.
    EXPECT_EQ(unit.hp, 970 - 50);
}

TEST_F(DamageTest, StartPassivesChangeStatsInListOrder) {
    struct Case {
        int passive;
        float v;
        int hp, attack;
        float turnTime, critMultiplier, justMultiplier, mightyMultiplier, delTurn, extraDelTurn;
    };
    // Each row names one passive, its value and the full set of stats expected, so a passive that
    // touches a stat it should not fails too. The multipliers grow by a share of themselves, as in
    // 1.5 x 1.2 = 1.8 for passive 29. Passive 28 leaves delTurn alone and puts 0.5 x -0.2 = -0.1
    // into extraDelTurn.
    const Case cases[] = {
        {0, -0.34f, 1000, 100, 2.0f, 2.0f, 2.0f, 1.5f, 0.5f, 0.0f},  // int(3 x -0.34) = -1 whole second
        {1, 0.2f, 1000, 120, 3.0f, 2.0f, 2.0f, 1.5f, 0.5f, 0.0f},
        {2, 0.15f, 1150, 100, 3.0f, 2.0f, 2.0f, 1.5f, 0.5f, 0.0f},  // above battleMaxHp
        {27, 0.5f, 1000, 100, 3.0f, 3.0f, 2.0f, 1.5f, 0.5f, 0.0f},
        {28, -0.2f, 1000, 100, 3.0f, 2.0f, 2.0f, 1.5f, 0.5f, -0.1f},
        {29, 0.2f, 1000, 100, 3.0f, 2.0f, 2.0f, 1.8f, 0.5f, 0.0f},
        {31, 0.2f, 1000, 100, 3.0f, 2.0f, 2.0f, 1.5f, 0.6f, 0.0f},
        {33, 0.25f, 1000, 100, 3.0f, 2.0f, 2.5f, 1.5f, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "passive " << c.passive);
        // The set-up runs again for each row, so that a row starts afresh and not on the battle of
        // the row before.
        SetUp();
        SetPassive(c.passive, c.v);
        Battle({{MELEE, c.passive}}, {{MELEE}});
        const BattleUnit& unit = Unit(0);
        EXPECT_EQ(unit.hp, c.hp);
        // The maximum stays at 1000 even for passive 2, which raises only the current hit points.
        EXPECT_EQ(unit.battleMaxHp, 1000);
        EXPECT_EQ(unit.attack, c.attack);
        EXPECT_FLOAT_EQ(unit.turnTime, c.turnTime);
        EXPECT_FLOAT_EQ(unit.critMultiplier, c.critMultiplier);
        EXPECT_FLOAT_EQ(unit.justMultiplier, c.justMultiplier);
        EXPECT_FLOAT_EQ(unit.mightyMultiplier, c.mightyMultiplier);
        EXPECT_FLOAT_EQ(unit.delTurn, c.delTurn);
        EXPECT_FLOAT_EQ(unit.extraDelTurn, c.extraDelTurn);
        EXPECT_EQ(Unit(1000).attack, 100);  // the other side is untouched
    }
}

TEST_F(DamageTest, SideWidePassivesReachTheWholeSideAndAreTakenBackOnDeath) {
    SetPassive(6, 0.1f);
    SetPassive(22, 0.2f);
    SetPassive(25, -0.34f);
    // Unit 1 owns both passives that are checked after its death, while unit 0's rally stays in
    // force because its owner lives on.
    Battle({{MELEE, 6}, {MELEE, 22, 25}, {MELEE}}, {{MELEE}});
    // Unit 0's rally gives everyone int(100 x 0.1); unit 1's bond then
    // int(attack x 0.2) of the raised attack: 110 -> 132.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Unit(i).attack, 132) << i;
        EXPECT_FLOAT_EQ(Unit(i).turnTime, 2.0f) << i;  // tailwind: a whole second off
    }
    EXPECT_EQ(Unit(1000).attack, 100);
    Unit(1).SetDamage(5000, nullptr, false, false);  // the bond's owner falls
    // What is taken back is a fifth of the present 132, not the 22 once given, so the attack ends
    // at 105 and not at the 110 it had before the bond.
    EXPECT_EQ(Unit(0).attack, 105);                  // int(132 - 132 x 0.2)
    EXPECT_FLOAT_EQ(Unit(0).turnTime, 2.0f);         // int(2 x -0.34) = 0: nothing given back
}

// The bonuses are worked out again on each second of the passive clock. Ten seconds must give the
// same attack as one, and the bonus must vanish without a remainder once its condition ends.
TEST_F(DamageTest, ClockPassivesReplaceTheirBonusWithoutDrifting) {
    SetPassive(16, 0.525f);  // a fraction that truncates
    SetPassive(17, 0.3f);
    SetPassive(20, 0.0125f);
    SetPassive(24, 0.5f);
    Battle({{MELEE, 16, 17}, {MELEE, 20, 24}}, {{MELEE}});
    // The state is written directly, so the death handling in SetDamage, which would decide the
    // battle once the last enemy falls, does not run.
    Unit(1000).unitState = UNIT_STATE_DEAD;  // out of the way
    BattleUnit& berserk = Unit(0);
    BattleUnit& pack = Unit(1);
    berserk.incomingCount = pack.incomingCount = 1;  // no turns taken meanwhile
    berserk.hp = 250;                                // below 30 %
    StepSeconds(10.0f);
    EXPECT_EQ(berserk.attack, 152);  // 100 + int(52.5), every second the same
    // Passive 17 holds 100 x 0.3 = 30 as a flat addition to hits and leaves the attack alone.
    EXPECT_FLOAT_EQ(berserk.lowHpDamageAdd, 30.0f);
    EXPECT_EQ(pack.attack, 102);  // 100 + int(100 x 0.0125 x 2 alive); dead-count bonus 0
    // At 900 of 1000 the unit is above the 30 % limit, so the next second of the clock has to
    // remove both low-HP bonuses.
    berserk.hp = 900;
    StepSeconds(1.0f);
    EXPECT_EQ(berserk.attack, 100);
    EXPECT_FLOAT_EQ(berserk.lowHpDamageAdd, 0.0f);
}

TEST_F(DamageTest, LastStandOnlyWhenAlone) {
    SetPassive(23, 0.5f);
    Battle({{MELEE, 23}, {MELEE}}, {{MELEE}});
    Unit(1000).unitState = UNIT_STATE_DEAD;
    Unit(0).incomingCount = Unit(1).incomingCount = 1;
    // While the ally stands, two seconds of the passive clock must bring no bonus at all.
    StepSeconds(2.0f);
    EXPECT_EQ(Unit(0).attack, 100);
    Unit(1).SetDamage(5000, nullptr, false, false);
    StepSeconds(3.0f);
    // Several clock seconds have passed since the ally fell, yet the bonus of 50 is there once and
    // has not piled up.
    EXPECT_EQ(Unit(0).attack, 150);
}

TEST_F(DamageTest, AttackerHitPassivesByChance) {
    SetPassive(8, 0.3f);
    SetPassive(10, 0.3f);
    SetPassive(12, 0.2f);
    SetPassive(9, 50.0f);
    SetPassive(11, 50.0f);
    SetPassive(13, 0.5f);
    SetPassive(21, 0.05f);
    SetPassive(26, 50.0f);
    SetPassive(30, 0.25f);
    SetPassive(32, 50.0f);
    // The units carry no passives here. The test calls each passive directly and passes the roll
    // itself, so nothing depends on a random draw.
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& attacker = Unit(0);
    BattleUnit& hit = Unit(1000);
    struct Case {
        int passive, r;
        bool applies;
    };
    // The rolls sit on both sides of each limit: a passive applies when r is below its chance.
    // Passives 9, 11, 26 and 32 take the chance from their value of 50, whereas 8 has a limit of
    // 20 and 10 and 12 one of 30, their value being the strength. Passives 13, 21 and 30 apply
    // even at 100, so they do not depend on the roll.
    const Case cases[] = {
        {8, 19, true},  {8, 20, false},  {10, 29, true},  {10, 30, false}, {12, 29, true},  {12, 30, false},
        {9, 49, true},  {9, 50, false},  {11, 49, true},  {11, 50, false}, {26, 49, true},  {26, 50, false},
        {32, 49, true}, {32, 50, false}, {13, 100, true}, {21, 100, true}, {30, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "passive " << c.passive << " r " << c.r);
        hit.GetStatus().ClearAll();
        hit.attack = hit.battleBaseAttack = 100;
        // The gauges start away from the results looked for: the hit unit's is partly filled
        // because passive 32 empties it, and the attacker's is empty because 26 fills it and 30
        // gives a quarter.
        hit.turnTimer = 1.0f;
        attacker.attack = attacker.battleBaseAttack = 100;
        attacker.hp = 500;
        attacker.turnTimer = 0.0f;
        BattlePassives::SetDamagePassiveSkill(hit, c.passive, 0, attacker, c.r);
        bool applied = false;
        switch (c.passive) {
            case 8:
                applied = hit.IsPoisoned() && hit.GetStatus().Amount(STATUS_POISON) == 30;
                break;
            case 10:
                applied = hit.IsBurning() && hit.GetStatus().Amount(STATUS_BURN) == 30;
                break;
            case 12:
                // The loss is 20, a share of 0.2 of the hit unit's base attack of 100.
                applied = hit.IsWeakened() && hit.attack == 80;
                break;
            case 9:
                applied = hit.IsStunned();
                break;
            case 11:
                applied = hit.IsIced();
                break;
            case 26:
                applied = attacker.turnTimer == attacker.turnTime;
                break;
            case 32:
                applied = hit.turnTimer == 0.0f;
                break;
            case 13:
                applied = attacker.hp == 550;
                break;
            case 21:
                // Passive 21 raises the base attack together with the attack, so bonuses later
                // sized from the base grow as well.
                applied = attacker.attack == 105 && attacker.battleBaseAttack == 105;
                break;
            case 30:
                applied = attacker.turnTimer == attacker.turnTime * 0.25f;
                break;
        }
        EXPECT_EQ(applied, c.applies);
    }
}

TEST_F(DamageTest, TakingAHitPassives) {
    SetPassive(4, 101.0f);
    SetPassive(5, 101.0f);
    SetPassive(18, 0.5f);
    SetPassive(19, -0.5f);
    Battle({{MELEE, 4, 5}, {MELEE, 18, 19}}, {{MELEE}});
    BattleUnit& attacker = Unit(1000);
    BattleUnit& immune = Unit(0);
    // Both conditions are put on first, so the two passives have something to remove; the sound
    // count of two shows that each call did its part.
    immune.SetBurn(10);
    immune.SetIce();
    BattlePassives::SetDamageUnitPassiveSkill(immune, &attacker, 4, 0, false, 50);
    BattlePassives::SetDamageUnitPassiveSkill(immune, &attacker, 5, 0, false, 50);
    EXPECT_FALSE(immune.IsBurning());
    EXPECT_FALSE(immune.IsIced());
    EXPECT_EQ(PlayedCount("res/GameRes/sound/immun.wav"), 2);

    BattleUnit& thorny = Unit(1);
    // The damage field carries the size of the hit being dealt. Passive 18 reads it to size the
    // counter-damage and passive 19 rewrites it.
    thorny.damage = 80;
    BattlePassives::SetDamageUnitPassiveSkill(thorny, &attacker, 18, 0, false, 50);
    EXPECT_EQ(attacker.hp, 960);  // int(80 x 0.5), exactly: counter-damage is not a real attack
    BattlePassives::SetDamageUnitPassiveSkill(thorny, &attacker, 18, 0, true, 50);
    EXPECT_EQ(attacker.hp, 960);  // not against a ranged hit
    BattlePassives::SetDamageUnitPassiveSkill(thorny, &attacker, 19, 0, true, 50);
    // The value is added as a share, 80 + 80 x -0.5 = 40, so a negative value shields. The melee
    // call that follows would leave 20 if it ignored the ranged flag.
    EXPECT_EQ(thorny.damage, 40);  // ranged hit shielded by half
    BattlePassives::SetDamageUnitPassiveSkill(thorny, &attacker, 19, 0, false, 50);
    EXPECT_EQ(thorny.damage, 40);
}

TEST_F(DamageTest, HealsSlotTwoWinsAndAHealNeverLowersHitPoints) {
    SetPassive(15, 0.02f);
    SetPassive(7, 0.05f);
    SetPassive(2, 0.15f);
    // The healer has regeneration in slot 1 and the group heal in slot 2. With passive 15's own
    // value the first heal would be 20, not the 50 expected below.
    Battle({{MELEE, 15, 7}, {MELEE, 2}}, {{MELEE}});
    Unit(1000).unitState = UNIT_STATE_DEAD;
    BattleUnit& healer = Unit(0);
    BattleUnit& tough = Unit(1);
    ASSERT_EQ(tough.hp, 1150);  // raised above battleMaxHp at the start
    healer.incomingCount = tough.incomingCount = 1;
    healer.hp = 500;
    // Clocks sum frame times in single precision: "3 s or more" is reached
    // on the frame after the 180th.
    StepSeconds(3.0f);
    Step(1);
    EXPECT_EQ(healer.hp, 550);  // regeneration with the value of passive 7 (slot 2 wins)
    EXPECT_EQ(tough.hp, 1150);  // not healed down to 1000
    // This stops just past 5 s, before the next regeneration is due at 6 s, so the second gain of
    // 50 is the group heal alone.
    StepSeconds(2.0f);
    EXPECT_EQ(healer.hp, 600);  // the group heal at 5 s
    EXPECT_EQ(tough.hp, 1150);
    healer.hp = 997;
    healer.SetHeal(&healer, 7, 0);
    // A heal of 50 on 997 stops at the maximum of 1000.
    EXPECT_EQ(healer.hp, 1000);
}

// The player's only unit falls first, which loses the battle. The enemy's death afterwards must
// neither report a win nor change the enemy count.
TEST_F(DamageTest, DeathsAreCountedOnceAndTheFirstDecisionStands) {
    std::vector<bool> outcomes;
    Battle({{MELEE}}, {{MELEE}});
    BattleHooks hooks;
    hooks.gameEnd = [&](bool isWin, eng::Vec2) { outcomes.push_back(isWin); };
    UnitMgr::getInstance().SetHooks(hooks);
    BattleUnit& mine = Unit(0);
    mine.hp = 5;
    mine.SetDamage(40, nullptr, false, false);
    // The damage of 40 exceeds the 5 hit points left; the result stops at 0 instead of going to
    // -35.
    EXPECT_EQ(mine.hp, 0);
    EXPECT_EQ(mine.GetUnitState(), UNIT_STATE_DEAD);
    EXPECT_TRUE(SingletonClass::getInstance().isCameraShake);
    Unit(1000).SetDamage(5000, nullptr, false, false);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(UnitMgr::getInstance().GetTotalwarEnemyUnitCount(), 1);  // not counted after the end
    mine.SetDamage(10, nullptr, false, false);                         // the dead take no damage
    EXPECT_EQ(mine.hp, 0);
}

TEST_F(DamageTest, AGuardEndsWhenItsAttackerFallsOnTheWay) {
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& mine = Unit(0);
    BattleUnit& enemy = Unit(1000);
    MakeReady(mine);
    MakeReady(enemy);
    // The enemy sets off before the player's unit is touched, so the touch raises a guard against
    // an attack already under way.
    ASSERT_TRUE(enemy.SetTouchAction());
    mine.ButtonUnitTouch();
    ASSERT_TRUE(mine.isGuarding);
    enemy.hp = 1;
    enemy.SetDamage(10, nullptr, false, false);  // a poison tick on the way
    // The fall of the attacker has to take back its entry in incomingCount, because the guard has
    // nothing left to wait for.
    EXPECT_EQ(mine.incomingCount, 0);
    EXPECT_FALSE(mine.isGuarding);
    Step(30);
    EXPECT_EQ(mine.hp, 1000);  // no strike from the fallen
}

TEST_F(DamageTest, AShooterThatFallsWhileItsShotFliesDoesNotStrike) {
    Battle({{MELEE}, {MELEE}}, {{RANGE}});
    BattleUnit& shooter = Unit(1000);
    MakeReady(shooter);
    ASSERT_TRUE(shooter.SetTouchAction());
    // The shot may be aimed at either of the two units, so the one chosen is noted before the
    // shooter falls.
    BattleUnit* target = shooter.Target();
    shooter.hp = 1;
    shooter.SetDamage(10, nullptr, false, false);
    Step(30, false);
    EXPECT_EQ(target->hp, 1000);
    EXPECT_EQ(shooter.GetUnitState(), UNIT_STATE_DEAD);
}

TEST_F(DamageTest, SideBarsAreAskedToRefreshOnlyOnKnockBacksAndDeaths) {
    int refreshes = 0;
    // The second enemy lets one unit die at the end while its side still has another standing.
    Battle({{MELEE}}, {{MELEE}, {MELEE}});
    BattleHooks hooks;
    hooks.resetTopUI = [&] { ++refreshes; };
    UnitMgr::getInstance().SetHooks(hooks);
    BattleUnit& enemy = Unit(1000);
    enemy.SetBurn(10);
    enemy.SetPoison(10);
    // A tenth of a second is too short for a first tick, which comes after 1.5 s for burn and 2 s
    // for poison, so this covers just the conditions starting and running.
    StepSeconds(0.1f, false);
    enemy.SetDamage(10, nullptr, false, false);
    enemy.SetHeal(&enemy, 7, 0);
    EXPECT_EQ(refreshes, 0);
    enemy.SetDamage(0, &Unit(0), true, false);  // a real hit: knock-back
    EXPECT_EQ(refreshes, 1);
    Unit(1001).SetDamage(5000, nullptr, false, false);  // a death
    EXPECT_EQ(refreshes, 2);
}

// ---- conditions ----------------------------------------------------------------

using StatusTest = BattleTest;

TEST_F(StatusTest, BurnTicksTwiceAndARepeatRestartsIt) {
    Battle({{MELEE}}, {{MELEE}});
    Unit(1000).unitState = UNIT_STATE_DEAD;
    BattleUnit& unit = Unit(0);
    unit.incomingCount = 1;
    unit.SetBurn(10);
    EXPECT_EQ(InGameEffectMgr::getInstance().GetVisibleCount(), 1);  // the looping burn effect
    StepSeconds(1.0f);
    unit.SetBurn(20);  // replaces the tick and restarts
    StepSeconds(1.45f);
    // This is 2.45 s after the first burn, whose own tick was due at 1.5 s. Full hit points prove
    // that the second burn restarted the clock.
    EXPECT_EQ(unit.hp, 1000);
    StepSeconds(0.1f);  // 1.5 s after the second burn
    EXPECT_EQ(unit.hp, 980);
    // The waits add up to 3.05 s since the second burn; the spare 0.05 s absorbs the rounding of
    // summed frame times.
    StepSeconds(1.5f);  // 3 s after it
    EXPECT_EQ(unit.hp, 960);
    EXPECT_FALSE(unit.IsBurning());
    const InGameEffect& effect = InGameEffectMgr::getInstance().GetEffect(0);  // reused by the release
    EXPECT_TRUE(effect.visible);
    EXPECT_EQ(effect.type, EFFECT_FIRED_RELEASE);
    EXPECT_EQ(InGameEffectMgr::getInstance().GetVisibleCount(), 1);
    // Three more seconds without a loss show that the burn stopped after its second tick.
    StepSeconds(3.0f);
    EXPECT_EQ(unit.hp, 960);
}

TEST_F(StatusTest, PoisonTicksThreeTimesAndCanKill) {
    Battle({{MELEE}, {MELEE}}, {{MELEE}});
    Unit(1000).unitState = UNIT_STATE_DEAD;
    BattleUnit& unit = Unit(0);
    unit.incomingCount = 1;
    unit.SetPoison(10);
    // The ticks fall at 2, 4 and 6 s, so three of 10 have been taken: 1000 - 30 = 970.
    StepSeconds(6.05f);
    EXPECT_EQ(unit.hp, 970);
    unit.hp = 15;
    unit.SetPoison(15);
    // One tick of 15 on 15 hit points is enough to kill; a tick takes the same death path as a
    // hit.
    StepSeconds(2.05f);
    EXPECT_EQ(unit.GetUnitState(), UNIT_STATE_DEAD);
}

TEST_F(StatusTest, WeakeningKeepsItsFirstAmountAndGivesItBackOnce) {
    Battle({{MELEE}}, {{MELEE}});
    Unit(1000).unitState = UNIT_STATE_DEAD;
    BattleUnit& unit = Unit(0);
    unit.incomingCount = 1;
    unit.SetWeaken(12);
    EXPECT_EQ(unit.attack, 88);
    StepSeconds(4.0f);
    unit.SetWeaken(30);  // stronger, but the amount of the first stays
    EXPECT_EQ(unit.attack, 88);
    // That is 8.9 s after the first weakening and 4.9 s after the second. A weakening lasts 5 s,
    // so the repeat renewed the time although it did not change the amount.
    StepSeconds(4.9f);
    EXPECT_EQ(unit.attack, 88);
    StepSeconds(0.2f);
    // The 12 that were taken come back: 88 + 12 = 100. Giving back the 30 of the repeat would end
    // at 118.
    EXPECT_EQ(unit.attack, 100);
}

// This drives the records without a unit. Apply tells whether the condition is new, and Advance
// returns what the caller has to do for the time that passed.
TEST_F(StatusTest, TheStatusRecordsApplyAndExpireOnTheirOwn) {
    StatusEffects status;
    EXPECT_TRUE(status.Apply(STATUS_ICE, 0));
    // A repeat reports false, which lets a caller tell a fresh condition from one already running.
    EXPECT_FALSE(status.Apply(STATUS_ICE, 0));
    EXPECT_EQ(status.Advance(STATUS_ICE, 5.9f), StatusEffects::Step::None);
    EXPECT_EQ(status.Advance(STATUS_ICE, 0.1f), StatusEffects::Step::End);
    EXPECT_TRUE(status.Apply(STATUS_POISON, 7));
    EXPECT_EQ(status.Advance(STATUS_POISON, 2.0f), StatusEffects::Step::Tick);
    EXPECT_EQ(status.Advance(STATUS_POISON, 2.0f), StatusEffects::Step::Tick);
    // The last tick reports both the damage due and the end of the condition, so the record is
    // already cleared when the caller sees it.
    EXPECT_EQ(status.Advance(STATUS_POISON, 2.0f), StatusEffects::Step::LastTick);
    EXPECT_FALSE(status.Has(STATUS_POISON));
}

}  // namespace

namespace {

using HostileValueTest = BattleTest;

TEST_F(HostileValueTest, StatsAtTheEndsOfIntRangeSaturateInsteadOfOverflowing) {
    SetPassive(2, 0.5f);
    SetPassive(21, 0.5f);
    Battle({{MELEE, 2}}, {{MELEE, 21}});
    BattleUnit& mine = Unit(0);
    BattleUnit& enemy = Unit(1000);
    // The hit points stand 647 below the largest int, so the start passive, run here a second
    // time, has to pass the limit.
    mine.hp = 2147483000;
    BattlePassives::SetIngameFirstPassiveSkill(mine, 2, 0);
    EXPECT_EQ(mine.hp, 2147483647);
    enemy.attack = enemy.battleBaseAttack = 2147483000;
    enemy.critical = 100;
    enemy.isJustAttack = enemy.isMightyAttack = true;
    mine.SetDamage(0, &enemy, true, false);  // every multiplier on a huge attack
    // A product that wrapped round to a negative damage would leave the unit alive, so its death
    // shows that the damage stayed positive.
    EXPECT_EQ(mine.GetUnitState(), UNIT_STATE_DEAD);
    EXPECT_EQ(mine.hp, 0);
    BattlePassives::SetDamagePassiveSkill(mine, 21, 0, enemy, 0);
    EXPECT_EQ(enemy.attack, 2147483647);
    // Casting a float outside the int range, or a NaN, to int is undefined in C++. ToInt gives the
    // nearest end of the range for the first and 0 for the second.
    EXPECT_EQ(BattleRules::ToInt(1e20f), 2147483647);
    // The smallest int is written as a subtraction because the literal 2147483648 does not fit in
    // an int.
    EXPECT_EQ(BattleRules::ToInt(-1e20f), -2147483647 - 1);
    EXPECT_EQ(BattleRules::ToInt(std::nanf("")), 0);
}

}  // namespace
