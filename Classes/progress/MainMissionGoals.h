// MainMissionGoals: what opens each stage of the main line, written down once.
// Every check that readies the main mission (the roster's, the result
// screen's, the account's, the town's purchases) compares its progress with
// the goal of this table, and the goal texts of the content generator
// (tools/gen_content.py) read their numbers from these rows, so a goal cannot
// drift between the rule, the progress box and the text that asks for it.
// Depends on: nothing.
#pragma once

#include <array>

// What a stage's goal counts. "Given" stages open by themselves (the first
// start, the gift of stage 1, the last stage).
enum class MainGoalKind {
    Given,            // readied by the chain itself
    RosterSize,       // units owned
    OtherWins,        // battles won in missions other than the main line
    LocationSummons,  // location summons bought (summon types 4 and 5)
    AccountLevel,     // account level as shown (accountLevel + 1)
    Evolution,        // one evolution bought
    FirstForms,       // units of evolution stage 1 owned
    Sale,             // one unit sold
    UnitsAtLevel,     // units whose shown level (level + 1) reaches shownLevel
    FinalForms,       // units of evolution stage 2 owned
};

struct MAIN_GOAL_ST {
    int goal;           // the progress that readies the stage
    MainGoalKind kind;  // what the progress counts
    int shownLevel;     // UnitsAtLevel: the shown level a unit must reach; else 0
};

// One row per stage number 0..19 (15..19 lie past the end of the line).
// The generator parses the rows between the two markers: keep one per line.
// goal-table-begin
inline constexpr std::array<MAIN_GOAL_ST, 20> kMainMissionGoals = {{
    {1, MainGoalKind::Given, 0},            // 0: the first start
    {1, MainGoalKind::Given, 0},            // 1: opens at once, with a gifted unit
    {3, MainGoalKind::RosterSize, 0},       // 2
    {5, MainGoalKind::OtherWins, 0},        // 3
    {3, MainGoalKind::LocationSummons, 0},  // 4
    {10, MainGoalKind::AccountLevel, 0},    // 5
    {1, MainGoalKind::Evolution, 0},        // 6
    {5, MainGoalKind::FirstForms, 0},       // 7
    {1, MainGoalKind::Sale, 0},             // 8
    {5, MainGoalKind::UnitsAtLevel, 13},    // 9
    {20, MainGoalKind::OtherWins, 0},       // 10
    {4, MainGoalKind::FinalForms, 0},       // 11
    {20, MainGoalKind::OtherWins, 0},       // 12
    {1, MainGoalKind::UnitsAtLevel, 27},    // 13
    {1, MainGoalKind::Given, 0},            // 14: opens at once
    {1, MainGoalKind::Given, 0},            // 15..19: past the end of the line
    {1, MainGoalKind::Given, 0},
    {1, MainGoalKind::Given, 0},
    {1, MainGoalKind::Given, 0},
    {1, MainGoalKind::Given, 0},
}};
// goal-table-end

// The row of a stage; out-of-range stages read as a given goal of 1.
constexpr MAIN_GOAL_ST MainGoalOf(int stage) {
    if (stage < 0 || stage >= static_cast<int>(kMainMissionGoals.size())) return {1, MainGoalKind::Given, 0};
    return kMainMissionGoals[static_cast<std::size_t>(stage)];
}

// True when `progress` meets the goal of `stage`.
constexpr bool MainGoalReached(int stage, int progress) {
    return progress >= MainGoalOf(stage).goal;
}

// Whether a unit of this (0-based) level counts for a UnitsAtLevel stage.
constexpr bool UnitCountsForLevelGoal(int stage, int level) {
    return level + 1 >= MainGoalOf(stage).shownLevel;
}
