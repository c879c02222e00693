// Achievement and leaderboard triggers, observed at a fake host activity
// that records what the game service would receive.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ProgressFixture.h"
#include "progress/AchievementTable.h"
#include "progress/TownActions.h"
#include "tests/support/FakeGameService.h"

namespace {

// Calls the trigger hooks directly and compares what reaches the fake host with expected
// achievement ids and (board, value) pairs. A hook raises or reads a counter of the game state,
// and the resulting unlocks and scores are appended to host.unlocked and host.scores in call
// order. Both lists grow until host.Clear(), so a test that runs several cases clears them in
// between. The hand-written cases come first; the later ones walk the milestone and summon-class
// tables themselves, reaching the counters through HookFor. The test without a host uses the base
// fixture, so no fake exists there.
class AchievementTest : public ProgressTest {
protected:
    static AchivmentSingleton& Table() { return AchivmentSingleton::getInstance(); }
    // A fixture member is built anew for each test, so both recorded lists start empty without a
    // Clear().
    qh::test::FakeGameService host;
};

using Scores = std::vector<std::pair<int, int>>;

}  // namespace

TEST_F(AchievementTest, AccountLevelUnlocksAtExactlyFortyNineAndNinetyNine) {
    // The levels sit one below, on and one above the two thresholds. A check for "at least 49"
    // would unlock 7 again at 50, so the two-entry unlock list proves the match is exact, while
    // the score list shows that all six calls submit their level to board 0.
    for (int level : {48, 49, 50, 98, 99, 100}) {
        Table().CheckAccountLevel(level);
    }
    EXPECT_EQ(host.unlocked, (std::vector<int>{7, 8}));
    EXPECT_EQ(host.scores, (Scores{{0, 48}, {0, 49}, {0, 50}, {0, 98}, {0, 99}, {0, 100}}));
}

TEST_F(AchievementTest, AccountExperienceReachesTheHost) {
    PlayerData& player = PlayerData::getInstance();
    player.accountLevel = 48;
    player.accountExp = 0;
    // The level is written straight into the field, so the experience limit that belongs to it has
    // to be set by hand as well. AddAccountExp would otherwise work with the limit of another
    // level.
    player.accountMaxExp = PlayerData::GetAccountMaxExp(48);
    // Two levels at once skip 49: nothing to unlock, the level is submitted.
    player.AddAccountExp(PlayerData::GetAccountMaxExp(48) + PlayerData::GetAccountMaxExp(49));
    EXPECT_EQ(player.accountLevel, 50);
    EXPECT_TRUE(host.unlocked.empty());
    EXPECT_EQ(host.scores, (Scores{{0, 50}}));

    // Without this the {0, 50} of the first half would still lead the score list compared below.
    host.Clear();
    player.accountLevel = 48;
    player.accountExp = 0;
    player.accountMaxExp = PlayerData::GetAccountMaxExp(48);
    // Exactly one level's worth of experience lands on 49 instead of jumping over it, so
    // achievement 7 is sent this time.
    player.AddAccountExp(PlayerData::GetAccountMaxExp(48));
    EXPECT_EQ(player.accountLevel, 49);
    EXPECT_EQ(host.unlocked, (std::vector<int>{7}));
    // Adding nothing keeps the level at 49 but still submits it, which is where the second {0, 49}
    // comes from.
    player.AddAccountExp(0);
    EXPECT_EQ(host.scores, (Scores{{0, 49}, {0, 49}}));
}

// One counter with its hook and its expected unlocks. Plain function pointers are enough because
// the lambdas capture nothing and reach the singletons through static accessors.
struct CounterCase {
    const char* name;
    // Returns the count after the raise, so the first call on a fresh state must give 1.
    int (*add)();
    // Reads the saved field separately, which shows that the hook stored the value it returned.
    int (*count)();
    std::vector<std::pair<int, int>> milestones;  // (count, achievement)
};

