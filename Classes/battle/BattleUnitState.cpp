// BattleUnitState: the reset of a fighter's battle values and its auto-touch delay.
// Depends on: the random source.
#include "battle/BattleUnitState.h"

#include "engine/services/Random.h"

void BattleUnitState::DrawAutoDelay(float turnTime) {
    autoDelayMin = turnTime - 1.0f;
    autoDelayMax = turnTime + 2.0f;
    autoDelay = eng::randomFloat(autoDelayMin, autoDelayMax);
}

void BattleUnitState::ResetBattleValues(float turnTime, float autoDelay_) {
    BattleUnitState fresh;
    fresh.unitState = unitState;
    fresh.target = target;
    fresh.splashLeft = splashLeft;
    fresh.splashRight = splashRight;
    fresh.weakAmount = weakAmount;
    fresh.ingameUnitIndex = ingameUnitIndex;
    fresh.isMy = isMy;
    fresh.homePos = homePos;
    fresh.fieldPos = fieldPos;
    fresh.autoDelayMin = turnTime - 1.0f;
    fresh.autoDelayMax = turnTime + 2.0f;
    fresh.autoDelay = autoDelay_;
    *this = fresh;
}
