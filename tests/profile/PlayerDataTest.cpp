// PlayerData: the account-experience curve, level gains with their
// achievements and leaderboard, and the currencies. CloudKeyManager's flag.
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "tests/units/ModelTestFixture.h"

using PlayerDataTest = ModelTest;

// The curve gives the experience needed to leave a level, and a new profile starts with the value
// for level 0. Near INT_MAX the result is held at INT_MAX, since a wrapped negative limit would
// break the comparison with accountExp.
TEST_F(PlayerDataTest, AccountCurveMatchesItsTable) {
    struct Case {
        int level, maxExp;
    };
    const Case cases[] = {{0, 24}, {1, 51}, {2, 81}, {3, 115}, {4, 152}, {5, 192}, {49, 5120}, {99, 18240}};
    for (const Case& c : cases)
        EXPECT_EQ(PlayerData::GetAccountMaxExp(c.level), c.maxExp) << "level " << c.level;
    EXPECT_EQ(PlayerData::GetAccountMaxExp(INT_MAX - 1), INT_MAX) << "saturates instead of overflowing";
    EXPECT_EQ(PlayerData::getInstance().accountMaxExp, 24);
}

// Each level passed takes its own limit off the experience. 200 from level 0 pays 24, 51 and 81
// and leaves 44, which is below the 115 of level 3. Experience of -40 counts as 0, so adding 10
// gives 10 and not -30.
TEST_F(PlayerDataTest, AddAccountExpGainsOneOrSeveralLevels) {
    struct Case {
        const char* what;
        int level, exp, amount;
        int wantLevel, wantExp;
    };
    const Case cases[] = {
        {"nothing", 0, 0, 0, 0, 0},
        {"one level", 0, 0, 30, 1, 6},
        {"three levels at once", 0, 0, 200, 3, 44},
        {"negative experience is cleared first", 2, -40, 10, 2, 10},
        {"huge amount saturates, then climbs", 0, 0, INT_MAX, 1583, 1756591},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerData& player = PlayerData::getInstance();
        player.accountLevel = c.level;
        player.accountExp = c.exp;
        // The limit is stored beside the level, so a test that sets the level by hand must set the
        // limit too.
        player.accountMaxExp = PlayerData::GetAccountMaxExp(c.level);
        player.AddAccountExp(c.amount);
        EXPECT_EQ(player.accountLevel, c.wantLevel);
        EXPECT_EQ(player.accountExp, c.wantExp);
        EXPECT_GE(player.accountExp, 0);
        // After every call the experience lies from 0 up to, but not including, the limit, and the
        // limit matches the level reached.
        EXPECT_LT(player.accountExp, player.accountMaxExp);
        EXPECT_EQ(player.accountMaxExp, PlayerData::GetAccountMaxExp(player.accountLevel));
    }
}

TEST_F(PlayerDataTest, LevelAchievementsOnlyOnTheExactLevelAndTheBoardOnEveryCall) {
    PlayerData& player = PlayerData::getInstance();
    player.AddAccountExp(0);
    EXPECT_EQ(SubmittedScores(), std::vector<int>{0}) << "leaderboard 0 gets the level even without a gain";

    // 48 -> 50 in one call skips 49: no achievement.
    player.accountLevel = 48;
    player.accountExp = 0;
    player.accountMaxExp = PlayerData::GetAccountMaxExp(48);
    // Exactly the sum of two limits: meeting a limit is enough to gain the level, so this ends at
    // 50 with nothing left over.
    player.AddAccountExp(PlayerData::GetAccountMaxExp(48) + PlayerData::GetAccountMaxExp(49));
    EXPECT_EQ(player.accountLevel, 50);
    EXPECT_TRUE(UnlockedAchievements().empty());

    player.accountLevel = 48;
    player.accountExp = 0;
    player.accountMaxExp = PlayerData::GetAccountMaxExp(48);
    player.AddAccountExp(PlayerData::GetAccountMaxExp(48));
    player.accountLevel = 98;
    player.accountExp = 0;
    player.accountMaxExp = PlayerData::GetAccountMaxExp(98);
    player.AddAccountExp(PlayerData::GetAccountMaxExp(98));
    EXPECT_EQ(UnlockedAchievements(), (std::vector<int>{7, 8}));
    // One score per call, holding the level at its end: 0, then 50 for the jump, then 49 and 99.
    // Passing through 49 on the way to 50 submits nothing of its own.
    EXPECT_EQ(SubmittedScores(), (std::vector<int>{0, 50, 49, 99}));
}

