// UnitClass: derived stats, experience and its caps, evolution, the battle
// reset, the sort value, skill prices, sound families and the text record.
#include <climits>
#include <set>

#include "engine/core/Node.h"
#include "tests/units/ModelTestFixture.h"

namespace {

// Builds units straight from constructor values and checks the stats, state changes and text that
// the model derives from them. The expected numbers rest on the catalog rows quoted below and, for
// experience, on an account level set in the player singleton before the call. A levelled or
// evolved unit is compared with one newly built at the same kind and level, so both routes must
// give the same stats. Evolution also reports to the installed view, and the tests check what that
// view was told.
struct Rates {
    float hp = 1.0f, attack = 1.0f, speed = 1.0f, delTurn = 1.0f, critical = 1.0f;
};

// The constructor takes its values in the order of the text record, without the leading index:
// kind, level, two passives, two slot levels, experience, tier and five rates. Here the slot
// levels and experience are 0 and the tier is 2; a passive of -1 is an empty slot.
UnitClass MakeUnit(int kind, int level, Rates rates = {}, int passive1 = -1, int passive2 = -1) {
    return UnitClass(kind, level, passive1, passive2, 0, 0, 0, 2, rates.hp, rates.attack, rates.speed,
                     rates.delTurn, rates.critical);
}

}  // namespace

using UnitClassTest = ModelTest;

