// BattleFlowFixture: a battle through the real game, headless. On top of
// GameFlowFixture (real content, a fresh store, English, fixed seed and
// clock): launch to the title, put units in the team, ready and mark the
// mission to play, enter the battle through the loading hub, then touch
// units by their in-game index or let a simple player fight it out.
//
//   LaunchToTitle();
//   AddTeamUnit(2, 29, 0);                 // kind 2 at Lv.30 in slot 0
//   PlayMission(MISSION_BRONZE);
//   ASSERT_TRUE(EnterBattle());            // curtain, ready-go: the fight runs
//   ASSERT_TRUE(FightToResult());          // every ready player's unit is touched at once
//   ASSERT_TRUE(Tap("GameScene/GameScene/Panel_result/Button_close"));
//
// Depends on: GameFlowFixture, GameScene, UnitMgr, Curtain, the profile and
// progress singletons.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleUnit.h"
#include "battle/GameScene.h"
#include "battle/UnitMgr.h"
#include "screenkit/Curtain.h"
#include "tests/e2e/GameFlowFixture.h"

// The player's unit the first battle's hand points at: the one nearest its
// pointer (which bobs a little below the unit's place). Null without units.
inline const BattleUnit* UnitUnderHand(const eng::Node& pointer) {
    const BattleUnit* pointed = nullptr;
    float best = 1e9f;
    for (const auto& unit : UnitMgr::getInstance().GetUnits()) {
        if (!unit->GetisMy()) continue;
        const float d =
            std::hypot(unit->fieldPos.x - pointer.getPositionX(), unit->fieldPos.y - pointer.getPositionY());
        if (d < best) {
            best = d;
            pointed = unit.get();
        }
    }
    return pointed;
}

class BattleFlowFixture : public GameFlowFixture {
protected:
    static constexpr const char* kFieldPath = "GameScene/GameScene/Panel_1/";

    void LaunchToTitle() {
        Launch();
        ASSERT_TRUE(StepUntilScene("TitleScene"));
    }

    // An owned unit holding a team slot (-1 for a roster unit outside the team).
    static UnitClass* AddTeamUnit(int kind, int level, int slot, int passive1 = -1, int passive2 = -1) {
        UnitClass* unit = MyUnitMgr::getInstance().AddMyUnit(kind, level, passive1, passive2, 0, 0, 0, 2,
                                                             1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        if (unit) unit->SetSelectNum(slot);
        return unit;
    }

    // Readies the mission (its line-up is drawn now) and marks it as played.
    static void PlayMission(int missionType) {
        SingletonClass& game = SingletonClass::getInstance();
        game.SetFirstReadyMission(missionType);
        game.SetNowPlayMission(missionType);
    }

    // Through the loading hub into the battle, then through the curtain and
    // ready-go until the fight runs. False when it does not get there.
    bool EnterBattle(float limit = 15.0f) {
        SingletonClass::getInstance().nextScene = 2;
        Curtain::GoToLoadingScene();
        if (!StepUntilScene("GameScene", limit)) return false;
        for (float t = 0.0f; t < limit; t += driver.getFrameDelta()) {
            if (Battle() && Battle()->GetGameState() == GAME_STATE_PLAY) return true;
            Step();
        }
        return false;
    }

    GameScene* Battle() const { return driver.findAs<GameScene>("GameScene"); }

    bool TouchUnit(int ingameUnitIndex) {
        return Tap(kFieldPath + ("Unit_" + std::to_string(ingameUnitIndex)));
    }

    // A simple player: every frame, each of the player's units that is ready
    // and not waiting for a target is touched, and a tip that opens is closed
    // once it has popped up. Stops when the battle is decided (true) or after
    // `limit` seconds of frames (false).
    bool FightToResult(float limit = 300.0f) {
        for (float t = 0.0f; t < limit; t += driver.getFrameDelta()) {
            GameScene* scene = Battle();
            if (!scene) return false;
            if (scene->GetGameState() == GAME_STATE_RESULT) return true;
            eng::Node* tip = driver.find("GameScene/GameScene/Panel_tutorial2");
            if (tip && tip->isVisible() && tip->getScale() >= 1.0f)
                Tap("GameScene/GameScene/Panel_tutorial2/Button_close");
            TouchReadyUnits();
            Step();
        }
        return false;
    }

    // Touches each of the player's units that is ready and not waiting for a target.
    void TouchReadyUnits() {
        for (const auto& unit : UnitMgr::getInstance().GetUnits()) {
            if (unit->GetisMy() && unit->GetUnitState() == UNIT_STATE_READY && !unit->waitingTarget)
                TouchUnit(unit->GetIngameUnitIndex());
        }
    }

    // Hit points of every fighter, in list order.
    static std::vector<int> HitPoints() {
        std::vector<int> hp;
        for (const auto& unit : UnitMgr::getInstance().GetUnits()) hp.push_back(unit->hp);
        return hp;
    }
};