TEST_F(AchievementTest, CountersUnlockOnceAtEachExactThreshold) {
    const CounterCase cases[] = {
        {"mighty attack",
         [] { return Table().AddMightyAtkCount(); },
         [] { return State().ingameMightyAtkCount; },
         {{10, 14}, {100, 15}}},
        {"just attack",
         [] { return Table().AddJustAtkCount(); },
         [] { return State().ingameJustAtkCount; },
         {{10, 16}, {100, 17}}},
        {"guard",
         [] { return Table().AddGuardCount(); },
         [] { return State().ingameGuardCount; },
         {{10, 18}, {100, 19}}},
        {"damage", [] { return Table().AddDamageCount(); }, [] { return State().ingameDamageCount; }, {}},
        {"miss", [] { return Table().AddMissCount(); }, [] { return State().ingameMissCount; }, {}},
        {"sale",
         [] {
             // The hook's own result is not used here. The wrapper reads the field back so that
             // this case fits the int-returning shape of add.
             Table().AddUnitSellCount();
             return State().unitSellCount;
         },
         [] { return State().unitSellCount; },
         {{10, 9}, {100, 10}}},
        {"location summon",
         [] {
             Table().AddUnitSummonCount();
             return State().unitSummonCount;
         },
         [] { return State().unitSummonCount; },
         {{5, 20}, {10, 21}, {50, 22}, {100, 23}}},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.name);
        host.Clear();
        // The counter starts at 0 in a fresh state, so the step number is also the expected count.
        // Running to 150 goes past the highest threshold of 100 and shows that nothing is sent
        // again afterwards.
        for (int step = 1; step <= 150; ++step) {
            const std::size_t before = host.unlocked.size();
            EXPECT_EQ(c.add(), step);
            EXPECT_EQ(c.count(), step);
            // Achievement ids start at 0, so "no milestone at this step" needs a negative marker.
            int expected = -1;
            for (const auto& [count, achievement] : c.milestones) {
                if (count == step) expected = achievement;
            }
            if (expected < 0) {
                // ASSERT ends the test at the first wrong step; otherwise one stray unlock could
                // be reported over and over.
                ASSERT_EQ(host.unlocked.size(), before) << "step " << step;
            } else {
                // The size is compared as well as the last entry, because a double unlock would
                // still leave the right id at the back.
                ASSERT_EQ(host.unlocked.size(), before + 1) << "step " << step;
                EXPECT_EQ(host.unlocked.back(), expected);
            }
        }
        // These counters feed no leaderboard, whatever their count.
        EXPECT_TRUE(host.scores.empty());
    }
}

TEST_F(AchievementTest, WinStreakUnlocksAndReadiesTheHardMission) {
    // Four wins pass the mission's step at 3 but stay short of the first streak unlock at 5.
    for (int win = 0; win < 4; ++win) Table().AddContinueWin();
    EXPECT_TRUE(State().missions[MISSION_HARD].isFirstReady);  // at 3
    EXPECT_TRUE(State().missions[MISSION_HARD].isReady);
    EXPECT_EQ(State().missions[MISSION_HARD].monCount, 4);
    // The streak has to restart from 0 here. Without the reset the next single win would already
    // be the fifth.
    Table().ResetContinueWin();
    EXPECT_EQ(State().continueWin, 0);
    EXPECT_TRUE(host.unlocked.empty());

    // Cleared by hand so that the check below can only pass if the new streak sets the flag again.
    State().missions[MISSION_HARD].isReady = false;
    for (int win = 0; win < 5; ++win) Table().AddContinueWin();
    EXPECT_EQ(host.unlocked, (std::vector<int>{11}));
    EXPECT_TRUE(State().missions[MISSION_HARD].isReady);  // again at 3

    // Continues the same streak from 5 up to 20 wins, by which 12 and 13 must have followed 11 in
    // that order.
    for (int win = 5; win < 20; ++win) Table().AddContinueWin();
    EXPECT_EQ(host.unlocked, (std::vector<int>{11, 12, 13}));
}

TEST_F(AchievementTest, HardMissionComesBackOnlyAtMultiplesOfThree) {
    MISSION_ST& hard = State().missions[MISSION_HARD];
    for (int win = 1; win <= 12; ++win) {
        hard.isReady = false;  // each won battle clears the played slot
        Table().AddContinueWin();
        // Because the flag is cleared before each win, it is true only when this very win set it:
        // at 3, 6, 9 and 12.
        EXPECT_EQ(hard.isReady, win % 3 == 0) << "win " << win;
        // Unlike isReady, this flag is not cleared by the loop and has to stay set from the third
        // win on.
        EXPECT_EQ(hard.isFirstReady, win >= 3) << "win " << win;
    }
}

