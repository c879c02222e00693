// AchievementTable: every achievement and leaderboard number the game sends
// to the host, with the count that earns it, written down once. The hooks of
// AchivmentSingleton are the only readers; the sale, the summons, the battle
// touches, the result screen and the account level reach the host through
// those hooks, so a threshold cannot drift between two callers.
// Depends on: nothing.
#pragma once

// What a milestone counts. Each counter but the three progress values is one
// field of SingletonClass raised by one hook.
enum class AchievementCounter {
    TowerStage,     // towerStage after a tower win
    TotalWarStage,  // totalWarStage after a total-war win
    AccountLevel,   // accountLevel after experience was added
    UnitSell,       // unitSellCount
    ContinueWin,    // continueWin, the win streak
    MightyAtk,      // ingameMightyAtkCount
    JustAtk,        // ingameJustAtkCount
    Guard,          // ingameGuardCount
    UnitSummon,     // unitSummonCount, location summons only
};

// The achievement sent when its counter lands exactly on `count`.
struct ACHIEVEMENT_MILESTONE_ST {
    AchievementCounter counter;
    int count;
    int achievement;
};

inline constexpr ACHIEVEMENT_MILESTONE_ST kAchievementMilestones[] = {
    {AchievementCounter::TowerStage, 10, 0},    {AchievementCounter::TowerStage, 30, 1},
    {AchievementCounter::TowerStage, 50, 2},    {AchievementCounter::TowerStage, 100, 3},
    {AchievementCounter::TotalWarStage, 5, 4},  {AchievementCounter::TotalWarStage, 10, 5},
    {AchievementCounter::TotalWarStage, 30, 6}, {AchievementCounter::AccountLevel, 49, 7},
    {AchievementCounter::AccountLevel, 99, 8},  {AchievementCounter::UnitSell, 10, 9},
    {AchievementCounter::UnitSell, 100, 10},    {AchievementCounter::ContinueWin, 5, 11},
    {AchievementCounter::ContinueWin, 10, 12},  {AchievementCounter::ContinueWin, 20, 13},
    {AchievementCounter::MightyAtk, 10, 14},    {AchievementCounter::MightyAtk, 100, 15},
    {AchievementCounter::JustAtk, 10, 16},      {AchievementCounter::JustAtk, 100, 17},
    {AchievementCounter::Guard, 10, 18},        {AchievementCounter::Guard, 100, 19},
    {AchievementCounter::UnitSummon, 5, 20},    {AchievementCounter::UnitSummon, 10, 21},
    {AchievementCounter::UnitSummon, 50, 22},   {AchievementCounter::UnitSummon, 100, 23},
};

// A location summon's result class (0..8) earns one of these by its range.
struct SUMMON_CLASS_ACHIEVEMENT_ST {
    int lowestClass;
    int highestClass;
    int achievement;
};

inline constexpr SUMMON_CLASS_ACHIEVEMENT_ST kSummonClassAchievements[] = {
    {3, 6, 24},  // the first evolution stage
    {7, 8, 25},  // the final stage
};

// The leaderboards and the value each one gets.
inline constexpr int kBoardAccountLevel = 0;
inline constexpr int kBoardTowerStage = 1;
inline constexpr int kBoardTotalWarStage = 2;

// The achievements 0..kAchievementCount-1 exist on the game service.
inline constexpr int kAchievementCount = 26;
