// BattleStage: the screen side of a battle, as the rules ask for it: a
// BattleUnitView for each fighter, a BulletView for each projectile, and the
// steps of the effect and number pools. The battle scene (and a benchmark or
// test that builds the pools itself) hands it to UnitMgr::SetShow and
// BulletMgr::CreateBullet.
// Depends on: BattleShow, BattleUnitView, BulletView, InGameEffectMgr, InGameNumberMgr.
#pragma once

#include "battle/BattleShow.h"

class BattleStage : public BattleShow {
public:
    static BattleStage& Get();

    std::unique_ptr<BattleUnitShow> MakeView(BattleUnit& unit, eng::Node* layer) override;
    std::unique_ptr<BulletShow> MakeBulletView(eng::Node& layer, int tag) override;
    // The effects' and the numbers' timers.
    void StepAlways(float dt) override;
    // Looping effects follow their fighters.
    void StepRunning(float dt) override;
};