// Catalog rows used below (MaxTurnTime, MaxHp, DefaultAttack, DefaultDelTurn, Critical):
// kind 0: 3.0, 100, 20, 0.5, 5; kind 2: 3.5, 300, 60, 0.7, 8; kind 5: 3.0, 260, 70, 0.6, 15;
// kind 8: 4.5, 380, 90, 1.0, 5.
TEST_F(UnitClassTest, DerivedStatsFollowLevelAndRates) {
    struct Case {
        int kind, level;
        Rates rates;
        int maxHp, baseAttack;
        float turnTime, delTurn;
        int critical, nextExp;
    };
    // A level adds 5% of the base HP and attack, takes 0.1% off the turn time and adds 0.1% to the
    // delay and 2% to the critical. The level 20 row: HP 300 x 2.0 x 1.1 = 660, attack 60 x 2.0 x
    // 1.25 = 150, turn 3.5 x 0.98 / 1.25 = 2.744, delay 0.7 x 1.02 x 0.5 = 0.357.
    const Case cases[] = {
        {0, 0, {}, 100, 20, 3.0f, 0.5f, 5, 66},
        // Level 10: HP and attack x1.5, turn x0.99, delay x1.01, critical x1.2.
        {0, 10, {}, 150, 30, 2.97f, 0.505f, 6, 314},
        // Truncated after the level factor (int(8 x 1.4) = 11) and again after the rate (16.5 -> 16).
        {2, 20, {1.1f, 1.25f, 1.25f, 0.5f, 1.5f}, 660, 150, 2.744f, 0.357f, 16, 722},
        {5, 50, {0.5f, 1.0f, 1.0f, 1.0f, 1.0f}, 455, 245, 2.85f, 0.63f, 30, 2906},
        {8, 98, {}, 2242, 531, 4.059f, 1.098f, 14, 9395},
        // The level factors are double precision: level 1 has 105 HP (1.05 x
        // 100), level 3 has 114 (1.15 x 100 is just below 115 in double) and
        // level 30 has critical 8 (5 x 1.6). The level itself is a float.
        {0, 1, {}, 105, 21, 2.997f, 0.5005f, 5, 83},
        {0, 3, {}, 114, 23, 2.991f, 0.5015f, 5, 123},
        {0, 30, {}, 250, 50, 2.91f, 0.515f, 8, 1290},
        // A new unit: maxHp = int(MaxHp x hpRate), turnTime = MaxTurnTime / speedRate.
        {0, 0, {1.3f, 1.0f, 2.0f, 1.0f, 1.0f}, 130, 20, 1.5f, 0.5f, 5, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
        UnitClass unit = MakeUnit(c.kind, c.level, c.rates);
        EXPECT_EQ(unit.maxHp, c.maxHp);
        EXPECT_EQ(unit.baseAttack, c.baseAttack);
        EXPECT_FLOAT_EQ(unit.turnTime, c.turnTime);
        EXPECT_FLOAT_EQ(unit.delTurn, c.delTurn);
        EXPECT_EQ(unit.critical, c.critical);
        EXPECT_EQ(unit.nextExp, c.nextExp);
        // An owned unit shows its battle values at their full start values.
        EXPECT_EQ(unit.hp, unit.maxHp);
        EXPECT_EQ(unit.battleMaxHp, unit.maxHp);
        EXPECT_EQ(unit.attack, unit.baseAttack);
        EXPECT_EQ(unit.battleBaseAttack, unit.baseAttack);
    }
}

TEST_F(UnitClassTest, HugeRatesSaturateInsteadOfOverflowing) {
    // 380 x 5.9 x 3.0e38 is beyond even the range of a float. Converting such a value to int is
    // undefined in C++, so the stats must be limited before the conversion.
    UnitClass unit = MakeUnit(8, 98, {3.0e38f, 3.0e38f, 1.0f, 1.0f, 3.0e38f});
    EXPECT_EQ(unit.maxHp, INT_MAX);
    EXPECT_EQ(unit.baseAttack, INT_MAX);
    EXPECT_EQ(unit.critical, INT_MAX);
}

TEST_F(UnitClassTest, AddExpLevelsUpWithinTheAccountAndCatalogCaps) {
    // nextExp: level 0 66, 1 83, 2 102; level 29 1226.
    struct Case {
        const char* what;
        int accountLevel, kind, level, exp, amount;
        int wantLevel, wantExp;
    };
    // 260 pays for 66 + 83 + 102 = 251 and leaves 9. At a cap the surplus is dropped and
    // experience stops one short of the next level: 102 - 1 = 101 at level 2, 83 - 1 = 82 at level
    // 1, 1226 - 1 = 1225 at level 29. In the last row 60 + INT_MAX does not fit an int, so a plain
    // sum would overflow.
    const Case cases[] = {
        {"short of a level", 50, 0, 0, 0, 65, 0, 65},
        {"exactly one level", 50, 0, 0, 0, 66, 1, 0},
        {"three levels in one call", 50, 0, 0, 0, 260, 3, 9},
        {"negative experience is cleared first", 50, 0, 0, -50, 10, 0, 10},
        {"level equals the account level", 2, 0, 2, 0, 100000, 2, 101},
        {"account level reached on the way", 1, 0, 0, 0, 1000, 1, 82},
        {"stage-0 catalog cap 29", 99, 0, 29, 0, 5000, 29, 1225},
        {"stage-1 kind passes 29", 99, 1, 29, 0, 1226, 30, 0},
        {"no overflow on a huge amount", 0, 0, 0, 60, INT_MAX, 0, 65},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // PlayerData is a singleton, so each row sets its own account level; otherwise the cap of
        // the row before would still apply.
        PlayerData::getInstance().accountLevel = c.accountLevel;
        UnitClass unit = MakeUnit(c.kind, c.level);
        unit.exp = c.exp;
        unit.AddExp(c.amount);
        EXPECT_EQ(unit.level, c.wantLevel);
        EXPECT_EQ(unit.exp, c.wantExp);
        EXPECT_EQ(unit.nextExp, MakeUnit(c.kind, c.wantLevel).nextExp) << "stats follow the new level";
        EXPECT_EQ(unit.maxHp, MakeUnit(c.kind, c.wantLevel).maxHp);
    }
}

TEST_F(UnitClassTest, AddExpKeepsTheShownBattleValuesAndTheTeamSlot) {
    PlayerData::getInstance().accountLevel = 50;
    UnitClass unit = MakeUnit(5, 0);
    unit.SetSelectNum(2);
    unit.AddExp(66 + 83 + 102);  // three levels
    ASSERT_EQ(unit.level, 3);
    const UnitClass fresh = MakeUnit(5, 3);
    // The unit screens show hp and attack, and the roster ranks by them.
    EXPECT_EQ(unit.hp, fresh.maxHp);
    EXPECT_EQ(unit.battleMaxHp, fresh.maxHp);
    EXPECT_EQ(unit.attack, fresh.baseAttack);
    EXPECT_EQ(unit.battleBaseAttack, fresh.baseAttack);
    // The sort value is computed from attack and battleMaxHp, so a unit that kept its level 0
    // values would rank too low here.
    EXPECT_EQ(unit.SetTotalSortValue(), MakeUnit(5, 3).SetTotalSortValue());
    EXPECT_EQ(unit.GetSelectNum(), 2) << "a level-up after a battle keeps the team";
}

TEST_F(UnitClassTest, EvolutionTellsTheScreensAfterTheNewPassiveIsDrawn) {
    // The view is told once the unit is complete, so it can show the new
    // form and its passives (the town's view swaps the figure's picture).
    struct PassiveAtEvolution : UnitView {
        // Starts at -2 because -1 already means an empty slot: a call made before the draw would
        // leave -1, and no call at all leaves -2.
        int seen = -2;
        void UnitEvolved(UnitClass& unit) override { seen = unit.passive1; }
    };
    auto view = std::make_unique<PassiveAtEvolution>();
    PassiveAtEvolution* seen = view.get();
    // The view has to be in place before SetEvolution, which calls it. Install takes the
    // ownership, hence the pointer saved above.
    UnitView::Install(std::move(view));
    UnitClass unit = MakeUnit(3, 5);
    ASSERT_TRUE(unit.SetEvolution());
    EXPECT_EQ(seen->seen, unit.passive1);
    EXPECT_GE(seen->seen, 0);
}

TEST_F(UnitClassTest, EvolutionToFirstStageDrawsSlotOneAndClearsTheTeamSlot) {
    // Slot levels, experience, tier and most rates differ from the plain values of MakeUnit, so a
    // reset of any of these during evolution would show.
    UnitClass unit(3, 12, -1, -1, 2, 1, 40, 4, 1.1f, 1.2f, 1.0f, 0.9f, 1.05f);
    unit.SetMyUnitIndex(9);
    unit.SetSelectNum(2);
    ASSERT_TRUE(unit.SetEvolution());

    EXPECT_EQ(unit.GetUnitKind(), 4);
    // The catalog record has to change together with the kind, since the new stats are derived
    // from it.
    EXPECT_EQ(unit.GetUnitStruct(), UnitDef::getInstance().GetUnitIndex(4));
    EXPECT_GE(unit.passive1, 0);
    EXPECT_LE(unit.passive1, 33);
    EXPECT_EQ(unit.passive2, -1);
    // Evolution takes the unit out of the team, while a level-up keeps its slot.
    EXPECT_EQ(unit.GetSelectNum(), -1);
    // Reaching a new form also marks its kind as owned.
    EXPECT_EQ(SingletonClass::getInstance().isMyMon[4], 1);
    // Level, experience, tier, rates and slot levels stay.
    EXPECT_EQ(unit.GetUnitTotalValue().substr(0, 2), "9,");
    EXPECT_EQ(unit.level, 12);
    EXPECT_EQ(unit.exp, 40);
    EXPECT_EQ(unit.tier, 4);
    EXPECT_EQ(unit.passive1Level, 2);
    EXPECT_EQ(unit.passive2Level, 1);
    EXPECT_FLOAT_EQ(unit.attackRate, 1.2f);
    // Stats are those of the new kind.
    UnitClass fresh(4, 12, -1, -1, 2, 1, 40, 4, 1.1f, 1.2f, 1.0f, 0.9f, 1.05f);
    EXPECT_EQ(unit.maxHp, fresh.maxHp);
    EXPECT_EQ(unit.hp, fresh.maxHp);
    EXPECT_EQ(viewEvents, std::vector<std::string>{"evolved 4"});
    EXPECT_TRUE(PlayedEffects().empty()) << "the unit plays no sound itself";
}

TEST_F(UnitClassTest, EvolutionToFinalStageDrawsADifferentSlotTwo) {
    // The first passive runs through 0 to 33 almost six times. A draw that allowed repeats would
    // match it once in 34 tries, about six times in 200 runs, so the loop would almost surely
    // catch it. Seeding on each pass lets a failing seed be replayed alone.
    for (int seed = 1; seed <= 200; ++seed) {
        eng::seedRandom(static_cast<std::uint64_t>(seed));
        const int passive1 = seed % 34;
        UnitClass unit = MakeUnit(10, 5, {}, passive1, -1);
        ASSERT_TRUE(unit.SetEvolution());
        ASSERT_EQ(unit.GetUnitKind(), 11);
        ASSERT_EQ(unit.passive1, passive1);
        ASSERT_GE(unit.passive2, 0);
        ASSERT_LE(unit.passive2, 33);
        ASSERT_NE(unit.passive2, unit.passive1) << "seed " << seed;
    }
    EXPECT_EQ(viewEvents.back(), "evolved 11");
}

TEST_F(UnitClassTest, FinalFormDoesNotEvolveIntoTheNextFamily) {
    // Kinds come in threes: 2 ends the family 0, 1, 2 and 3 begins the next, so adding one to the
    // kind is not enough. A refusal must leave the kind, both passives and the owned flags as they
    // were and tell the view nothing.
    UnitClass unit = MakeUnit(2, 40, {}, 3, 7);
    EXPECT_FALSE(unit.SetEvolution());
    EXPECT_EQ(unit.GetUnitKind(), 2);
    EXPECT_EQ(unit.passive1, 3);
    EXPECT_EQ(unit.passive2, 7);
    EXPECT_EQ(SingletonClass::getInstance().isMyMon[3], 0);
    EXPECT_TRUE(viewEvents.empty());
}

TEST_F(UnitClassTest, InitUnitStatRestoresHitPointsAndAttackAndLeavesTheTeam) {
    UnitClass unit = MakeUnit(6, 10);
    unit.hp = 1;
    unit.attack = 999;
    unit.battleMaxHp = 5;
    unit.sortValue = 1234;
    unit.SetSelectNum(1);

    // The reset copies from maxHp and baseAttack, so these two must hold the levelled stats. The
    // sort value drops to 0 and has to be computed again before units are ranked by it.
    unit.InitUnitStat();

    EXPECT_EQ(unit.hp, unit.maxHp);
    EXPECT_EQ(unit.battleMaxHp, unit.maxHp);
    EXPECT_EQ(unit.attack, unit.baseAttack);
    EXPECT_EQ(unit.battleBaseAttack, unit.baseAttack);
    EXPECT_EQ(unit.sortValue, 0);
    EXPECT_EQ(unit.GetSelectNum(), -1);
}

TEST_F(UnitClassTest, SortValueWeighsAttackDelayCriticalTypeAndHp) {
    struct Case {
        int kind, level;
        Rates rates;
        // The first row: (20 + 0.5 x 15) x 40 = 1100, divided by 3^1.5 + 1 = 6.196, is 177.53;
        // times 1.05 + 100 = 101.05 that makes 17939.3. The level 10 row comes to 36642.6 and is
        // stored as 36642, so the fraction is dropped, not rounded.
        int sortValue;
    };
    // Worked in single precision: (attack + delTurn x 15) x 40 / (MaxTurnTime^1.5 + 1)
    // x ((critical x 0.01 + 1) x type factor + battleMaxHp).
    const Case cases[] = {
        {0, 0, {}, 17939},  // melee
        {0, 10, {}, 36642},
        {4, 0, {}, 52736},                                  // range, factor 0.8
        {6, 0, {}, 22784},                                  // jump, factor 2.0
        {9, 0, {}, 16798},                                  // missile, factor 1.6
        {2, 20, {1.1f, 1.25f, 1.25f, 0.5f, 1.5f}, 544334},  // uses MaxTurnTime, not the faster turnTime
        {8, 98, {}, 4660280},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " level " << c.level);
        UnitClass unit = MakeUnit(c.kind, c.level, c.rates);
        EXPECT_EQ(unit.SetTotalSortValue(), c.sortValue);
        // The call stores its result as well as returning it, so the field can be read afterwards
        // without computing again.
        EXPECT_EQ(unit.sortValue, c.sortValue);
    }
}

