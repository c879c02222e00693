// The settlement of a finished battle: mission progress, rewards, payment and
// the save, for every mission kind won and lost; the reward arithmetic; and
// the cases where an unlock earned in a battle must survive that battle's
// own clean-up.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "progress/ResultSettlement.h"
#include "tests/units/ModelTestFixture.h"

namespace {

class ResultSettlementTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        PlayerData& player = PlayerData::getInstance();
        // High enough that no unit of the team is held back by the account level.
        player.accountLevel = 20;
        player.accountExp = 0;
        player.accountMaxExp = PlayerData::GetAccountMaxExp(20);
        Game().nowStage = 2;
        Game().mainMissionType = 0;
        // Three owned units at level 10 (314 experience to the next level),
        // the first two in the battle team.
        roster.clear();
        for (int kind : {0, 4, 8}) roster.push_back(AddPlainUnit(kind, 10));
        roster[0]->SetSelectNum(0);
        roster[1]->SetSelectNum(1);
    }

    static SingletonClass& Game() { return SingletonClass::getInstance(); }
    static MISSION_ST& Slot(int k) { return Game().missions[static_cast<size_t>(k)]; }

    // Unlocks and readies kind k, marks it as played and gives it a known
    // line-up: kind 4 (stage 1) at level 9 and kind 9 (stage 0) at level 0.
    static void Play(int k) {
        Game().SetFirstReadyMission(k);
        Game().SetNowPlayMission(k);
        if (k == MISSION_TOTALWAR) return;
        MISSION_ST& slot = Slot(k);
        slot.monCount = 2;
        slot.mon = {4, 9, 0, 0};
        slot.monLevel = {9, 0, 0, 0};
    }

    std::vector<UnitClass*> roster;
};

// What one battle left behind, in the terms the tables below check.
struct Outcome {
    int goldGained, cashGained, accountExpGained;
    std::array<int, 3> unitExpGained;  // per owned unit
    RESULT_REWARD reward;
};

// The settled battle with the line-up of Play: a win gives 41 + 18 unit
// experience, 28 + 10 account experience and 160 + 140 gold; a loss a fifth,
// a third and none.
constexpr int kWonUnitExp = 59, kWonAccountExp = 38, kWonGold = 300;
constexpr int kLostUnitExp = 11, kLostAccountExp = 12;

// The tower can be climbed again from floor 0; the best floor stays the best.
TEST_F(ResultSettlementTest, AClimbFromTheBottomKeepsTheBestFloor) {
    Game().towerStage = 3;
    Game().towerMaxStage = 12;
    Play(MISSION_SIMULATOR);
    ResultSettlement(true, 0).Settle();
    EXPECT_EQ(Game().towerStage, 4);
    EXPECT_EQ(Game().towerMaxStage, 12);
    Game().towerStage = 12;
    Play(MISSION_SIMULATOR);
    ResultSettlement(true, 0).Settle();
    EXPECT_EQ(Game().towerMaxStage, 13) << "past the best floor, the best moves with it";
}

}  // namespace

