// GuidedStart: the two steps of the guided start, told from the main-line
// stage and the roster. While the first battle is pending only the battle
// button reacts; after it, while the player owns just the gifted unit, only
// the shop reacts (the town buttons, the top bar and the roaming figures
// all ask here).
// Depends on: SingletonClass (nowStage), MyUnitMgr (roster size).
#pragma once

#include "profile/MyUnitMgr.h"
#include "progress/SingletonClass.h"

namespace GuidedStart {

// nowStage 0: the first battle is still to be fought.
inline bool IsBattleStep() {
    return SingletonClass::getInstance().nowStage == 0;
}

// nowStage 1 with exactly one owned unit: the first summon is still to be bought.
inline bool IsShopStep() {
    return SingletonClass::getInstance().nowStage == 1 && MyUnitMgr::getInstance().GetMyUnitCount() == 1;
}

// Either step: everything but the one button it points at is locked.
inline bool IsRunning() {
    return IsBattleStep() || IsShopStep();
}

}  // namespace GuidedStart
