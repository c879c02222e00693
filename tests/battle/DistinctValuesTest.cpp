// Rules that read one unit's or one slot's value, on fixtures where every
// unit and every slot holds a different one: the attacker and the unit hit
// have different attacks and base attacks, and each passive's value grows
// with its level, so a rule that reads the wrong unit, or the level of the
// other slot, gives a different number.
#include "battle/BattlePassives.h"
#include "battle/BattleRules.h"
#include "tests/battle/BattleTestFixture.h"
#include "units/PassiveEffect.h"

namespace {

class DistinctValuesTest : public BattleTest {
protected:
    // Passive n is worth `first` at level 0 and `perLevel` more at each level.
    void SetPassiveCurve(int n, float first, float perLevel) {
        curves[static_cast<std::size_t>(n)] = {first, perLevel};
        PassiveSkill::releaseInstance();
        qh::test::AddPassives([this](int p, PASSIVESKILL_ST& skill) {
            skill.FirstValue = curves[static_cast<std::size_t>(p)].first;
            skill.LevelUpAddValue = curves[static_cast<std::size_t>(p)].second;
        });
    }

    static void SetStats(BattleUnit& unit, int attack, int baseAttack) {
        unit.attack = attack;
        unit.battleBaseAttack = baseAttack;
    }

    std::array<std::pair<float, float>, PassiveSkill::kPassiveCount> curves{};
};

TEST_F(DistinctValuesTest, ConditionsAnAttackerGivesAreSizedFromTheRightUnit) {
    SetPassiveCurve(8, 0.10f, 0.03f);   // poison: the attacker's attack
    SetPassiveCurve(10, 0.20f, 0.05f);  // burn: the attacker's attack
    SetPassiveCurve(12, 0.15f, 0.02f);  // weakening: the base attack of the unit hit
    Battle({{MELEE}}, {{RANGE}});
    BattleUnit& attacker = Unit(0);
    BattleUnit& hit = Unit(1000);
    struct Case {
        int passive, level;
        STATUS_KIND status;
        int amount;  // what the condition holds
    };
    // attacker: attack 140 (base 130); hit: attack 90 (base 70).
    const Case cases[] = {
        {8, 2, STATUS_POISON, BattleRules::ToInt(140.0f * PassiveEffect::GetValue(8, 2))},
        {10, 3, STATUS_BURN, BattleRules::ToInt(140.0f * PassiveEffect::GetValue(10, 3))},
        {12, 4, STATUS_WEAK, BattleRules::ToInt(70.0f * PassiveEffect::GetValue(12, 4))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "passive " << c.passive);
        hit.GetStatus().ClearAll();
        SetStats(attacker, 140, 130);
        SetStats(hit, 90, 70);
        BattlePassives::SetDamagePassiveSkill(hit, c.passive, c.level, attacker, 0);
        EXPECT_TRUE(hit.GetStatus().Has(c.status));
        EXPECT_EQ(hit.GetStatus().Amount(c.status), c.amount);
        if (c.status == STATUS_WEAK) {
            EXPECT_EQ(hit.attack, 90 - c.amount);
        }
        EXPECT_EQ(attacker.attack, 140) << "the attacker keeps its own attack";
    }
}

// Twin battles from the same seed: the passive in slot 1 with the level of
// slot 1, or the same passive in slot 2 with that level in slot 2. The other
// slot's level differs, so reading it shows.
TEST_F(DistinctValuesTest, EachSlotsPassiveWorksAtItsOwnSlotsLevel) {
    SetPassiveCurve(14, 0.05f, 0.04f);  // guard heal: a share of the guard's maximum
    SetPassiveCurve(19, 0.10f, 0.15f);  // ranged hits taken grow (a weakness here)
    struct Slots {
        int passive1, passive2, level1, level2;
    };
    struct Case {
        const char* what;
        int passive;
        bool guarding;
        bool ranged;
    };
    const Case cases[] = {{"guard heal", 14, true, false}, {"ranged hits", 19, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> hpLeft;
        for (const Slots& slots : {Slots{c.passive, -1, 3, 7}, Slots{-1, c.passive, 6, 3},
                                   Slots{c.passive, -1, 3, 0}, Slots{-1, -1, 3, 7}}) {
            TearDown();
            SetUp();
            SetPassiveCurve(14, 0.05f, 0.04f);
            SetPassiveCurve(19, 0.10f, 0.15f);
            Battle({{MELEE, slots.passive1, slots.passive2, 10, slots.level1, slots.level2}}, {{RANGE}});
            BattleUnit& mine = Unit(0);
            BattleUnit& attacker = Unit(1000);
            attacker.critical = -1;
            SetStats(attacker, 300, 300);
            mine.hp = c.guarding ? 400 : 5000;  // below the heal cap; far from a death
            mine.isGuarding = c.guarding;
            eng::seedRandom(777);
            mine.SetDamage(0, &attacker, true, c.ranged);
            hpLeft.push_back(mine.hp);
        }
        EXPECT_EQ(hpLeft[0], hpLeft[1]) << "slot 1 at level 3 and slot 2 at level 3";
        EXPECT_EQ(hpLeft[0], hpLeft[2]) << "the empty slot's level changes nothing";
        EXPECT_NE(hpLeft[0], hpLeft[3]) << "the passive itself changes the hit";
    }
}

// The passives of the passive clock (each second) at their own slot's level:
// passive 17 adds a share of the base attack to every hit taken at low HP.
TEST_F(DistinctValuesTest, ClockPassivesWorkAtTheirOwnSlotsLevel) {
    std::vector<float> added;
    for (const auto& [passive1, passive2, level1, level2] :
         {std::array<int, 4>{17, -1, 2, 6}, std::array<int, 4>{-1, 17, 5, 2}}) {
        TearDown();
        SetUp();
        SetPassiveCurve(17, 0.10f, 0.05f);
        Battle({{MELEE, passive1, passive2, 10, level1, level2}}, {{MELEE}});
        BattleUnit& mine = Unit(0);
        mine.battleBaseAttack = 200;
        mine.hp = mine.battleMaxHp / 5;  // below 30 %
        Unit(1000).turnTime = 1000.0f;   // the enemy stays out of it
        StepSeconds(1.1f);
        added.push_back(mine.lowHpDamageAdd);
    }
    EXPECT_FLOAT_EQ(added[0], 200.0f * PassiveEffect::GetValue(17, 2));
    EXPECT_FLOAT_EQ(added[1], added[0]);
}

TEST_F(DistinctValuesTest, AHitPushesBackTheGaugeByTheAttackersDelayNotTheTargets) {
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& mine = Unit(0);
    BattleUnit& attacker = Unit(1000);
    mine.delTurn = 0.2f;
    attacker.delTurn = 0.9f;
    attacker.critical = -1;
    mine.turnTimer = 2.0f;
    mine.SetUnitState(UNIT_STATE_CHARGE);
    mine.SetDamage(0, &attacker, true, false);
    ASSERT_EQ(mine.GetUnitState(), UNIT_STATE_HIT);
    EXPECT_FLOAT_EQ(mine.turnTimer, 2.0f - 0.9f);
}

}  // namespace