TEST_F(AchievementTest, TowerAndTotalWarWinsUnlockAndSubmit) {
    struct Case {
        // Points at the saved field. The check hook takes no argument and reads the stage from
        // there, so the test sets the field before calling it.
        int* stage;
        void (*check)();
        int board;
        std::vector<std::pair<int, int>> milestones;
    };
    const Case cases[] = {
        {&State().towerStage, [] { Table().CheckTowerStage(); }, 1, {{10, 0}, {30, 1}, {50, 2}, {100, 3}}},
        {&State().totalWarStage, [] { Table().CheckTotalWarStage(); }, 2, {{5, 4}, {10, 5}, {30, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "board " << c.board);
        for (int value = 1; value <= 120; ++value) {
            // Clearing per value lets the lists be compared whole: tower stage 10 must give
            // exactly unlock 0 and score {1, 10}, and stage 11 no unlock and score {1, 11}.
            host.Clear();
            *c.stage = value;
            c.check();
            std::vector<int> expected;
            for (const auto& [count, achievement] : c.milestones) {
                if (count == value) expected.push_back(achievement);
            }
            ASSERT_EQ(host.unlocked, expected) << "stage " << value;
            ASSERT_EQ(host.scores, (Scores{{c.board, value}})) << "stage " << value;
        }
    }
}

TEST_F(AchievementTest, LocationSummonResultClassesUnlockTheirAchievement) {
    // Indexed by result class, with -1 for no unlock. Classes 3 to 6 give 24, classes 7 and 8 give
    // 25, and 9 lies past the last range and must send nothing.
    const int expected[10] = {-1, -1, -1, 24, 24, 24, 24, 25, 25, -1};
    for (int resultClass = 0; resultClass < 10; ++resultClass) {
        host.Clear();
        Table().CheckLocationSummonClass(resultClass);
        if (expected[resultClass] < 0) {
            EXPECT_TRUE(host.unlocked.empty()) << "class " << resultClass;
        } else {
            EXPECT_EQ(host.unlocked, (std::vector<int>{expected[resultClass]})) << "class " << resultClass;
        }
    }
}

TEST_F(ProgressTest, TriggersWithoutAHostChangeOnlyTheCounters) {
    AchivmentSingleton::getInstance().AddUnitSellCount();
    // Level 49 is a threshold, so this call takes the unlock path and must cope with having no
    // receiver.
    AchivmentSingleton::getInstance().CheckAccountLevel(49);
    AchivmentSingleton::getInstance().CheckTowerStage();
    EXPECT_EQ(State().unitSellCount, 1);
}

namespace {

// How the table's counters are raised: the saved field and the hook the game
// calls after (or, for the progress values, instead of) raising it.
struct CounterHook {
    // A reference to the live field, so a test can place the counter just below a threshold
    // without raising it step by step.
    int& field;
    std::function<void()> raise;
};

// The returned lambdas outlive this call although they capture by reference. That works because
// game, hooks and player are themselves references to singletons; capturing a plain local this way
// would leave it dangling.
CounterHook HookFor(AchievementCounter counter) {
    SingletonClass& game = SingletonClass::getInstance();
    AchivmentSingleton& hooks = AchivmentSingleton::getInstance();
    switch (counter) {
        case AchievementCounter::TowerStage:
            return {game.towerStage, [&] {
                        // The check only reads the stage, so the lambda has to raise it first.
                        ++game.towerStage;
                        hooks.CheckTowerStage();
                    }};
        case AchievementCounter::TotalWarStage:
            return {game.totalWarStage, [&] {
                        ++game.totalWarStage;
                        hooks.CheckTotalWarStage();
                    }};
        // The braces give player its own scope; without them the later case labels would jump over
        // its initialization, which does not compile.
        case AchievementCounter::AccountLevel: {
            PlayerData& player = PlayerData::getInstance();
            // The pre-increment stores the new level and passes that same value on, so field and
            // argument agree.
            return {player.accountLevel, [&] { hooks.CheckAccountLevel(++player.accountLevel); }};
        }
        case AchievementCounter::UnitSell:
            return {game.unitSellCount, [&] { hooks.AddUnitSellCount(); }};
        case AchievementCounter::ContinueWin:
            return {game.continueWin, [&] { hooks.AddContinueWin(); }};
        case AchievementCounter::MightyAtk:
            return {game.ingameMightyAtkCount, [&] { hooks.AddMightyAtkCount(); }};
        case AchievementCounter::JustAtk:
            return {game.ingameJustAtkCount, [&] { hooks.AddJustAtkCount(); }};
        case AchievementCounter::Guard:
            return {game.ingameGuardCount, [&] { hooks.AddGuardCount(); }};
        case AchievementCounter::UnitSummon:
            return {game.unitSummonCount, [&] { hooks.AddUnitSummonCount(); }};
    }
    // Reached when a counter has no case above. The failure is recorded, but the function must
    // still return something usable.
    ADD_FAILURE() << "no hook for counter " << static_cast<int>(counter);
    // Static because CounterHook keeps a reference, which would dangle with an ordinary local.
    static int unused = 0;
    return {unused, [] {}};
}

}  // namespace

// Each row of the table, from one below its threshold: the step onto the
// threshold sends exactly that achievement, the step before it and the step
// after it send nothing of it.
TEST_F(AchievementTest, EveryMilestoneOfTheTableFiresExactlyAtItsThreshold) {
    for (const ACHIEVEMENT_MILESTONE_ST& row : kAchievementMilestones) {
        SCOPED_TRACE(testing::Message() << "achievement " << row.achievement << " at " << row.count);
        CounterHook hook = HookFor(row.counter);
        // Two below, so that the three raises land on count - 1, count and count + 1. For a
        // threshold of 10 the field goes 8, 9, 10, 11. Writing it directly also drops whatever an
        // earlier row left in the same counter.
        hook.field = row.count - 2;
        host.Clear();
        hook.raise();
        ASSERT_EQ(hook.field, row.count - 1);
        EXPECT_TRUE(host.unlocked.empty()) << "one before the threshold";
        hook.raise();
        ASSERT_EQ(hook.field, row.count);
        EXPECT_EQ(host.unlocked, (std::vector<int>{row.achievement}));
        hook.raise();
        // The list is unchanged, so passing the threshold repeats nothing and sets off no other
        // achievement either.
        EXPECT_EQ(host.unlocked, (std::vector<int>{row.achievement})) << "one past the threshold";
    }
}

// The game service knows achievements 0..25: the two tables name each of
// them once, and nothing outside that range.
TEST(AchievementTableTest, NamesEveryAchievementOnce) {
    std::vector<int> seen(kAchievementCount, 0);
    auto note = [&](int achievement) {
        // ASSERT returns from the lambda only, so a bad id is reported and kept away from the
        // index below while the loops go on with the next row.
        ASSERT_GE(achievement, 0);
        ASSERT_LT(achievement, kAchievementCount);
        ++seen[static_cast<std::size_t>(achievement)];
    };
    for (const ACHIEVEMENT_MILESTONE_ST& row : kAchievementMilestones) note(row.achievement);
    for (const SUMMON_CLASS_ACHIEVEMENT_ST& range : kSummonClassAchievements) note(range.achievement);
    // A 0 would mean an id no row names, and a 2 an id named twice.
    EXPECT_EQ(seen, std::vector<int>(kAchievementCount, 1));
}

// The sale verb counts through the hook: the tenth sale reaches the host.
TEST_F(AchievementTest, TheTenthSaleOfTheTownReachesTheHost) {
    for (int kind = 1; kind <= 12; ++kind) AddUnit(kind, 0);
    // Takes the front of the list afresh on each call, since the sale before it removed a unit.
    auto sellFirst = [] {
        return TownActions::Sell(MyUnitMgr::getInstance().GetMyUnitList().front()).result;
    };
    // Starting at 8 makes the first sale the ninth, which must stay silent, and the second the
    // tenth.
    State().unitSellCount = 8;
    ASSERT_EQ(sellFirst(), TownActions::Result::DONE);
    EXPECT_TRUE(host.unlocked.empty());
    ASSERT_EQ(sellFirst(), TownActions::Result::DONE);
    EXPECT_EQ(State().unitSellCount, 10);
    EXPECT_EQ(host.unlocked, (std::vector<int>{9}));
}
