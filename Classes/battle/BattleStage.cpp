// BattleStage: fighters' views and the pools' frame steps.
// Depends on: BattleUnitView, InGameEffectMgr, InGameNumberMgr, BulletMgr.
#include "battle/BattleStage.h"

#include "battle/BattleUnitView.h"
#include "battle/BulletMgr.h"
#include "battle/InGameEffectMgr.h"
#include "battle/InGameNumberMgr.h"

BattleStage& BattleStage::Get() {
    static BattleStage stage;
    return stage;
}

std::unique_ptr<BattleUnitShow> BattleStage::MakeView(BattleUnit& unit, eng::Node* layer) {
    return std::make_unique<BattleUnitView>(unit, layer);
}

void BattleStage::StepAlways(float dt) {
    BulletMgr::getInstance().StepFlights(dt);
    InGameEffectMgr::getInstance().StepTimers(dt);
    InGameNumberMgr::getInstance().StepTimers(dt);
}

void BattleStage::StepRunning(float dt) { InGameEffectMgr::getInstance().IngameUpdate(dt); }
