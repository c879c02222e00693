// BattleUnit: one fighter, a UnitClass built for this battle (never the owned
// unit) with the battle's own values (BattleUnitState). It runs the turn cycle
// (gauge, ready, touch, attack by type, way home, knock-back, death), takes
// damage and heals, and carries its conditions. It asks the battle
// (BattleField) for targets, passives and side questions, and tells its view
// (BattleUnitShow) what to show; it never reads a node.
// Depends on: UnitClass, BattleUnitState, BattleField, BattleUnitShow,
// BattleUnitMotion, BattleConditions, BattleRules, SingletonClass (the side
// setting), the random source.
#pragma once

#include <array>
#include <memory>

#include "battle/BattleConditions.h"
#include "battle/BattleField.h"
#include "battle/BattleUnitMotion.h"
#include "battle/BattleUnitShow.h"
#include "battle/BattleUnitState.h"
#include "units/UnitClass.h"

class BattleUnit : public UnitClass, public BattleUnitState {
public:
    using Motion = BattleUnitMotion::Kind;

    static constexpr float kStrikeTime = 0.5f;  // in UNIT_STATE_ATTACK before the way home
    static constexpr float kRetryTime = 0.1f;   // a touch waiting for a target retries
    static constexpr float kKnockDistance = 50.0f;
    static constexpr float kEnterOffset = 500.0f;  // a reinforcement starts this far out

    // The unit constructor's kind, level and passives (see UnitClass); `id`
    // is the fighter's place in the roster of `field`.
    BattleUnit(int unitKind, int level, int passive1, int passive2, int passive1Level, int passive2Level,
               BattleField& field, FighterId id);

    // ---- placement ---------------------------------------------------------
    // Places the unit at `position` (its home place), shown by `view`, and
    // resets its battle values.
    void SetIngameUnitSprite(std::unique_ptr<BattleUnitShow> view, eng::Vec2 position, bool isMy);
    // Turns a fallen unit into a total-war reinforcement entering from the side.
    void SetChangeUnit(int kind, int level, int passive1, int passive2, int passive1Level, int passive2Level);
    void ChangeAlive() {
        View().Revived();
        SetUnitState(UNIT_STATE_CHANGE);
    }
    // Every battle value to its start value, as InitUnitStat of the unit, but
    // unitState, the targets, weakAmount and the fighter's place are kept.
    void InitUnitStat();

    // ---- frame -------------------------------------------------------------
    // Battle update: turn cycle, conditions, passive clock (nothing when dead).
    void Update(float dt);
    void TurnUpdate(float dt);
    void DebuffUpdate(float dt);
    void BuffUpdate(float dt) { field.StepPassiveClocks(*this, dt); }
    // Movement and a pending strike; runs every frame in every state, like
    // the engine's actions, so moves finish while the battle is paused.
    void StepMotion(float dt);

    // ---- turn cycle --------------------------------------------------------
    void SetUnitState(UNIT_STATE state);
    // The touch; false only when a ready unit finds no target.
    bool SetTouchAction();
    // Sets off toward the target already chosen (SetEnemy); false without one.
    bool AttackTarget();
    // The player's touch on the unit (touch-began): ignored when iced,
    // stunned, an enemy or already waiting for a target.
    void ButtonUnitTouch();
    void SetEnemy(BattleUnit* target);
    void AttackAfterMove();
    void SetOneMoreAction() { turnTimer = turnTime; }
    void SetAddTurnTime(float fraction);
    // The projectile of this unit arrived (or none could be launched): the
    // strike, unless the unit died or left its attack meanwhile.
    void OnShotArrived();

    // ---- damage and healing ------------------------------------------------
    void SetDamage(int amount, BattleUnit* attacker, bool isRealAttack, bool isRanged);
    void SetHeal(BattleUnit* healer, int passive, int level);

    // ---- conditions ----------------------------------------------------------
    void SetBurn(int tickDamage) { conditions.SetBurn(tickDamage, View()); }
    void SetPoison(int tickDamage) { conditions.SetPoison(tickDamage, View()); }
    void SetIce() { conditions.SetIce(View()); }
    void SetStun() { conditions.SetStun(View()); }
    void SetWeaken(int amount) { conditions.SetWeaken(amount, attack, weakAmount, View()); }
    // Ends a burn or an ice at once (passives 4 and 5), with its release burst.
    void ReleaseCondition(STATUS_KIND kind) { conditions.Release(kind, View()); }
    bool IsIced() const { return conditions.status.Has(STATUS_ICE); }
    bool IsStunned() const { return conditions.status.Has(STATUS_STUN); }
    bool IsBurning() const { return conditions.status.Has(STATUS_BURN); }
    bool IsPoisoned() const { return conditions.status.Has(STATUS_POISON); }
    bool IsWeakened() const { return conditions.status.Has(STATUS_WEAK); }
    const StatusEffects& GetStatus() const { return conditions.status; }
    StatusEffects& GetStatus() { return conditions.status; }

    // ---- what it is --------------------------------------------------------
    bool IsDead() const { return unitState == UNIT_STATE_DEAD; }
    // Charging or ready: may be targeted or splashed.
    bool IsTargetable() const { return unitState == UNIT_STATE_CHARGE || unitState == UNIT_STATE_READY; }
    bool IsEntering() const { return motion.kind == Motion::Enter; }
    int GetIngameUnitIndex() const { return ingameUnitIndex; }
    void SetIngameUnitIndex(int index) { ingameUnitIndex = index; }
    UNIT_STATE GetUnitState() const { return unitState; }
    bool GetisMy() const { return isMy; }
    eng::Vec2 GetHomePos() const { return homePos; }
    // The fighters its attack is aimed at and the last one that hit it (null: none).
    BattleUnit* Target() const { return field.Fighter(target); }
    BattleUnit* SplashLeft() const { return field.Fighter(splashLeft); }
    BattleUnit* SplashRight() const { return field.Fighter(splashRight); }
    BattleUnit* LastAttacker() const { return field.Fighter(lastAttacker); }
    std::array<BattleUnit*, 3> AimedAt() const { return {Target(), SplashLeft(), SplashRight()}; }
    BattleField& Field() const { return field; }
    // What shows the fighter (a view that shows nothing when it has none).
    BattleUnitShow& View() const { return view ? *view : Unseen(); }
    eng::Node* GetTouchButton() const { return View().TouchButton(); }
    int AttackType() const;
    // Range and missile attackers shoot instead of walking to their target.
    bool Shoots() const { return AttackType() == ATTACK_RANGE || AttackType() == ATTACK_MISSILE; }
    void DeriveAutoDelay() { DrawAutoDelay(turnTime); }

    BattleUnitMotion motion;

private:
    void StartAttackMove();
    void StartReturn();
    void StrikeByType();
    void StrikeOne(BattleUnit* victim, bool ranged);
    void EnterHit();
    void EnterDead();
    void FinishMotion(Motion finished);
    void WaitForTarget();
    static BattleUnitShow& Unseen();

    BattleField& field;
    FighterId fighterId = kNoFighter;
    BattleConditions conditions;
    std::unique_ptr<BattleUnitShow> view;
};
