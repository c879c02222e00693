// BattleUnitState: the reset of a fighter's battle values.
// Depends on: nothing else.
#include "battle/BattleUnitState.h"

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
