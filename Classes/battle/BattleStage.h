// BattleStage: the screen side of a battle, as the roster asks for it: a
// BattleUnitView for each fighter, and the steps of the effect, number and
// projectile pools. The battle scene (and a test or benchmark that builds the
// pools itself) hands it to UnitMgr::SetShow.
// Depends on: BattleShow, BattleUnitView, InGameEffectMgr, InGameNumberMgr, BulletMgr.
#pragma once

#include "battle/BattleShow.h"

class BattleStage : public BattleShow {
public:
    static BattleStage& Get();

    std::unique_ptr<BattleUnitShow> MakeView(BattleUnit& unit, eng::Node* layer) override;
    // Flights, then the effects' and the numbers' timers.
    void StepAlways(float dt) override;
    // Looping effects follow their fighters.
    void StepRunning(float dt) override;
};
