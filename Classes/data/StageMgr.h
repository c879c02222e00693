// StageMgr: the catalog of main-line stages read from "Stage.xml", in file
// order. Depends on: nothing.
#pragma once

#include <array>
#include <memory>
#include <vector>

// One main-line stage with up to four enemies. An enemy slot holding -1 is
// empty; a slot holding 0 is unit kind 0.
struct STAGE_ST {
    int StageNumber = 0;
    float MissionXpos = 0.0f;
    float MissionYpos = 0.0f;
    int StageExp = 0;
    int StageCube = 0;
    int MapNumber = 1;
    int monCount = 0;                    // entries of Mon that are not -1
    std::array<int, 4> Mon{0, 0, 0, 0};  // enemy unit kinds, -1 = empty slot
    std::array<int, 4> MonLevel{0, 0, 0, 0};
    std::array<int, 4> MonSkill1{-1, -1, -1, -1};  // first passive of enemy 1..4, -1 none
    std::array<int, 4> MonSkill2{-1, -1, -1, -1};  // second passive, -1 none
    std::array<int, 4> MonBosstype{-1, -1, -1, -1};
};

class StageMgr {
public:
    // Main-line stages the rest of the game addresses (0..14); the content
    // must hold at least this many.
    static constexpr int kMainStageCount = 15;

    static StageMgr& getInstance();
    static void releaseInstance();

    void DataInit();

    // Copies the record and counts its non-empty enemy slots into monCount.
    void AddDefaultMon(const STAGE_ST& stage);

    // The record at that 0-based position, or null beyond the list (callers
    // pass nowStage, which reaches 15 once the main line is finished).
    const STAGE_ST* GetStageInfo(int position) const;

    int GetStageCount() const { return static_cast<int>(_stages.size()); }

private:
    StageMgr() = default;

    std::vector<std::unique_ptr<STAGE_ST>> _stages;
};
