// BattleShow: what the battle roster asks of the screen: a view for each
// fighter it places, and the steps of what is shown (projectiles in flight,
// effect and number timers, looping effects following their fighters). The
// game's BattleStage answers; a roster without one fights unseen.
// Depends on: BattleUnitShow.
#pragma once

#include <memory>

#include "battle/BattleUnitShow.h"

class BattleUnit;

class BattleShow {
public:
    virtual ~BattleShow() = default;
    // The view of a fighter, with nodes on `layer` when there is one.
    virtual std::unique_ptr<BattleUnitShow> MakeView(BattleUnit& unit, eng::Node* layer) = 0;
    // Every frame in every state (flights and timers go on during a pause).
    virtual void StepAlways(float dt) = 0;
    // Per battle frame, after the fighters' update.
    virtual void StepRunning(float dt) = 0;
};
