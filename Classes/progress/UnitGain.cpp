// UnitGain: what gaining a unit brings, as MyUnitMgr carries it out. The
// roster stays in MyUnitMgr; this file holds the rules a gain sets off: the
// passives a new unit is given, the mission kinds the roster unlocks, and the
// main-line goals counted on the roster (stages 2, 7, 9, 11, 13).
// Depends on: MyUnitMgr/UnitClass, UnitDef, SingletonClass (mission slots,
// main-line state), MainMissionGoals, UnitView (what the screens show of a gain).
#include <algorithm>
#include <utility>

#include "data/UnitDef.h"
#include "engine/core/Log.h"
#include "profile/MyUnitMgr.h"
#include "progress/MainMissionGoals.h"
#include "progress/SingletonClass.h"
#include "progress/StoryPhase.h"
#include "units/UnitClass.h"
#include "units/UnitView.h"

namespace {

// Unlocks a mission kind once: isFirstReady, then its line-up.
void UnlockOnce(int missionType) {
    SingletonClass& game = SingletonClass::getInstance();
    const MISSION_ST* slot = game.GetMission(missionType);
    if (slot && !slot->isFirstReady) game.SetFirstReadyMission(missionType);
}

}  // namespace

UnitClass* MyUnitMgr::CreateMyUnit(int kind, int level, bool givenSkills, int tier, float hpRate,
                                   float attackRate, float speedRate, float delTurnRate, float criticalRate,
                                   int skill1, int skill2) {
    if (!UnitDef::getInstance().GetUnitIndex(kind)) {
        eng::logFormat(eng::LogLevel::Warn,
                       "MyUnitMgr: cannot create a unit of kind %d, which is not in the unit catalog", kind);
        return nullptr;
    }
    SingletonClass& game = SingletonClass::getInstance();
    game.MarkOwnedKind(kind);

    const int stage = UnitClass::StageOfKind(kind);
    // The tutorial's first units come without a fanfare.
    const bool announce = game.nowStage != 0 && !_units.empty();

    int passive1 = UnitClass::kNoPassive;
    int passive2 = UnitClass::kNoPassive;
    if (givenSkills) {
        // A number outside 0..33 would make every passive lookup of the battle miss.
        for (const auto& [given, slot] : {std::pair{skill1, &passive1}, std::pair{skill2, &passive2}}) {
            if (IsValidPassive(given)) {
                *slot = given;
            } else {
                eng::logFormat(eng::LogLevel::Warn,
                               "MyUnitMgr: passive %d given for a unit of kind %d is not a passive number",
                               given, kind);
            }
        }
    } else if (stage >= 1) {
        passive1 = UnitClass::RandomPassive();
        if (stage == 2) passive2 = UnitClass::RandomPassive(passive1);
    }

    UnitClass* unit =
        givenSkills ? AddMyUnit(kind, level, passive1, passive2, 0, 0, 0, tier, hpRate, attackRate, speedRate,
                                delTurnRate, criticalRate)
                    : AddMyUnit(kind, level, passive1, passive2, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    if (!unit) return nullptr;
    if (announce) UnitView::Get().UnitGained(*unit);

    if (game.nowStage > 0) CheckGainUnlocks();

    if (game.nowStage == 1) {
        if (_mainScene && _unTutorial) _unTutorial();
    } else {
        SetCheckMainMission2();  // acts only at stage 2
    }
    return unit;
}

void MyUnitMgr::CheckGainUnlocks() {
    SingletonClass& game = SingletonClass::getInstance();
    const int rosterSize = GetMyUnitCount();
    if (rosterSize > 2) UnlockOnce(MISSION_3VS3);
    if (rosterSize > 4) UnlockOnce(MISSION_TOTALWAR);
    if (GetStageUnitCount(0) > 3) UnlockOnce(MISSION_BRONZE);
    const int firstForms = GetStageUnitCount(1);
    if (firstForms > 3) UnlockOnce(MISSION_SILVER);
    const int finalForms = GetStageUnitCount(2);
    if (finalForms > 3) UnlockOnce(MISSION_GOLD);
    // The main-line goals counted on the roster, on every gain while they hold.
    if (game.nowStage == 7 && MainGoalReached(7, firstForms)) game.SetReadyMission(MISSION_MAIN);
    if (game.nowStage == 11 && MainGoalReached(11, finalForms)) game.SetReadyMission(MISSION_MAIN);
}

void MyUnitMgr::SetCheckMainMission() {
    if (SingletonClass::getInstance().mainMissionType == StoryPhase::kWon) return;
    SetCheckMainMission2();
    SetCheckMainMission7();
    SetCheckMainMission9();
    SetCheckMainMission11();
    SetCheckMainMission13();
}

void MyUnitMgr::SetCheckMainMission2() {
    CheckRosterGoal(2, GetMyUnitCount());
}

void MyUnitMgr::SetCheckMainMission7() {
    CheckRosterGoal(7, GetStageUnitCount(1));
}

void MyUnitMgr::SetCheckMainMission9() {
    CheckRosterGoal(9, GetLevelGoalCount(9));
}

void MyUnitMgr::SetCheckMainMission11() {
    CheckRosterGoal(11, GetStageUnitCount(2));
}

void MyUnitMgr::SetCheckMainMission13() {
    // A goal of one unit shows no count.
    SingletonClass& game = SingletonClass::getInstance();
    if (game.nowStage != 13) return;
    game.mainMissionValueCount = 0;
    if (MainGoalReached(13, GetLevelGoalCount(13))) game.SetReadyMission(MISSION_MAIN);
}

void MyUnitMgr::CheckRosterGoal(int stage, int progress) {
    SingletonClass& game = SingletonClass::getInstance();
    if (game.nowStage != stage) return;
    game.mainMissionValueCount = progress;
    if (MainGoalReached(stage, progress)) game.SetReadyMission(MISSION_MAIN);
}

int MyUnitMgr::GetLevelGoalCount(int stage) const {
    return static_cast<int>(std::count_if(_units.begin(), _units.end(), [stage](const UnitClass* unit) {
        return UnitCountsForLevelGoal(stage, unit->level);
    }));
}
