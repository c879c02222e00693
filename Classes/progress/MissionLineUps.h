// MissionLineUps: the enemy line-ups of the mission slots. Each builder
// fills one slot's monCount and four enemy arrays from what it is given and
// from the owned roster; none of them keeps state of its own, so the
// progress state (SingletonClass) decides when a slot is rebuilt.
// Depends on: StageMgr (main-line line-ups), MyUnitMgr/UnitClass (the roster
// the other line-ups scale with, the passive draw), the engine's random source.
#pragma once

#include <array>
#include <vector>

// The kind of a mission; also the index of its slot in SingletonClass::missions.
enum MISSION_TYPE {
    MISSION_MAIN = 0,
    MISSION_SIMULATOR = 1,  // the tower
    MISSION_TOTALWAR = 2,
    MISSION_EASY = 3,
    MISSION_HARD = 4,
    MISSION_BRONZE = 5,
    MISSION_SILVER = 6,
    MISSION_GOLD = 7,
    MISSION_3VS3 = 8,
    MISSION_2VS2 = 9,
    MISSION_1VS1 = 10,
    MISSION_NORMAL = 11,
};

// One mission slot. The line-up (monCount and the four enemy arrays) is not
// saved: it is rebuilt whenever the slot is made ready.
struct MISSION_ST {
    int missionType = 0;                 // the slot's MISSION_TYPE (= its index)
    bool isReady = false;                // offered now and has a line-up (saved)
    bool isFirstReady = false;           // the kind has been unlocked once (saved)
    bool isNowPlay = false;              // the mission being played
    int coolTimeMax = 100;               // cool-down length, in finished battles
    int coolTime = 0;                    // cool-down progress (saved)
    int monCount = 0;                    // enemies in the line-up, 0..4
    std::array<int, 4> mon{0, 0, 0, 0};  // enemy unit kinds
    std::array<int, 4> monLevel{0, 0, 0, 0};
    std::array<int, 4> monSkill1{-1, -1, -1, -1};    // -1 none
    std::array<int, 4> monSkill2{-1, -1, -1, -1};    // -1 none
    std::array<int, 4> monBossType{-1, -1, -1, -1};  // only the main line sets one
};

namespace MissionLineUps {

// Cool-down length of a slot, in finished battles; slots that never cool
// down keep 100.
int CoolTimeMaxOf(int slot);

// Empties the line-up: no enemies, kinds and levels 0, passives and boss -1.
void ClearLineUp(MISSION_ST& slot);

// The main line's stage `stage` from the stage catalog. False when the
// catalog has no record for it (the slot then gets no enemies).
bool BuildMain(MISSION_ST& slot, int stage);
// Tower floor `floor` (a negative floor is read as 0).
void BuildTower(MISSION_ST& slot, int floor);
void BuildEasy(MISSION_ST& slot);
void BuildHard(MISSION_ST& slot);
void BuildNormal(MISSION_ST& slot);
// Bronze, silver and gold: four enemies of `stage` around the level sample
// of the roster units of that stage.
void BuildStage(MISSION_ST& slot, int stage, int places);
void BuildNvsN(MISSION_ST& slot, int n);
// The total war's next enemy in entry 0, for `remain` of `total` still to
// come; monCount stays 0.
void BuildTotalWarEnemy(MISSION_ST& slot, int remain, int total);

// The level sample: `places` places start at 0; each level, in order,
// overwrites the first place holding less than it. Returns the integer
// average of the places (0 for places <= 0).
int GetLevelSample(const std::vector<int>& levels, int places);

}  // namespace MissionLineUps
