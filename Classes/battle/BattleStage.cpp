// BattleStage: fighters' views, projectiles' pictures and the pools' frame steps.
// Depends on: BattleUnitView, BulletView, InGameEffectMgr, InGameNumberMgr.
#include "battle/BattleStage.h"

#include "battle/BattleUnitView.h"
#include "battle/BulletView.h"
#include "battle/InGameEffectMgr.h"
#include "battle/InGameNumberMgr.h"

// Builds the drawn views of fighters and projectiles and passes frame steps on to the shared
// effect and number pools. The single stage is made at the first Get and holds no data; each view
// it makes belongs to the caller.
BattleStage& BattleStage::Get() {
    static BattleStage stage;
    return stage;
}

std::unique_ptr<BattleUnitShow> BattleStage::MakeView(BattleUnit& unit, eng::Node* layer) {
    return std::make_unique<BattleUnitView>(unit, layer);
}

std::unique_ptr<BulletShow> BattleStage::MakeBulletView(eng::Node& layer, int tag) {
    return std::make_unique<BulletView>(layer, tag);
}

void BattleStage::StepAlways(float dt) {
    InGameEffectMgr::getInstance().StepTimers(dt);
    InGameNumberMgr::getInstance().StepTimers(dt);
}

void BattleStage::StepRunning(float dt) {
    // Steps the effect pool alone; numbers advance in StepAlways.
    InGameEffectMgr::getInstance().IngameUpdate(dt);
}