TEST_F(ResultSettlementTest, EveryMissionKindWonAndLost) {
    // Cash of the fixture's stage 2. Total war from stage 3: a run of 7; won it
    // pays 20 x 4 + 120 and 50 x 4 + 50 at stage 4, lost with 3 alive it pays
    // int(160 x 4/7 x 0.5) = 45 and int(150 x 2/7) = 42 at stage 2, cash int(4/7 x 3) = 1.
    struct Case {
        int type;
        bool win;
        int gold, cash, accountExp;
        std::array<int, 3> unitExp;
        bool playedReady, easyReady;
        int continueWin, quest0, quest2;
    };
    const int W = kWonUnitExp, L = kLostUnitExp;
    const Case cases[] = {
        // type                win    gold      cash  account           unit exp per owned unit   played easy
        // streak q0 q2
        {MISSION_MAIN, true, kWonGold, 2, kWonAccountExp, {W, W, 0}, false, false, 2, 1, 0},
        {MISSION_MAIN, false, 0, 0, kLostAccountExp, {L, L, 0}, true, true, 0, 0, 0},
        {MISSION_SIMULATOR, true, kWonGold, 0, kWonAccountExp, {W, W, 0}, true, false, 2, 1, 2},
        {MISSION_SIMULATOR, false, 0, 0, kLostAccountExp, {L, L, 0}, true, true, 0, 0, 1},
        {MISSION_TOTALWAR, true, 0, 3, 250, {200, 200, 200}, false, false, 2, 1, 0},
        {MISSION_TOTALWAR, false, 0, 1, 42, {45, 45, 45}, false, true, 0, 0, 0},
        {MISSION_EASY, true, kWonGold, 0, kWonAccountExp, {W, W, 0}, false, false, 2, 1, 0},
        {MISSION_EASY, false, 0, 0, kLostAccountExp, {L, L, 0}, true, true, 0, 0, 0},
        {MISSION_HARD, true, kWonGold, 0, kWonAccountExp, {W, W, 0}, false, false, 2, 1, 0},
        {MISSION_HARD, false, 0, 0, kLostAccountExp, {L, L, 0}, false, true, 0, 0, 0},
        {MISSION_BRONZE, true, kWonGold, 0, kWonAccountExp, {W, W, 0}, false, false, 2, 1, 0},
        {MISSION_BRONZE, false, 0, 0, kLostAccountExp, {L, L, 0}, false, true, 0, 0, 0},
        {MISSION_SILVER, true, kWonGold, 0, kWonAccountExp, {W, W, 0}, false, false, 2, 1, 0},
        {MISSION_GOLD, false, 0, 0, kLostAccountExp, {L, L, 0}, false, true, 0, 0, 0},
        {MISSION_3VS3, true, kWonGold, 0, kWonAccountExp, {W, W, 0}, false, false, 2, 1, 0},
        {MISSION_2VS2, false, 0, 0, kLostAccountExp, {L, L, 0}, false, true, 0, 0, 0},
        {MISSION_1VS1, true, kWonGold, 0, kWonAccountExp, {W, W, 0}, false, false, 2, 1, 0},
        {MISSION_1VS1, false, 0, 0, kLostAccountExp, {L, L, 0}, false, true, 0, 0, 0},
        {MISSION_NORMAL, true, kWonGold, 0, kWonAccountExp, {W, W, 0}, false, false, 2, 1, 0},
        {MISSION_NORMAL, false, 0, 0, kLostAccountExp, {L, L, 0}, false, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mission " << c.type << (c.win ? " won" : " lost"));
        TearDown();
        SetUp();
        Game().continueWin = 1;
        Game().totalWarStage = 3;
        Play(c.type);
        PlayerData& player = PlayerData::getInstance();
        const int goldBefore = player.gold, cashBefore = player.cash;
        std::array<int, 3> expBefore{};
        for (size_t i = 0; i < 3; ++i) expBefore[i] = roster[i]->exp;

        ResultSettlement settlement(c.win, c.type == MISSION_TOTALWAR ? 3 : 0);
        ASSERT_TRUE(settlement.Settle());

        EXPECT_EQ(player.gold - goldBefore, c.gold);
        EXPECT_EQ(player.cash - cashBefore, c.cash);
        EXPECT_EQ(settlement.GetReward().cashReward, c.cash);
        EXPECT_EQ(player.accountExp, c.accountExp) << "level 20 holds 1176, so nothing rolls over";
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(roster[i]->exp - expBefore[i], c.unitExp[i]) << "owned unit " << i;
            EXPECT_EQ(roster[i]->level, 10);
        }
        EXPECT_EQ(Slot(c.type).isReady, c.playedReady);
        EXPECT_EQ(Slot(MISSION_EASY).isReady, c.easyReady);
        EXPECT_EQ(Game().continueWin, c.continueWin);
        EXPECT_EQ(Game().quests[0].questCount, c.quest0);
        EXPECT_EQ(Game().quests[2].questCount, c.quest2);
        EXPECT_EQ(Game().mainMissionType, c.type == MISSION_MAIN ? (c.win ? 1 : 2) : 0);
    }
}