TEST_F(UnitClassTest, SkillPricesRiseByLevel) {
    struct Case {
        int level, cost1, cost2;
    };
    // The prices are 100 x (slot level + 1) and 300 x (slot level + 1); slot level 9 gives 1000
    // and 3000. The unit's own level is 0 in all three rows and plays no part.
    for (const Case& c : {Case{0, 100, 300}, Case{2, 300, 900}, Case{9, 1000, 3000}}) {
        UnitClass unit(0, 0, 1, 2, c.level, c.level, 0, 2, 1, 1, 1, 1, 1);
        EXPECT_EQ(unit.GetSkill1Cost(), c.cost1) << "level " << c.level;
        EXPECT_EQ(unit.GetSkill2Cost(), c.cost2) << "level " << c.level;
    }
}

TEST_F(UnitClassTest, SoundFamilyByNinesWithEverythingFromNinetyInEleven) {
    struct Case {
        int kind, family;
    };
    // The expected values fit kind / 9 + 1 in whole numbers: 8 gives 1, 9 gives 2, 89 gives 10 and
    // 90 gives 11. The pairs 8 and 9, 89 and 90 lie on either side of a boundary.
    for (const Case& c :
         {Case{0, 1}, Case{8, 1}, Case{9, 2}, Case{45, 6}, Case{89, 10}, Case{90, 11}, Case{98, 11}}) {
        UnitClass unit = MakeUnit(c.kind, 0);
        EXPECT_EQ(unit.GetSoundFamily(), c.family) << "kind " << c.kind;
    }
    EXPECT_EQ(MakeUnit(9, 0).GetSoundPath(3), "res/GameRes/sound/mon2_3.wav");
    EXPECT_EQ(MakeUnit(95, 0).GetSoundPath(1), "res/GameRes/sound/mon11_1.wav");
}

