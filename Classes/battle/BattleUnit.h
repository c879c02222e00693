// BattleUnit: one fighter on the battle field, a UnitClass built for this
// battle (never the owned unit itself). It runs the turn cycle (gauge, ready,
// touch, attack by type, way home, knock-back, death), takes damage and heals,
// carries its five conditions as a fixed array of records and its passive
// bonuses. Movements (the walk or jump to a target, the knock-back, the
// entrance of a reinforcement) are data stepped by the battle frame, so a
// battle is the same for the same seed and touches; the nodes only show it.
// Depends on: UnitClass, BattleRules, StatusEffects, BattlePassives, UnitMgr
// (targets, side queries, deaths), BulletMgr, InGameEffectMgr, InGameNumberMgr,
// SingletonClass and PlayerData (counters, first-battle checks).
#pragma once

#include <array>
#include <string>

#include "battle/BattleTypes.h"
#include "battle/GameTutorialPopUp.h"
#include "battle/StatusEffects.h"
#include "units/UnitClass.h"

namespace eng {
class Node;
class Sprite;
class LoadingBar;
}
struct InGameEffect;

class BattleUnit : public UnitClass {
public:
    // Motion of the touch button, stepped every frame in every state.
    enum class Motion {
        None,
        MoveToTarget,  // melee: 0.2 s to the striking place, then the strike
        JumpToTarget,  // jump: 0.5 s, height 200, then the strike
        JumpHome,      // melee and jump way home: 0.5 s, height 200, then finish
        KnockBack,     // 0.3 s out, 0.3 s back (elastic), then charge
        Enter,         // reinforcement: 1 s wait, 1 s back-out move home, then charge
    };

    static constexpr float kStrikeTime = 0.5f;   // in UNIT_STATE_ATTACK before the way home
    static constexpr float kRetryTime = 0.1f;    // a touch waiting for a target retries
    static constexpr float kKnockDistance = 50.0f;
    static constexpr float kHpFrameDrop = 60.0f;

    // The thirteen-argument unit constructor (see UnitClass).
    BattleUnit(int unitKind, int level, int passive1, int passive2, int passive1Level, int passive2Level);
    ~BattleUnit() override;

    // ---- placement ---------------------------------------------------------
    // Places the unit at `position` (its home place), with nodes on `layer`
    // when there is one, and resets its battle values.
    void SetIngameUnitSprite(eng::Node* layer, eng::Vec2 position, eng::Node* scene, bool isMy);
    // Turns a fallen unit into a total-war reinforcement entering from the side.
    void SetChangeUnit(int kind, int level, int passive1, int passive2, int passive1Level, int passive2Level);
    void ChangeAlive();

    // ---- frame -------------------------------------------------------------
    // Battle update: turn cycle, conditions, passive clock (nothing when dead).
    void Update(float dt);
    void TurnUpdate(float dt);
    void DebuffUpdate(float dt);
    void BuffUpdate(float dt);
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
    void SetBurn(int tickDamage);
    void SetPoison(int tickDamage);
    void SetIce();
    void SetStun();
    void SetWeaken(int amount);
    bool IsIced() const { return status.Has(STATUS_ICE); }
    bool IsStunned() const { return status.Has(STATUS_STUN); }
    bool IsBurning() const { return status.Has(STATUS_BURN); }
    bool IsPoisoned() const { return status.Has(STATUS_POISON); }
    bool IsWeakened() const { return status.Has(STATUS_WEAK); }
    bool IsDead() const { return unitState == UNIT_STATE_DEAD; }
    // Charging or ready: may be targeted or splashed.
    bool IsTargetable() const { return unitState == UNIT_STATE_CHARGE || unitState == UNIT_STATE_READY; }
    const StatusEffects& GetStatus() const { return status; }
    StatusEffects& GetStatus() { return status; }

    // Shows an effect at the unit (front or back), owned by it.
    InGameEffect* ShowEffect(EFFECT_TYPE type, EF_DRAW_TYPE drawType, bool owned = true) const;
    void RefreshHpBar() const;
    void DeriveAutoDelay();

    // Where the touch button stands now (the model's position; the node follows).
    eng::Vec2 fieldPos;
    Motion motion = Motion::None;
    int motionPhase = 0;
    float motionTime = 0.0f;
    eng::Vec2 motionFrom;
    eng::Vec2 motionTo;
    bool strikePending = false;  // a shot found no projectile: strike on the next frame
    unsigned readyEffectSerial = 0;

    // Whole attack points each replaced bonus has put on (so taking it off is exact).
    int lowHpApplied = 0;
    int aliveCountApplied = 0;
    int lastStandApplied = 0;
    int deadCountApplied = 0;

private:
    void StartAttackMove();
    void StartReturn();
    void StrikeByType();
    void StrikeOne(BattleUnit* victim, bool ranged);
    void EnterHit();
    void EnterDead();
    void FinishMotion();
    // The view (BattleUnitView.cpp): the nodes on the layer, the pictures of
    // the kind, and keeping them in step with the state.
    void BuildNodes(eng::Node& layer);
    void ShowNewKind();
    void ShowBody(const std::string& picture);
    void SyncNodes();
    void MakeBodyPictures();
    int AttackType() const;
    void ResetBattleExtras();
    void HideReadyEffect();
    void OpenFirstUseTip(int count, GAMETUTORIAL_TYPE tip) const;
    void ReleaseTargets();

    StatusEffects status;
    std::array<std::string, 4> bodyPictures;  // "_1.png".."_4.png", built at placement
    std::string attackSound;                  // the family's sounds, built at placement
    std::string hurtSound;
    eng::Sprite* body = nullptr;
    eng::LoadingBar* hpBarNode = nullptr;
    eng::LoadingBar* turnBarNode = nullptr;
    eng::Sprite* hpFrameNode = nullptr;
};
