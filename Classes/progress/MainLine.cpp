// The main line and the mission clock, as SingletonClass carries them out:
// the main-mission goals and what meets them, the end of a stage's story,
// the total war's re-arming and the cool-downs a finished battle advances.
// The state stays in SingletonClass; this file holds the rules that move it.
// Depends on: MainMissionGoals (the goal table), PlayerData (the account
// level a goal shows), eng::wallClockSeconds.
#include "engine/services/Clock.h"
#include "profile/PlayerData.h"
#include "progress/MainMissionGoals.h"
#include "progress/SingletonClass.h"
#include "progress/StoryPhase.h"

namespace {

// One step toward a counted goal; the main slot opens once it is met.
void CountMainStep(SingletonClass& game) {
    ++game.mainMissionValueCount;
    if (MainGoalReached(game.nowStage, game.mainMissionValueCount)) {
        game.mainMissionValueCount = 0;
        game.SetReadyMission(MISSION_MAIN);
    }
}

}  // namespace

// ---- Main-mission chain ---------------------------------------------------------

int SingletonClass::GetMainMissionGoal() const {
    if (nowStage < 0 || nowStage >= static_cast<int>(mainMissionGoal.size())) {
        return 1;
    }
    return mainMissionGoal[static_cast<std::size_t>(nowStage)];
}

int SingletonClass::GetMainMissionProgress() const {
    switch (MainGoalOf(nowStage).kind) {
        case MainGoalKind::AccountLevel:
            return PlayerData::getInstance().accountLevel + 1;
        case MainGoalKind::Given:
        case MainGoalKind::Evolution:
        case MainGoalKind::Sale:
            return 0;
        default:
            // A goal of 1 shows no count (stage 13 keeps its count at 0).
            return MainGoalOf(nowStage).goal == 1 ? 0 : mainMissionValueCount;
    }
}

void SingletonClass::SetCheckMainMissionWin() {
    if (MainGoalOf(nowStage).kind == MainGoalKind::OtherWins) {
        CountMainStep(*this);
    }
}

void SingletonClass::SetCheckMainMissionSummon(int summonType) {
    if (MainGoalOf(nowStage).kind == MainGoalKind::LocationSummons && (summonType == 4 || summonType == 5)) {
        CountMainStep(*this);
    }
}

void SingletonClass::SetCheckMainMissionAccount(int accountLevel) {
    // Once stage 5 is won (phase 1, its story pending) the goal is spent:
    // offering the slot again would show stage 5's line-up and open stage 6
    // before its own goal is met. The goal is the level a player sees, which
    // counts from 1.
    if (mainMissionType != StoryPhase::kWon && MainGoalOf(nowStage).kind == MainGoalKind::AccountLevel &&
        MainGoalReached(nowStage, accountLevel + 1)) {
        SetReadyMission(MISSION_MAIN);
    }
}

void SingletonClass::SetCheckMainMissionEvolution() {
    if (MainGoalOf(nowStage).kind == MainGoalKind::Evolution) {
        SetReadyMission(MISSION_MAIN);
    }
}

void SingletonClass::SetCheckMainMissionSell() {
    if (MainGoalOf(nowStage).kind == MainGoalKind::Sale) {
        SetReadyMission(MISSION_MAIN);
    }
}

bool SingletonClass::SetMainMissionStoryEnd() {
    if (mainMissionType == StoryPhase::kLost) {
        mainMissionType = StoryPhase::kRetry;
        return false;
    }
    if (mainMissionType != StoryPhase::kWon) {
        return false;
    }
    if (nowStage > kLastMainStage - 1) {
        mainMissionType = StoryPhase::kLineComplete;
        nowStage = kLastMainStage + 1;
        missions[MISSION_MAIN].isReady = false;
        return false;
    }
    mainMissionValueCount = 0;
    ++nowStage;
    mainMissionType = StoryPhase::kBefore;
    if (nowStage == 1 || nowStage == kLastMainStage) {
        SetReadyMission(MISSION_MAIN);
    }
    return nowStage == 1;
}

// ---- Mission clock -------------------------------------------------------------

bool SingletonClass::CheckTotalWarTime() {
    const double now = eng::wallClockSeconds();
    if (!missions[MISSION_TOTALWAR].isFirstReady || !(totalWarTime < now)) {
        return false;
    }
    totalWarTime = now + kTotalWarPeriod;
    SetReadyMission(MISSION_TOTALWAR);
    return true;
}

void SingletonClass::SetCheckAllMission() {
    for (int k = MISSION_BRONZE; k < kMissionCount; ++k) {
        MISSION_ST& slot = missions[static_cast<std::size_t>(k)];
        if (!slot.isFirstReady || slot.isReady) {
            continue;
        }
        ++slot.coolTime;
        if (slot.coolTime > slot.coolTimeMax) {
            slot.coolTime = 0;
            SetReadyMission(k);
        }
    }
}