TEST_F(ResultSettlementTest, KindSpecificProgress) {
    // Tower: a win climbs a floor and re-arms the tower for the next one.
    Game().towerStage = 9;
    Play(MISSION_SIMULATOR);
    ResultSettlement(true, 0).Settle();
    EXPECT_EQ(Game().towerStage, 10);
    EXPECT_EQ(Game().towerMaxStage, 10);
    EXPECT_EQ(Slot(MISSION_SIMULATOR).monCount, 4) << "the line-up of floor 10";
    EXPECT_EQ(UnlockedAchievements(), std::vector<int>{0});
    EXPECT_NE(std::find(SubmittedScores().begin(), SubmittedScores().end(), 10), SubmittedScores().end());

    // A lost tower battle keeps the floor.
    Play(MISSION_SIMULATOR);
    ResultSettlement(false, 0).Settle();
    EXPECT_EQ(Game().towerStage, 10);
    EXPECT_TRUE(Slot(MISSION_SIMULATOR).isReady);

    // 1-vs-1 opens the tower and, when won, the 2-vs-2.
    TearDown();
    SetUp();
    Play(MISSION_1VS1);
    ResultSettlement(false, 0).Settle();
    EXPECT_TRUE(Slot(MISSION_SIMULATOR).isFirstReady);
    EXPECT_TRUE(Slot(MISSION_SIMULATOR).isReady);
    EXPECT_FALSE(Slot(MISSION_2VS2).isFirstReady);
    Play(MISSION_1VS1);
    ResultSettlement(true, 0).Settle();
    EXPECT_TRUE(Slot(MISSION_2VS2).isFirstReady);

    // Total war: a lost run never goes below stage 0.
    TearDown();
    SetUp();
    Game().totalWarStage = 0;
    Play(MISSION_TOTALWAR);
    ResultSettlement lost(false, 4);
    lost.Settle();
    EXPECT_EQ(Game().totalWarStage, 0);
    EXPECT_EQ(lost.GetReward().cashReward, 0);
    EXPECT_EQ(lost.GetReward().unitExpReward, 0) << "no enemy fell";
}

TEST_F(ResultSettlementTest, MainLineWinsOpenTheSideMissionsAndCountTowardTheGate) {
    Game().nowStage = 1;
    Play(MISSION_MAIN);
    ResultSettlement(true, 0).Settle();
    EXPECT_TRUE(Slot(MISSION_NORMAL).isReady);
    EXPECT_EQ(Game().mainMissionType, 1);

    // At stage 3 the fifth win elsewhere offers the main line again.
    Game().nowStage = 3;
    Game().mainMissionType = 0;
    Game().mainMissionValueCount = 3;
    Play(MISSION_NORMAL);
    ResultSettlement(true, 0).Settle();
    EXPECT_EQ(Game().mainMissionValueCount, 4);
    EXPECT_FALSE(Slot(MISSION_MAIN).isReady);
    Play(MISSION_EASY);
    ResultSettlement(true, 0).Settle();
    EXPECT_EQ(Game().mainMissionValueCount, 0);
    EXPECT_TRUE(Slot(MISSION_MAIN).isReady);
    // A loss counts nothing.
    Game().mainMissionValueCount = 2;
    Play(MISSION_EASY);
    ResultSettlement(false, 0).Settle();
    EXPECT_EQ(Game().mainMissionValueCount, 2);
}

TEST_F(ResultSettlementTest, CoolDownsAdvanceOncePerBattle) {
    Play(MISSION_NORMAL);  // cools down for one battle
    ResultSettlement(true, 0).Settle();
    EXPECT_FALSE(Slot(MISSION_NORMAL).isReady);
    EXPECT_EQ(Slot(MISSION_NORMAL).coolTime, 1);
    Play(MISSION_BRONZE);
    ResultSettlement(false, 0).Settle();
    EXPECT_TRUE(Slot(MISSION_NORMAL).isReady) << "back after two finished battles";
    EXPECT_EQ(Slot(MISSION_BRONZE).coolTime, 1);
}

TEST_F(ResultSettlementTest, RewardArithmetic) {
    struct EnemyCase {
        int kind, level, unitExp, accountExp, gold;
    };
    const EnemyCase enemies[] = {
        {4, 9, 41, 28, 160},  // int(22 x 1.9), int(2.8 x 10)
        {0, 0, 18, 10, 140},    {2, 0, 26, 10, 180},
        {5, 98, 280, 206, 180},  // int(26 x 10.8) = 280, int(20.6 x 10)
        {7, 35, 99, 80, 160},    // 22 x 4.5 = 99 exactly, also in single precision
        {9, 3, 23, 16, 140},     // int(18 x 1.3) = 23
    };
    for (const EnemyCase& e : enemies) {
        SCOPED_TRACE(testing::Message() << "kind " << e.kind << " level " << e.level);
        EXPECT_EQ(ResultSettlement::UnitExpForEnemy(e.kind, e.level), e.unitExp);
        EXPECT_EQ(ResultSettlement::AccountExpForEnemy(e.level), e.accountExp);
        EXPECT_EQ(ResultSettlement::GoldForEnemy(e.kind), e.gold);
    }
    EXPECT_EQ(ResultSettlement::UnitExpForEnemy(0, 2000000000), INT_MAX) << "saturates";

    // The total-war loss scale is a float: 7 of 10 killed scales 220 to 77 and
    // 300 to 105, where a double scale of the float share (0.699999988 x 0.5)
    // would give 76 and 104.
    struct LossCase {
        int total, alive, cash;
        float scale;
    };
    const LossCase losses[] = {
        {10, 3, 2, 0.35f}, {7, 3, 1, 2.0f / 7.0f}, {3, 1, 2, 1.0f / 3.0f}, {4, 4, 0, 0.0f},
        {4, 0, 3, 0.5f},   {4, 9, 0, 0.0f},        {0, 0, 0, 0.0f},        {5, -2, 3, 0.5f},
    };
    for (const LossCase& l : losses) {
        SCOPED_TRACE(testing::Message() << l.alive << " of " << l.total << " alive");
        EXPECT_EQ(ResultSettlement::TotalWarLossCash(l.total, l.alive), l.cash);
        EXPECT_FLOAT_EQ(ResultSettlement::TotalWarLossScale(l.total, l.alive), l.scale);
    }

    Game().totalWarStage = 6;
    Play(MISSION_TOTALWAR);  // a run of 10
    ResultSettlement settlement(false, 3);
    settlement.CheckResultMission();
    settlement.SetCalcuResult();
    EXPECT_EQ(Game().totalWarStage, 5);
    EXPECT_EQ(settlement.GetReward().unitExpReward, 77);
    EXPECT_EQ(settlement.GetReward().accountExpReward, 105);
    EXPECT_EQ(settlement.GetReward().cashReward, 2);
    EXPECT_EQ(settlement.GetReward().goldReward, 0);
}

