// BattleField: what a fighter asks of the battle it fights in: the fighter
// behind an id, a target, its passives at each hook, the side questions, the
// ally-wide passives, its death, the first battle's lesson and the scene's hooks. The
// battle roster (UnitMgr) answers; the fighters and the passives know only
// this, so they do not depend on the roster that owns them.
// Depends on: BattleTypes, BattleUnitState (fighter ids), eng::Vec2.
#pragma once

#include <functional>

#include "battle/BattleTypes.h"
#include "battle/BattleUnitState.h"
#include "engine/core/Types.h"

class BattleUnit;

// What the battle tells its scene. Any of them may be empty (rule tests).
struct BattleHooks {
    std::function<void(bool isWin, eng::Vec2 position)> gameEnd;
    std::function<void()> resetTopUI;                      // after a knock-back or a death
    std::function<void(GAMETUTORIAL_TYPE)> tutorial;       // a tip's counter became 1
    std::function<void(eng::Vec2)> firstTutorial;          // first battle: a player's unit became ready
    std::function<void()> closeTutorial;                   // first battle: the player touched a unit
    std::function<void(int ingameUnitIndex)> playerTouch;  // every player touch, for the recorder
};

class BattleField {
public:
    virtual ~BattleField() = default;

    // The fighter of that id, or null.
    virtual BattleUnit* Fighter(FighterId id) const = 0;
    // The fighter of that in-game index when it is charging or ready.
    virtual BattleUnit* GetEnemyUnitFind(int index) const = 0;
    // Picks the attacker's target (SetEnemy).
    virtual void SetTargeting(BattleUnit* attacker) = 0;
    virtual bool SendAttackerAt(BattleUnit* victim) = 0;
    virtual bool GetTouchesOpen() const = 0;
    virtual const BattleHooks& GetHooks() const = 0;

    // ---- side questions (the side by in-game index) ----------------------
    virtual int GetAliveUnitCount(const BattleUnit& unit) const = 0;
    virtual int GetDeadUnitCount(const BattleUnit& unit) const = 0;
    virtual bool GetIsOnlyMyAvlie(const BattleUnit& unit) const = 0;
    // Fighters in roster order, for the lesson's search of a charging unit.
    virtual int FighterCount() const = 0;

    // ---- the passives of a fighter's two slots at each hook ----------------
    virtual void RunStartPassives(BattleUnit& unit) = 0;
    // The passive clocks of a living fighter (regeneration, group heal, each second).
    virtual void StepPassiveClocks(BattleUnit& unit, float dt) = 0;
    // The attacker's passives on the hit fighter, then the hit fighter's own.
    virtual void RunHitPassives(BattleUnit& hit, BattleUnit& attacker, bool isRanged, int r) = 0;
    virtual void RunDeathPassives(BattleUnit& unit) = 0;
    // A guarding fighter is hit (passive 14, slot 1 first).
    virtual void RunGuardPassives(BattleUnit& unit) = 0;
    // What a heal of `healer` by one passive gives (0 when it does not heal);
    // passive -1: by both slots, the second's amount when both heal.
    virtual int HealAmount(const BattleUnit& healer, int passive, int level) const = 0;

    // ---- the side-wide passives and the hooks of a fighter ----------------
    virtual void SetAllyAllHeal(BattleUnit* healer) = 0;
    virtual void SetAllyAllPower(BattleUnit* source, int passive) = 0;
    virtual void SetAliveAllyAllSpeed(BattleUnit* source, int passive) = 0;
    virtual void SetDeadUnPassiveSkill(BattleUnit* source, int passive, int level) = 0;
    virtual void SetUnitDead(BattleUnit* unit) = 0;
    // A player's just attack, mighty attack, guard, fumble or hit taken (by
    // the tip of each): its count, the achievements at 10 and 100, the tip at 1.
    virtual void CountPlayerTouch(GAMETUTORIAL_TYPE tip) = 0;
    // Fires a projectile of the pool for `shooter`; false when none is free
    // (the shooter then strikes on its next frame).
    virtual bool Shoot(BULLET_TYPE type, float angle, eng::Vec2 from, eng::Vec2 to, BattleUnit& shooter) = 0;
    // An attacker sets off: its target and neighbours know it is coming.
    virtual void CommitAttack(BattleUnit& attacker) = 0;
    // Its attack is over, or it fell on the way (`fell`): they stop waiting,
    // and stop guarding (after a fall, once nobody else is coming).
    virtual void ReleaseAttack(BattleUnit& attacker, bool fell) = 0;
    // In the first battle's lesson: a player's fighter became ready, guarded,
    // or was touched by the player.
    virtual void PlayerReady(BattleUnit& unit) = 0;
    virtual void PlayerGuarded(BattleUnit& unit) = 0;
    virtual void PlayerTouched() = 0;
};
