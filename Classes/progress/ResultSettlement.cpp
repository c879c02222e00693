// ResultSettlement: mission progress, rewards and payment after a battle.
// Depends on: SingletonClass, PlayerData, MyUnitMgr, UnitClass, StageMgr,
// AchivmentSingleton, eng::logMessage.
#include "progress/ResultSettlement.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "data/StageMgr.h"
#include "engine/core/Log.h"
#include "engine/core/Saturate.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/AchivmentSingleton.h"
#include "progress/SingletonClass.h"
#include "progress/StoryPhase.h"
#include "units/UnitClass.h"

namespace {

constexpr int kTotalWarWinCash = 3;
constexpr int kQuestWins = 0;   // daily quest counting won battles
constexpr int kQuestTower = 2;  // daily quest counting tower battles

// Truncation toward zero that sticks at the int range: line-ups of a damaged
// save can hold levels whose rewards leave it.
int TruncSaturated(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(value);
}

int LinearSaturated(long long factor, long long stage, long long offset) {
    return static_cast<int>(std::clamp<long long>(factor * stage + offset, INT_MIN, INT_MAX));
}

// Unlocks a kind the first time only.
void UnlockOnce(SingletonClass& game, int missionType) {
    if (!game.missions[static_cast<size_t>(missionType)].isFirstReady) game.SetFirstReadyMission(missionType);
}

int KilledOf(int total, int alive) {
    return total - std::clamp(alive, 0, total);
}

}  // namespace

ResultSettlement::ResultSettlement(bool isWin, int enemiesAlive)
    : _mission(SingletonClass::getInstance().GetNowPlayMission()),
      _isWin(isWin),
      _enemiesAlive(enemiesAlive) {
    if (_mission) {
        _fought = *_mission;
    } else {
        eng::logMessage("ResultSettlement: no mission is marked as played; the battle pays nothing");
    }
}

int ResultSettlement::GetMissionType() const {
    return _mission ? _mission->missionType : -1;
}

int ResultSettlement::UnitExpForEnemy(int kind, int level) {
    const float stage = static_cast<float>(UnitClass::StageOfKind(kind) + 1);
    const float value = (4.0f * stage + 14.0f) * (static_cast<float>(level) * 0.1f + 1.0f);
    return TruncSaturated(value);
}

int ResultSettlement::AccountExpForEnemy(int level) {
    return TruncSaturated((static_cast<double>(level) * 0.2 + 1.0) * 10.0);
}

int ResultSettlement::GoldForEnemy(int kind) {
    return 20 * (UnitClass::StageOfKind(kind) + 1) + 120;
}

int ResultSettlement::TotalWarLossCash(int total, int alive) {
    if (total <= 0) return 0;
    const float share = static_cast<float>(KilledOf(total, alive)) / static_cast<float>(total);
    return TruncSaturated(share * 3.0);
}

float ResultSettlement::TotalWarLossScale(int total, int alive) {
    if (total <= 0) return 0.0f;
    return static_cast<float>(KilledOf(total, alive)) / static_cast<float>(total) * 0.5f;
}

void ResultSettlement::CheckResultMission() {
    if (!_mission) return;
    SingletonClass& game = SingletonClass::getInstance();
    const int type = _mission->missionType;

    // The scripted first battle is fought with a loan team that leaves again.
    if (type == MISSION_MAIN && game.nowStage == 0) MyUnitMgr::getInstance().DeleteAllUnits();

    // The played mission is used up before anything is unlocked, so an offer
    // this battle earns stays even when it is the kind just played: a hard
    // mission won on a streak of three comes back, and a lost easy mission
    // (the comeback offer) is offered again. A lost main-line battle stays
    // ready for a retry. Every win takes the comeback offer away.
    if (_isWin || type != MISSION_MAIN) _mission->isReady = false;
    if (_isWin) game.missions[MISSION_EASY].isReady = false;

    if (_isWin) {
        SettleWin();
    } else {
        SettleLoss();
    }

    if (type == MISSION_SIMULATOR && _mission->isFirstReady) {
        game.SetReadyMission(MISSION_SIMULATOR);
        game.SetCheckQuest(kQuestTower);
    }
    if (type == MISSION_1VS1) UnlockOnce(game, MISSION_SIMULATOR);

    game.SetCheckAllMission();
}

