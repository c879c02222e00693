// UnitMgr: the battle roster. It builds both sides of a battle (the player's
// battle copies and the enemies of the played mission, or the opening
// line-up of a total war), owns every fighter, steps them each frame, picks
// targets, answers the side questions of the passives and the scene, counts
// deaths, decides the battle and brings total-war reinforcements.
// The scene is reached only through the hooks it installs, so the rules run
// and test without a scene.
// Depends on: BattleUnit, BattleRules, MyUnitMgr (the team), SingletonClass
// (the played mission, total-war progress, side setting), the random source.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "battle/BattleTypes.h"
#include "battle/GameTutorialPopUp.h"
#include "engine/core/Types.h"

namespace eng {
class Node;
}
class BattleUnit;
class UnitClass;

// What the battle tells its scene. Any of them may be empty (rule tests).
struct BattleHooks {
    std::function<void(bool isWin, eng::Vec2 position)> gameEnd;
    std::function<void()> resetTopUI;                 // after a knock-back or a death
    std::function<void(GAMETUTORIAL_TYPE)> tutorial;  // a tip's counter became 1
    std::function<void(eng::Vec2)> firstTutorial;    // first battle: a player's unit became ready
    std::function<void()> closeTutorial;             // first battle: the player touched a unit
    std::function<void(int ingameUnitIndex)> playerTouch;  // every player touch, for the recorder
};

class UnitMgr {
public:
    static constexpr int kEnemyIndexBase = 1000;  // in-game indexes up to 999 are the player's
    static constexpr int kMaxSideUnits = 4;

    static UnitMgr& getInstance();
    static void releaseInstance();
    virtual ~UnitMgr();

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
    bool GetTouchesOpen() const { return touchesOpen; }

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
    // The unit of that index when it is charging or ready.
    BattleUnit* GetEnemyUnitFind(int index) const;
    void SetTargeting(BattleUnit* attacker);
    // The first battle's guard lesson: an enemy able to act (a ready one
    // first) sets off toward `victim` now. False when none can.
    bool SendAttackerAt(BattleUnit* victim);

    int GetTotalwarMyUnitCount() const { return myUnitCount; }
    int GetTotalwarEnemyUnitCount() const { return enemyUnitCount; }
    void SetUnitDead(BattleUnit* unit);

    // ---- side queries (the side by in-game index) --------------------------
    static bool IsMySide(const UnitClass& unit);
    int GetAliveUnitCount(const UnitClass& unit) const;
    int GetDeadUnitCount(const UnitClass& unit) const;
    bool GetIsOnlyMyAvlie(const UnitClass& unit) const;
    int GetMyUnitsHeath() const;
    int GetEnemyUnitsHeath() const;
    void SetAllyAllHeal(BattleUnit* healer);
    // Ally-wide start passives of `source` (6 and 22; 25): v at the level of
    // the source's slot that holds the passive (slot 1 first).
    void SetAllyAllPower(BattleUnit* source, int passive);
    void SetAliveAllyAllSpeed(BattleUnit* source, int passive);
    // Death passives 22 and 25 of `source` at the level of the dying slot.
    void SetDeadUnPassiveSkill(BattleUnit* source, int passive, int level);

    const std::vector<std::unique_ptr<BattleUnit>>& GetUnits() const { return battleUnits; }
    bool IsTotalWar() const { return isTotalWar; }
    bool GetIsGameOver() const { return isGameOver; }
    bool GetIsWin() const { return isWin; }

    void SetHooks(BattleHooks newHooks) { hooks = std::move(newHooks); }
    const BattleHooks& GetHooks() const { return hooks; }

private:
    UnitMgr() = default;
    BattleUnit* AddUnit(int kind, int level, int passive1, int passive2, int passive1Level, int passive2Level,
                        eng::Node* layer, eng::Vec2 home, bool isMy, int index);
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
    eng::Node* scene = nullptr;  // not owned
    BattleHooks hooks;
};