TEST_F(UnitClassTest, TextRecordHoldsTheFourteenStoredValues) {
    UnitClass plain(4, 0, 5, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    plain.SetMyUnitIndex(7);
    // Nine whole numbers come first: index, kind, level, two passives, two slot levels, experience
    // and tier. The HP, attack, speed, delay and critical rates follow with six decimals each.
    EXPECT_EQ(plain.GetUnitTotalValue(), "7,4,0,5,-1,0,0,0,2,1.000000,1.000000,1.000000,1.000000,1.000000");

    UnitClass located(10, 5, 2, -1, 1, 0, 40, 5, 1.1f, 1.0f, 1.25f, 0.75f, 1.05f);
    located.SetMyUnitIndex(3);
    EXPECT_EQ(located.GetUnitTotalValue(),
              "3,10,5,2,-1,1,0,40,5,1.100000,1.000000,1.250000,0.750000,1.050000");

    // INT_MIN takes 11 characters and 3.0e38 prints 39 digits before its point, so this record is
    // far longer than a usual one. Thirteen commas show that all fourteen fields survived.
    UnitClass extreme(0, INT_MIN, INT_MAX, INT_MIN, 0, 0, 0, 2, -3.0e38f, 3.0e38f, 1.0f, 1.0f, 1.0f);
    extreme.SetMyUnitIndex(INT_MIN);
    const std::string record = extreme.GetUnitTotalValue();
    EXPECT_EQ(record.substr(0, 36), "-2147483648,0,-2147483648,2147483647");
    EXPECT_EQ(std::count(record.begin(), record.end(), ','), 13) << record;
}

TEST_F(UnitClassTest, UnitOfAKindMissingFromTheCatalogHasNoStats) {
    // The catalog has no row for kind 50, so the record pointer is null, and deriving stats,
    // ranking, evolving and adding experience must all cope with that.
    UnitClass unit = MakeUnit(50, 3);
    EXPECT_EQ(unit.GetUnitStruct(), nullptr);
    EXPECT_EQ(unit.maxHp, 0);
    EXPECT_EQ(unit.SetTotalSortValue(), 0);
    EXPECT_FALSE(unit.SetEvolution());
    unit.AddExp(100000);  // capped by the stage rule, no crash
    EXPECT_LE(unit.level, 29);
}