void ResultSettlement::SettleWin() {
    SingletonClass& game = SingletonClass::getInstance();
    AchivmentSingleton& achievements = AchivmentSingleton::getInstance();
    if (game.nowStage != 0) {
        game.SetCheckQuest(kQuestWins);
        achievements.AddContinueWin();  // a multiple of 3 unlocks the hard mission
    }

    switch (_mission->missionType) {
        case MISSION_MAIN: {
            if (game.nowStage == 0) game.SetFirstReadyMission(MISSION_1VS1);
            if (game.nowStage == 1) game.SetFirstReadyMission(MISSION_NORMAL);
            const STAGE_ST* stage = StageMgr::getInstance().GetStageInfo(game.nowStage);
            _reward.cashReward = stage ? std::max(0, stage->StageCube) : 0;
            PlayerData::getInstance().AddCash(_reward.cashReward);
            break;
        }
        case MISSION_SIMULATOR:
            game.towerStage = eng::addSaturated(game.towerStage, 1);
            game.towerMaxStage = std::max(game.towerMaxStage, game.towerStage);
            game.SetCheckQuest(kQuestTower);
            achievements.CheckTowerStage();
            break;
        case MISSION_TOTALWAR:
            game.totalWarStage = eng::addSaturated(game.totalWarStage, 1);
            _reward.cashReward = kTotalWarWinCash;
            PlayerData::getInstance().AddCash(_reward.cashReward);
            achievements.CheckTotalWarStage();
            break;
        case MISSION_1VS1:
            UnlockOnce(game, MISSION_2VS2);
            break;
        default:
            break;
    }

    if (_mission->missionType != MISSION_MAIN) game.SetCheckMainMissionWin();
}

void ResultSettlement::SettleLoss() {
    SingletonClass& game = SingletonClass::getInstance();
    AchivmentSingleton::getInstance().ResetContinueWin();
    if (game.nowStage > 0) game.SetFirstReadyMission(MISSION_EASY);
    if (_mission->missionType == MISSION_TOTALWAR) {
        game.totalWarStage = std::max(0, game.totalWarStage - 1);
        _reward.cashReward = TotalWarLossCash(game.totalWarTotal, _enemiesAlive);
        PlayerData::getInstance().AddCash(_reward.cashReward);
    }
}

void ResultSettlement::SetCalcuResult() {
    if (!_mission) return;
    SingletonClass& game = SingletonClass::getInstance();
    _reward.unitExpReward = 0;
    _reward.accountExpReward = 0;
    _reward.goldReward = 0;

    if (_mission->missionType == MISSION_TOTALWAR) {
        const int stage = game.totalWarStage;
        _reward.unitExpReward = LinearSaturated(20, stage, 120);
        _reward.accountExpReward = LinearSaturated(50, stage, 50);
        if (!_isWin) {
            const float scale = TotalWarLossScale(game.totalWarTotal, _enemiesAlive);
            _reward.unitExpReward = TruncSaturated(static_cast<float>(_reward.unitExpReward) * scale);
            _reward.accountExpReward = TruncSaturated(static_cast<float>(_reward.accountExpReward) * scale);
        }
        // The total war fights with the whole roster, so the whole roster learns.
        for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) unit->AddExp(_reward.unitExpReward);
        return;
    }

    const int count = std::clamp(_fought.monCount, 0, static_cast<int>(_fought.mon.size()));
    for (int i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i);
        const int kind = _fought.mon[at];
        const int level = _fought.monLevel[at];
        _reward.unitExpReward = eng::addSaturated(_reward.unitExpReward, UnitExpForEnemy(kind, level));
        _reward.accountExpReward = eng::addSaturated(_reward.accountExpReward, AccountExpForEnemy(level));
        _reward.goldReward = eng::addSaturated(_reward.goldReward, GoldForEnemy(kind));
    }
    if (!_isWin) {
        _reward.unitExpReward /= 5;
        _reward.accountExpReward /= 3;
        _reward.goldReward = 0;
    }
}

bool ResultSettlement::PayRewards() {
    if (!_mission) return PlayerData::getInstance().SaveData();
    SingletonClass& game = SingletonClass::getInstance();
    PlayerData& player = PlayerData::getInstance();

    // The story phase moves before the account experience is paid: the
    // account-level goal of stage 5 must not offer the stage just won again.
    if (_mission->missionType == MISSION_MAIN)
        game.mainMissionType = _isWin ? StoryPhase::kWon : StoryPhase::kLost;

    player.AddAccountExp(_reward.accountExpReward);
    player.AddGold(_reward.goldReward);
    // The total war paid the whole roster already and has no team.
    if (_mission->missionType != MISSION_TOTALWAR) {
        for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
            if (unit->GetSelectNum() != UnitClass::kNoTeamSlot) unit->AddExp(_reward.unitExpReward);
        }
    }
    return player.SaveData();
}

bool ResultSettlement::SettleSurrender() {
    AchivmentSingleton::getInstance().ResetContinueWin();
    return PlayerData::getInstance().SaveData();
}

bool ResultSettlement::Settle() {
    CheckResultMission();
    SetCalcuResult();
    return PayRewards();
}
