// Line-ups: the formation by side setting, battle copies, enemy passive
// levels, the total war's opening and its reinforcements, empty sides.
#include <cmath>

#include "tests/battle/BattleTestFixture.h"

namespace {

using LineUpTest = BattleTest;

TEST_F(LineUpTest, FormationBySideSettingWithTheSameJitterOnBothAxes) {
    for (int side : {1, 0}) {
        SCOPED_TRACE(side);
        SetUp();
        // The side setting has to be in place before Battle, which puts the units on their home
        // places.
        SingletonClass::getInstance().myUnitLocation = side;
        Battle({{MELEE}}, {{MELEE, -1, -1, 17}, {MELEE}, {MELEE}});
        const eng::Vec2 mine = Unit(0).GetHomePos();
        // Setting 1 puts the player's units around x = 100 and the enemies around 520; setting 0
        // swaps them.
        const float myBase = side == 1 ? 100.0f : 520.0f;
        EXPECT_LE(std::fabs(mine.x - myBase), 30.0f);
        // The offset from the base must be the same on x and y, so one draw of at most 30 points
        // serves both axes. A lone unit stands in the middle row at 375.
        EXPECT_NEAR(mine.x - myBase, mine.y - 375.0f, 1e-3f);
        const float rows[] = {525, 375, 225};
        for (int i = 0; i < 3; ++i) {
            const eng::Vec2 home = Unit(1000 + i).GetHomePos();
            const float base = side == 1 ? 520.0f : 100.0f;
            EXPECT_NEAR(home.x - base, home.y - rows[i], 1e-3f) << i;
            EXPECT_LE(std::fabs(home.x - base), 30.0f);
        }
        EXPECT_EQ(Unit(1000).passive1Level, 3);  // level 17: 17 / 5 and 17 / 8
        EXPECT_EQ(Unit(1000).passive2Level, 2);
    }
}

TEST_F(LineUpTest, ABattleCopyFightsAsATierTwoUnitWithPlainRates) {
    // The owned unit gets a 5 and rates of 1.3 where the plain unit below has 2 and 1.0, so a copy
    // that simply took over its values would fail.
    UnitClass* owned =
        MyUnitMgr::getInstance().AddMyUnit(MELEE, 40, -1, -1, 0, 0, 500, 5, 1.3f, 1.3f, 1.3f, 1.3f, 1.3f);
    owned->SetSelectNum(0);
    SingletonClass::getInstance().missions[MISSION_BRONZE].monCount = 1;
    SingletonClass::getInstance().SetNowPlayMission(MISSION_BRONZE);
    // The slot and the mission are set first, because InitGame and CreateUnit build the line-up
    // from them.
    UnitMgr::getInstance().InitGame();
    UnitMgr::getInstance().CreateUnit(nullptr, nullptr);
    const BattleUnit& copy = Unit(0);
    // A plain unit of the same kind and level supplies the expected stats, so the test holds no
    // numbers of its own that a change of the growth formulas would break.
    const UnitClass plain(MELEE, 40, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(copy.tier, 2);
    EXPECT_EQ(copy.battleMaxHp, plain.maxHp);
    EXPECT_EQ(copy.attack, plain.baseAttack);
    EXPECT_FLOAT_EQ(copy.turnTime, plain.turnTime);
    EXPECT_EQ(owned->GetSelectNum(), 0);  // the owned unit keeps its slot
}

TEST_F(LineUpTest, SlotsWithoutARowStandApartAndAnEmptyTeamLosesAtOnce) {
    UnitClass* a = MyUnitMgr::getInstance().AddMyUnit(MELEE, 0, -1, -1, 0, 0, 0, 2, 1, 1, 1, 1, 1);
    UnitClass* b = MyUnitMgr::getInstance().AddMyUnit(MELEE, 0, -1, -1, 0, 0, 0, 2, 1, 1, 1, 1, 1);
    a->SetSelectNum(0);
    // The slot number becomes the battle index, so this unit is found as Unit(3) although just two
    // units take part.
    b->SetSelectNum(3);  // two units, slots 0 and 3
    SingletonClass::getInstance().missions[MISSION_BRONZE].monCount = 1;
    SingletonClass::getInstance().SetNowPlayMission(MISSION_BRONZE);
    UnitMgr& units = UnitMgr::getInstance();
    units.InitGame();
    units.CreateUnit(nullptr, nullptr);
    // Taking the base of 100 from x leaves the jitter. As y carries the same jitter, the rows 450
    // and 150 can be checked almost exactly.
    const float jitter0 = Unit(0).GetHomePos().x - 100.0f;
    const float jitter3 = Unit(3).GetHomePos().x - 100.0f;
    EXPECT_NEAR(Unit(0).GetHomePos().y, 450.0f + jitter0, 1e-3f);
    EXPECT_NEAR(Unit(3).GetHomePos().y, 150.0f + jitter3, 1e-3f);
    EXPECT_FALSE(units.CheckEmptySide());

    std::vector<bool> outcomes;
    // A select number of -1 takes a unit out of the line-up, so the next CreateUnit finds nobody
    // for the player's side.
    a->SetSelectNum(-1);
    b->SetSelectNum(-1);
    units.InitGame();
    units.CreateUnit(nullptr, nullptr);
    BattleHooks hooks;
    hooks.gameEnd = [&](bool isWin, eng::Vec2) { outcomes.push_back(isWin); };
    units.SetHooks(hooks);
    // CheckEmptySide not only reports the empty side but also decides the battle, which is why the
    // hook is set before this call.
    EXPECT_TRUE(units.CheckEmptySide());
    EXPECT_EQ(outcomes, std::vector<bool>{false});
}

// Builds a roster and opens a total war the way the tests below need it, up to the start passives,
// but without running any time.
class TotalWarTest : public BattleTest {
protected:
    // Roster unit i gets kind i % 4 and level i, so neighbours differ and a test can tell which
    // one came in. The stage is set before the units are created and governs the number of
    // enemies; stage 4 gives 8. The start passives come last because they need the units to exist.
    void StartTotalWar(int rosterSize, int totalWarStage) {
        for (int i = 0; i < rosterSize; ++i)
            MyUnitMgr::getInstance().AddMyUnit(i % 4, i, -1, -1, 0, 0, 0, 2, 1, 1, 1, 1, 1);
        SingletonClass& game = SingletonClass::getInstance();
        game.totalWarStage = totalWarStage;
        game.SetReadyMission(MISSION_TOTALWAR);
        game.SetNowPlayMission(MISSION_TOTALWAR);
        UnitMgr& units = UnitMgr::getInstance();
        units.InitGame();
        units.CreateTotalWarUnit(nullptr, nullptr);
        units.InitIngameFirstPassiveSkill();
    }
};

TEST_F(TotalWarTest, OpensWithUpToFourOfTheRosterAndAlwaysFourEnemies) {
    StartTotalWar(2, 4);  // 8 enemies in all
    UnitMgr& units = UnitMgr::getInstance();
    EXPECT_EQ(units.GetTotalwarMyUnitCount(), 2);
    EXPECT_EQ(units.GetTotalwarEnemyUnitCount(), 8);
    // Two of the player's units and four enemies stand on the field; the other four enemies are
    // counted but not yet created.
    ASSERT_EQ(units.GetUnits().size(), 6u);
    const float myRows[] = {450, 300};
    for (int i = 0; i < 2; ++i) {
        const eng::Vec2 home = Unit(i).GetHomePos();
        EXPECT_NEAR(home.x - 100.0f, home.y - myRows[i], 1e-3f);
    }
    const float enemyRows[] = {600, 450, 300, 150};
    for (int j = 0; j < 4; ++j) {
        const eng::Vec2 home = Unit(1000 + j).GetHomePos();
        EXPECT_NEAR(home.x - 520.0f, home.y - enemyRows[j], 1e-3f);
    }
    // The queue holds 8 - 4 = 4 enemies. The roster index is the position of the next unit to call
    // up, 2 here, which equals the roster size and so means nobody is left.
    EXPECT_EQ(SingletonClass::getInstance().totalWarRemain, 4);
    EXPECT_EQ(SingletonClass::getInstance().totalWarUnitIndex, 2);
}

TEST_F(TotalWarTest, AFallenEnemyIsReplacedTwoSecondsLaterUnderTheNextIndex) {
    StartTotalWar(5, 4);
    UnitMgr& units = UnitMgr::getInstance();
    BattleUnit& fallen = Unit(1001);
    // The pointer is kept because the same object comes back under a new index, after which 1001
    // no longer names it.
    BattleUnit* object = &fallen;
    fallen.SetDamage(100000, nullptr, false, false);
    EXPECT_EQ(units.GetTotalwarEnemyUnitCount(), 7);
    EXPECT_EQ(SingletonClass::getInstance().totalWarRemain, 3);
    EXPECT_EQ(object->GetIngameUnitIndex(), 8 - 3 + 1000);  // 1005: the fifth enemy of eight
    // The object already has the full hit points of its successor while its state is still dead,
    // so hit points alone do not tell who is fighting.
    EXPECT_EQ(object->hp, object->battleMaxHp);
    EXPECT_EQ(object->GetUnitState(), UNIT_STATE_DEAD);  // waiting outside
    StepSeconds(1.0f, false);
    EXPECT_EQ(object->GetUnitState(), UNIT_STATE_CHANGE);
    // The target is drawn anew ten times, because a single draw could miss the entering unit by
    // luck.
    for (int draw = 0; draw < 10; ++draw) {  // entering: cannot be targeted
        UnitMgr::getInstance().SetTargeting(&Unit(0));
        EXPECT_NE(Unit(0).Target(), object);
    }
    StepSeconds(1.0f, false);
    EXPECT_EQ(object->GetUnitState(), UNIT_STATE_CHARGE);
    EXPECT_EQ(object->fieldPos, object->GetHomePos());

    // A fallen player's unit takes the values of the next roster unit and keeps its index.
    const UnitClass* next = MyUnitMgr::getInstance().GetMyUnitList()[4];
    BattleUnit& mine = Unit(2);
    mine.SetDamage(100000, nullptr, false, false);
    EXPECT_EQ(mine.GetIngameUnitIndex(), 2);
    EXPECT_EQ(mine.unitKind, next->unitKind);
    EXPECT_EQ(mine.level, next->level);
    EXPECT_EQ(SingletonClass::getInstance().totalWarUnitIndex, 5);
    // The count covers the whole roster, not the field: one death takes 5 to 4 although a
    // replacement is coming.
    EXPECT_EQ(units.GetTotalwarMyUnitCount(), 4);
    // The roster is spent: the next player's death brings nobody.
    Unit(0).SetDamage(100000, nullptr, false, false);
    EXPECT_EQ(Unit(0).GetUnitState(), UNIT_STATE_DEAD);
    StepSeconds(2.5f, false);
    EXPECT_EQ(Unit(0).GetUnitState(), UNIT_STATE_DEAD);
}

// The counts promise more than will ever come (a run whose queue or roster
// was partly used up): once nobody of a side stands or walks in, that side
// has lost, whatever its count says.
TEST_F(TotalWarTest, ASideWithNobodyLeftAndNobodyComingHasLost) {
    struct Case {
        bool mySide;
        bool expectWin;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.mySide ? "the player's side" : "the enemy side");
        // StartTotalWar adds to the roster, so without this the second case would run with ten
        // units instead of five.
        MyUnitMgr::releaseInstance();
        StartTotalWar(5, 4);
        SingletonClass& game = SingletonClass::getInstance();
        game.totalWarUnitIndex = 5;  // the roster is spent
        game.totalWarRemain = 0;     // and so is the queue, with 8 counted
        UnitMgr& units = UnitMgr::getInstance();
        std::vector<BattleUnit*> side;
        for (const auto& unit : units.GetUnits()) {
            if (unit->GetisMy() == c.mySide) side.push_back(unit.get());
        }
        ASSERT_EQ(side.size(), 4u);
        for (BattleUnit* unit : side) {
            // The check stands before each death, so the battle has to last until the fourth unit
            // falls and not end earlier.
            EXPECT_FALSE(units.GetIsGameOver());
            unit->SetDamage(100000, nullptr, false, false);
        }
        // The counts still promise 5 - 4 = 1 unit for the player or 8 - 4 = 4 enemies, so the
        // decision cannot have come from a count reaching zero.
        EXPECT_GT(c.mySide ? units.GetTotalwarMyUnitCount() : units.GetTotalwarEnemyUnitCount(), 0);
        EXPECT_TRUE(units.GetIsGameOver());
        EXPECT_EQ(units.GetIsWin(), c.expectWin);
    }
}

// A reinforcement still walking in keeps its side in the battle.
TEST_F(TotalWarTest, AReinforcementWalkingInKeepsItsSideIn) {
    StartTotalWar(5, 4);
    SingletonClass::getInstance().totalWarUnitIndex = 3;  // one more roster unit to come
    UnitMgr& units = UnitMgr::getInstance();
    // No time passes between the deaths, so whoever was called up is still waiting outside in the
    // dead state. The side must count as present all the same.
    for (int index : {0, 1, 2, 3}) Unit(index).SetDamage(100000, nullptr, false, false);
    EXPECT_FALSE(units.GetIsGameOver()) << "the last roster unit is on its way";
    EXPECT_FALSE(units.CheckEmptySide());
}

TEST_F(TotalWarTest, AnEmptyRosterLosesAtOnce) {
    StartTotalWar(0, 0);
    UnitMgr& units = UnitMgr::getInstance();
    EXPECT_EQ(units.GetTotalwarMyUnitCount(), 0);
    // Just the four enemies exist; the player's side never had a unit that could die, so the loss
    // has to come from CheckEmptySide.
    EXPECT_EQ(units.GetUnits().size(), 4u);
    EXPECT_TRUE(units.CheckEmptySide());
    EXPECT_TRUE(units.GetIsGameOver());
    EXPECT_FALSE(units.GetIsWin());
}

// A fresh enemy of the total war brings its passives at a fifth and an
// eighth of its level, slot by slot.
TEST_F(TotalWarTest, AReinforcementsPassiveLevelsFollowItsLevelSlotBySlot) {
    StartTotalWar(1, 40);
    BattleUnit& fallen = Unit(1002);
    fallen.SetDamage(100000, nullptr, false, false);
    ASSERT_GE(fallen.level, 8) << "a level where a fifth and an eighth differ";
    // The reference still names the same object, which after the death carries the level and
    // passives of the next enemy.
    EXPECT_EQ(fallen.passive1Level, fallen.level / 5);
    EXPECT_EQ(fallen.passive2Level, fallen.level / 8);
}

TEST_F(LineUpTest, InitUnitStatResetsBattleValuesButKeepsStateTargetsWeakAmountAndPlace) {
    Battle({{JUMP, -1, -1, 10}}, {{MELEE}, {MELEE}, {MELEE}});
    BattleUnit& unit = Unit(0);
    // Aiming at the middle one of three enemies gives the unit a splash target on either side, so
    // all three links can be checked after the reset.
    unit.SetEnemy(&Unit(1001));
    ASSERT_EQ(unit.SplashLeft(), &Unit(1000));
    // From here on the values are moved away from their defaults, so that each check after
    // InitUnitStat can tell a reset from a value that was never touched.
    unit.hp = 1;
    unit.attack = 999;
    unit.turnTimer = 2.0f;
    unit.incomingCount = 3;
    unit.SetBurn(20);
    unit.critMultiplier = 5.0f;
    unit.lowHpDamageAdd = 4.0f;
    unit.lowHpApplied = 6;
    // Damage that is not a real attack still records who dealt it, which gives the reset a last
    // attacker to clear.
    unit.SetDamage(5, &Unit(1002), false, false);
    ASSERT_EQ(unit.LastAttacker(), &Unit(1002));
    unit.unitState = UNIT_STATE_ATTACK;
    unit.weakAmount = 7;
    unit.sortValue = 1234;
    unit.SetSelectNum(1);
    const eng::Vec2 home = unit.GetHomePos();

    unit.InitUnitStat();

    EXPECT_TRUE(unit.GetisMy());
    EXPECT_EQ(unit.GetIngameUnitIndex(), 0);
    EXPECT_EQ(unit.GetHomePos(), home);
    // The reset goes back to the unit's own maxHp and baseAttack, so whatever the battle did to
    // its hit points and attack is gone.
    EXPECT_EQ(unit.hp, unit.maxHp);
    EXPECT_EQ(unit.attack, unit.baseAttack);
    EXPECT_EQ(unit.turnTimer, 0.0f);
    EXPECT_EQ(unit.incomingCount, 0);
    EXPECT_FALSE(unit.IsBurning());
    EXPECT_FLOAT_EQ(unit.critMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(unit.justMultiplier, 2.0f);
    EXPECT_FLOAT_EQ(unit.mightyMultiplier, 1.5f);
    EXPECT_EQ(unit.lowHpDamageAdd, 0.0f);
    EXPECT_EQ(unit.lowHpApplied, 0);
    EXPECT_EQ(unit.LastAttacker(), nullptr);
    EXPECT_EQ(unit.sortValue, 0);
    EXPECT_EQ(unit.GetSelectNum(), -1);
    // From here to weakAmount come the values the reset must leave alone: the state, the target
    // with its two splash neighbours and the amount of a weakening.
    EXPECT_EQ(unit.unitState, UNIT_STATE_ATTACK);
    EXPECT_EQ(unit.Target(), &Unit(1001));
    EXPECT_EQ(unit.SplashLeft(), &Unit(1000));
    EXPECT_EQ(unit.SplashRight(), &Unit(1002));
    EXPECT_EQ(unit.weakAmount, 7);
    // The automatic delay is drawn between one second less and two seconds more than the turn
    // time; a turn time of 3 would give 2 to 5.
    EXPECT_FLOAT_EQ(unit.autoDelayMin, unit.turnTime - 1.0f);
    EXPECT_FLOAT_EQ(unit.autoDelayMax, unit.turnTime + 2.0f);
    EXPECT_GE(unit.autoDelay, unit.autoDelayMin);
    EXPECT_LE(unit.autoDelay, unit.autoDelayMax);
}

// A target is a place in the roster, not an address: an id from outside the
// roster (a stale one from another battle) finds nobody instead of a freed unit.
TEST_F(LineUpTest, ATargetIdOutsideTheRosterFindsNobody) {
    Battle({{MELEE}}, {{MELEE}});
    BattleUnit& unit = Unit(0);
    // The roster has two units at places 0 and 1, so 2 is the first id past its end and -1 the one
    // before its start.
    for (FighterId stale : {-1, 2, 99}) {
        unit.target = stale;
        EXPECT_EQ(unit.Target(), nullptr) << stale;
    }
    MakeReady(unit);
    unit.target = 99;
    unit.SetUnitState(UNIT_STATE_ATTACK_MOVE);  // aimed at nobody: back to charging
    EXPECT_EQ(unit.GetUnitState(), UNIT_STATE_READY);
    // The attack was dropped before any unit was told of it; a count left at 1 would make the
    // enemy wait for a strike that never comes.
    EXPECT_EQ(Unit(1000).incomingCount, 0);
}

}  // namespace
