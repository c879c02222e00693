// UnitMgr: the battle roster. It builds both sides of a battle (the player's
// battle copies and the enemies of the played mission, or the opening
// line-up of a total war), owns every fighter, steps them each frame, picks
// targets, answers the side questions of the passives and the scene, counts
// deaths, decides the battle and brings total-war reinforcements.
// It is the BattleField its fighters ask. The scene is reached only through
// the hooks it installs and the BattleShow that gives each fighter its view,
// so the rules run and test without a scene.
// Depends on: BattleField, BattleShow, BattleUnit, BattlePassives,
// FirstBattleLesson, BattleRules, PassiveEffect, MyUnitMgr (the team),
// SingletonClass (the played mission, total-war progress, side setting), the
// random source.
#pragma once

#include <memory>
#include <vector>

#include "battle/BattleField.h"
#include "battle/BattleShow.h"
#include "engine/core/Types.h"

namespace eng {
class Node;
}
class BattleUnit;

class UnitMgr : public BattleField {
public:
    static constexpr int kEnemyIndexBase = 1000;  // in-game indexes up to 999 are the player's
    static constexpr int kMaxSideUnits = 4;

    static UnitMgr& getInstance();
    static void releaseInstance();
    ~UnitMgr() override;

    // What shows the fighters placed from now on; null: they are not shown.
    // Not owned.
    void SetShow(BattleShow* newShow) { show = newShow; }

    // Deletes every fighter, clears isGameOver and both counts.
    void InitGame();
    // Normal line-up: the owned units holding a team slot, then the enemies
    // of the played mission. A null layer builds no nodes.
    void CreateUnit(eng::Node* layer, eng::Node* scene);
    // Total war: up to four of the roster and four enemies of the queue.
    void CreateTotalWarUnit(eng::Node* layer, eng::Node* scene);
    // Battle-start passives of every unit, in list order.
    void InitIngameFirstPassiveSkill();
    // A side with nobody to fight: the battle is decided at once (lost when
    // the player has no unit, won when there is no enemy). True when decided.
    bool CheckEmptySide();
    // No unit of that side standing or walking in as a reinforcement.
    bool IsSideOut(bool mySide) const;
    // Touches on the units count only while open: the scene closes them until
    // the fight has started. InitGame opens them.
    void SetTouchesOpen(bool open) { touchesOpen = open; }
    bool GetTouchesOpen() const override { return touchesOpen; }

    // One frame of the battle model: movements, flights and the effect and
    // number timers always (like engine actions, they go on during a pause),
    // then, while the battle runs, every unit's update and the effects
    // following their units. The scene and the tests step through this.
    void StepBattle(float dt, bool battleRuns);
    // Per battle frame: every unit's update, in list order.
    void UnitUpdata(float dt);
    // Every frame in every state: the units' movements.
    void StepMotions(float dt);

    BattleUnit* GetUnitFind(int index) const;
    BattleUnit* Fighter(FighterId id) const override;
    int FighterCount() const override { return static_cast<int>(battleUnits.size()); }
    // The unit of that index when it is charging or ready.
    BattleUnit* GetEnemyUnitFind(int index) const override;
    void SetTargeting(BattleUnit* attacker) override;
    // The first battle's guard lesson: an enemy able to act (a ready one
    // first) sets off toward `victim` now. False when none can.
    bool SendAttackerAt(BattleUnit* victim) override;

    int GetTotalwarMyUnitCount() const { return myUnitCount; }
    int GetTotalwarEnemyUnitCount() const { return enemyUnitCount; }
    void SetUnitDead(BattleUnit* unit) override;

    // ---- a fighter's passives and the first battle's lesson --------------------
    void RunStartPassives(BattleUnit& unit) override;
    void StepPassiveClocks(BattleUnit& unit, float dt) override;
    void RunHitPassives(BattleUnit& hit, BattleUnit& attacker, bool isRanged, int r) override;
    void RunDeathPassives(BattleUnit& unit) override;
    int HealAmount(const BattleUnit& healer, int passive, int level) const override;
    void CountPlayerTouch(GAMETUTORIAL_TYPE tip) override;
    void RunGuardPassives(BattleUnit& unit) override;
    bool Shoot(BULLET_TYPE type, float angle, eng::Vec2 from, eng::Vec2 to, BattleUnit& shooter) override;
    void CommitAttack(BattleUnit& attacker) override;
    void ReleaseAttack(BattleUnit& attacker, bool fell) override;
    void PlayerReady(BattleUnit& unit) override;
    void PlayerGuarded(BattleUnit& unit) override;
    void PlayerTouched() override;

    // ---- side queries (the side by in-game index) --------------------------
    static bool IsMySide(const BattleUnit& unit);
    int GetAliveUnitCount(const BattleUnit& unit) const override;
    int GetDeadUnitCount(const BattleUnit& unit) const override;
    bool GetIsOnlyMyAvlie(const BattleUnit& unit) const override;
    int GetMyUnitsHeath() const;
    int GetEnemyUnitsHeath() const;
    void SetAllyAllHeal(BattleUnit* healer) override;
    // Ally-wide start passives of `source` (6 and 22; 25): v at the level of
    // the source's slot that holds the passive (slot 1 first).
    void SetAllyAllPower(BattleUnit* source, int passive) override;
    void SetAliveAllyAllSpeed(BattleUnit* source, int passive) override;
    // Death passives 22 and 25 of `source` at the level of the dying slot.
    void SetDeadUnPassiveSkill(BattleUnit* source, int passive, int level) override;

    const std::vector<std::unique_ptr<BattleUnit>>& GetUnits() const { return battleUnits; }
    bool IsTotalWar() const { return isTotalWar; }
    bool GetIsGameOver() const { return isGameOver; }
    bool GetIsWin() const { return isWin; }

    void SetHooks(BattleHooks newHooks) { hooks = std::move(newHooks); }
    const BattleHooks& GetHooks() const override { return hooks; }

private:
    UnitMgr() = default;
    BattleUnit* AddUnit(int kind, int level, int passive1, int passive2, int passive1Level, int passive2Level,
                        eng::Node* layer, eng::Vec2 home, bool isMy, int index);
    int SideSum(bool mySide) const;
    eng::Vec2 HomePlace(bool isMy, float y) const;
    void BringReinforcement(BattleUnit* unit);
    void Decide(bool isWin, eng::Vec2 position);

    std::vector<std::unique_ptr<BattleUnit>> battleUnits;
    int myUnitCount = 0;
    int enemyUnitCount = 0;
    bool isGameOver = false;
    bool isWin = false;
    bool isTotalWar = false;
    bool touchesOpen = true;
    BattleShow* show = nullptr;  // not owned
    BattleHooks hooks;
};