TEST_F(ResultSettlementTest, AHardMissionWonOnAStreakOfThreeIsOfferedAgain) {
    Game().continueWin = 2;
    Play(MISSION_HARD);
    ResultSettlement(true, 0).Settle();
    EXPECT_EQ(Game().continueWin, 3);
    EXPECT_TRUE(Slot(MISSION_HARD).isReady) << "the streak's offer survives the battle that earned it";
    EXPECT_EQ(Slot(MISSION_HARD).monCount, 4) << "with a fresh line-up";

    // Off the multiple of three the played hard mission is used up as any other.
    Play(MISSION_HARD);
    ResultSettlement(true, 0).Settle();
    EXPECT_FALSE(Slot(MISSION_HARD).isReady);
}

TEST_F(ResultSettlementTest, ALostEasyMissionIsOfferedAgain) {
    Play(MISSION_EASY);
    ResultSettlement(false, 0).Settle();
    EXPECT_TRUE(Slot(MISSION_EASY).isReady) << "the comeback offer follows every defeat";
    Play(MISSION_EASY);
    ResultSettlement(true, 0).Settle();
    EXPECT_FALSE(Slot(MISSION_EASY).isReady);
}

TEST_F(ResultSettlementTest, TheFirstBattleSendsTheLoanTeamHomeAndOffersAOneOnOneForTheNewRoster) {
    // The loan team of the scripted battle: final forms at level 29.
    MyUnitMgr::getInstance().DeleteAllUnits();
    for (int slot = 0; slot < 4; ++slot) AddPlainUnit(2, 29)->SetSelectNum(slot);
    Game().nowStage = 0;
    Game().continueWin = 0;
    Game().SetReadyMission(MISSION_MAIN);
    Game().SetNowPlayMission(MISSION_MAIN);
    PlayerData& player = PlayerData::getInstance();
    const int accountExpBefore = player.accountExp;

    ResultSettlement settlement(true, 0);
    ASSERT_TRUE(settlement.Settle());
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 0);
    EXPECT_EQ(Game().continueWin, 0) << "the scripted battle is no win in a row";
    EXPECT_EQ(Game().quests[0].questCount, 0);
    EXPECT_EQ(player.accountExp - accountExpBefore, settlement.GetReward().accountExpReward);
    EXPECT_EQ(Game().mainMissionType, 1);
    EXPECT_FALSE(Slot(MISSION_MAIN).isReady);

    // The one-on-one is built for the empty roster the player now has, not
    // for the loan team: one base-form enemy of level 1 to 3.
    const MISSION_ST& duel = Slot(MISSION_1VS1);
    EXPECT_TRUE(duel.isFirstReady);
    EXPECT_TRUE(duel.isReady);
    ASSERT_EQ(duel.monCount, 1);
    EXPECT_EQ(duel.mon[0] % 3, 0);
    EXPECT_GE(duel.monLevel[0], 1);
    EXPECT_LE(duel.monLevel[0], 3);

    // Lost, the loan team leaves just the same and no comeback is offered yet.
    TearDown();
    SetUp();
    MyUnitMgr::getInstance().DeleteAllUnits();
    AddPlainUnit(2, 29)->SetSelectNum(0);
    Game().nowStage = 0;
    Game().SetReadyMission(MISSION_MAIN);
    Game().SetNowPlayMission(MISSION_MAIN);
    ResultSettlement(false, 0).Settle();
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 0);
    EXPECT_TRUE(Slot(MISSION_MAIN).isReady);
    EXPECT_FALSE(Slot(MISSION_EASY).isReady);
    EXPECT_FALSE(Slot(MISSION_1VS1).isFirstReady);
}