TEST_F(PlayerDataTest, AccountLevelAboveEightReadiesTheStageFiveMainMission) {
    SingletonClass& game = SingletonClass::getInstance();
    game.nowStage = 5;
    PlayerData& player = PlayerData::getInstance();
    player.accountLevel = 7;
    player.accountMaxExp = PlayerData::GetAccountMaxExp(7);
    // Paying the exact limit leaves no experience over, so each of the two calls gains one level.
    // Level 8 is not yet enough; level 9 is.
    player.AddAccountExp(PlayerData::GetAccountMaxExp(7));
    EXPECT_EQ(player.accountLevel, 8);
    EXPECT_FALSE(game.missions[MISSION_MAIN].isReady);
    player.AddAccountExp(PlayerData::GetAccountMaxExp(8));
    EXPECT_EQ(player.accountLevel, 9);
    EXPECT_TRUE(game.missions[MISSION_MAIN].isReady);
}

TEST_F(PlayerDataTest, CurrenciesNeverGoNegativeNorOverflow) {
    PlayerData& player = PlayerData::getInstance();
    EXPECT_EQ(player.gold, 1500);
    EXPECT_EQ(player.cash, 0);
    // Taking more than the 1500 owned empties the balance instead of leaving -500.
    player.DelGold(2000);
    EXPECT_EQ(player.gold, 0);
    player.AddGold(250);
    player.DelGold(100);
    EXPECT_EQ(player.gold, 150);
    player.AddCash(INT_MAX);
    player.AddCash(10);
    EXPECT_EQ(player.cash, INT_MAX);
    // INT_MIN has no positive counterpart in an int, so negating it or subtracting it from a
    // positive balance would overflow. The test asks just that the balance stays at 0 or above,
    // which lets the next line reach 0 from whatever is left.
    player.DelCash(INT_MIN);  // a nonsense amount must not overflow either
    EXPECT_GE(player.cash, 0);
    player.DelCash(INT_MAX);
    EXPECT_EQ(player.cash, 0);
}

TEST_F(PlayerDataTest, CloudLoadEndRaisesTheFlag) {
    CloudKeyManager& cloud = CloudKeyManager::getInstance();
    EXPECT_EQ(cloud.cloudLoadEnded, 0);
    cloud.LoadEnd();
    EXPECT_EQ(cloud.cloudLoadEnded, 1);
    // The flag lives in the instance, so releasing it and asking for a new one brings it back to
    // 0.
    CloudKeyManager::releaseInstance();
    EXPECT_EQ(CloudKeyManager::getInstance().cloudLoadEnded, 0);
}

// Repairs are reported on the log, as warnings, in the words they always had;
// a value in range says nothing.
TEST_F(PlayerDataTest, RepairsAreWarningsOnTheLog) {
    // The sink receives a string_view; storing a std::string copies the text, so it can still be
    // compared after the call that logged it.
    std::vector<std::pair<eng::LogLevel, std::string>> heard;
    eng::setLogLevelSink(
        [&](eng::LogLevel level, std::string_view text) { heard.emplace_back(level, text); });
    int inRange = 15;
    // RepairRange() changes its argument in place, and both ends belong to the range: 15 stays
    // silently, while 16 becomes 15 and accounts for the single message.
    PlayerData::RepairRange("saved \"nowstage\"", inRange, 0, 15);
    int tooHigh = 16;
    PlayerData::RepairRange("saved \"nowstage\"", tooHigh, 0, 15);
    eng::setLogSink({});
    EXPECT_EQ(inRange, 15);
    EXPECT_EQ(tooHigh, 15);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].first, eng::LogLevel::Warn);
    EXPECT_EQ(heard[0].second, "saved \"nowstage\" 16 is out of range 0..15, using 15");
}
