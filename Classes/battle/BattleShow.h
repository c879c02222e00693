// BattleShow: what the battle asks of the screen: a view for each fighter
// the roster places and a picture for each projectile of the pool, and the
// steps of what is shown (effect and number timers, looping effects
// following their fighters). The game's BattleStage answers; a battle
// without one fights unseen.
// Depends on: BattleUnitShow, BulletShow.
#pragma once

#include <memory>

#include "battle/BattleUnitShow.h"
#include "battle/BulletShow.h"

class BattleUnit;

class BattleShow {
public:
    virtual ~BattleShow() = default;
    // The view of a fighter, with nodes on `layer` when there is one.
    virtual std::unique_ptr<BattleUnitShow> MakeView(BattleUnit& unit, eng::Node* layer) = 0;
    // The hidden picture of one projectile on `layer`, with that node tag.
    virtual std::unique_ptr<BulletShow> MakeBulletView(eng::Node& layer, int tag) = 0;
    // Every frame in every state (flights and timers go on during a pause).
    virtual void StepAlways(float dt) = 0;
    // Per battle frame, after the fighters' update.
    virtual void StepRunning(float dt) = 0;
};