TEST_F(ResultSettlementTest, WinningStageFiveDoesNotOfferItAgainThroughTheAccountLevel) {
    PlayerData& player = PlayerData::getInstance();
    player.accountLevel = 8;
    player.accountMaxExp = PlayerData::GetAccountMaxExp(8);
    player.accountExp = player.accountMaxExp - 1;  // the battle's experience reaches level 9
    Game().nowStage = 5;
    Play(MISSION_MAIN);

    ASSERT_TRUE(ResultSettlement(true, 0).Settle());
    EXPECT_EQ(player.accountLevel, 9);
    EXPECT_FALSE(Slot(MISSION_MAIN).isReady) << "stage 5 is won; its goal must not arm it again";

    // The story of the win opens stage 6, whose goal (an evolution) is not met yet.
    Game().SetMainMissionStoryEnd();
    EXPECT_EQ(Game().nowStage, 6);
    EXPECT_FALSE(Slot(MISSION_MAIN).isReady);
    Game().SetCheckMainMissionEvolution();
    EXPECT_TRUE(Slot(MISSION_MAIN).isReady);

    // Before the win the account level still offers stage 5 (lost, it stays offered anyway).
    TearDown();
    SetUp();
    Game().nowStage = 5;
    PlayerData::getInstance().AddAccountExp(0);
    EXPECT_TRUE(Slot(MISSION_MAIN).isReady);
}

TEST_F(ResultSettlementTest, AccountLevelAchievementsGoOutOnceWhenTheLevelIsReached) {
    PlayerData& player = PlayerData::getInstance();
    player.accountLevel = 48;
    player.accountMaxExp = PlayerData::GetAccountMaxExp(48);
    player.accountExp = player.accountMaxExp - 5;
    Play(MISSION_NORMAL);
    ResultSettlement(true, 0).Settle();  // 38 experience: level 49
    EXPECT_EQ(player.accountLevel, 49);
    for (int battle = 0; battle < 3; ++battle) {
        Play(MISSION_NORMAL);
        ResultSettlement(true, 0).Settle();  // still 49
    }
    EXPECT_EQ(player.accountLevel, 49);
    EXPECT_EQ(UnlockedAchievements(), std::vector<int>{7});
    EXPECT_EQ(SubmittedScores().size(), 4u) << "the level board still hears of every gain";
}

TEST_F(ResultSettlementTest, TheSaveHoldsTheWholeOutcome) {
    Game().towerStage = 4;
    Play(MISSION_SIMULATOR);
    ASSERT_TRUE(ResultSettlement(true, 0).Settle());
    const int gold = PlayerData::getInstance().gold;
    const int accountExp = PlayerData::getInstance().accountExp;
    const int unitExp = roster[0]->exp;

    // A fresh process reads it back.
    qh::test::releaseProfile();
    PlayerData::getInstance().LoadData();
    EXPECT_EQ(PlayerData::getInstance().gold, gold);
    EXPECT_EQ(PlayerData::getInstance().accountExp, accountExp);
    EXPECT_EQ(SingletonClass::getInstance().towerStage, 5);
    EXPECT_EQ(SingletonClass::getInstance().continueWin, 1);
    EXPECT_EQ(SingletonClass::getInstance().quests[2].questCount, 2);
    EXPECT_TRUE(SingletonClass::getInstance().missions[MISSION_SIMULATOR].isReady);
    ASSERT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 3);
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitList()[0]->exp, unitExp);
}

TEST_F(ResultSettlementTest, ABattleWithoutAPlayedMissionPaysNothing) {
    Game().SetNowPlayMission(-1);
    const int gold = PlayerData::getInstance().gold;
    ResultSettlement settlement(true, 0);
    EXPECT_FALSE(settlement.HasMission());
    EXPECT_EQ(settlement.GetMissionType(), -1);
    EXPECT_TRUE(settlement.Settle());
    EXPECT_EQ(PlayerData::getInstance().gold, gold);
    EXPECT_EQ(Game().continueWin, 0);
}
