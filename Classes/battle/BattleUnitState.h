// BattleUnitState: the values a fighter carries through one battle only: the
// gauge and the touch clocks, its state, what its attack is aimed at, the
// attack modifiers and the passive bonuses. The owned unit never holds them;
// InitUnitStat of the fighter resets them.
// Targets are fighter ids (positions in the battle roster, which never
// changes during a battle), so a target can be asked for but never dangle.
// Depends on: BattleTypes, eng::Vec2.
#pragma once

#include "battle/BattleTypes.h"
#include "engine/core/Types.h"

// A fighter's position in the battle roster; kNoFighter for none.
using FighterId = int;
constexpr FighterId kNoFighter = -1;

struct BattleUnitState {
    // Every value to its start value but unitState, the targets, weakAmount
    // and the fighter's identity and place; the auto-touch clock starts from
    // `autoDelay`, drawn around `turnTime`.
    void ResetBattleValues(float turnTime, float autoDelay);
    // A new auto-touch delay between turnTime - 1 and turnTime + 2.
    void DrawAutoDelay(float turnTime);

    float turnTimer = 0.0f;
    float readyTime = 0.0f;
    UNIT_STATE unitState = UNIT_STATE_CHARGE;  // kept by InitUnitStat
    float stateTimer = 0.0f;
    float autoDelayMin = 0.0f;
    float autoDelayMax = 0.0f;
    float autoDelay = 0.0f;
    float autoTimer = 0.0f;
    bool waitingTarget = false;
    float retryTimer = 0.0f;
    float shownGauge = -1.0f;  // the gauge (turnTimer / turnTime) the view last showed

    // The fighters the current attack is aimed at, kept by InitUnitStat.
    FighterId target = kNoFighter;
    FighterId splashLeft = kNoFighter;
    FighterId splashRight = kNoFighter;
    FighterId lastAttacker = kNoFighter;
    int incomingCount = 0;
    bool isEngaged = false;

    // The attack's modifiers and the working damage of a hit.
    bool isGuarding = false;
    bool isJustAttack = false;
    float justMultiplier = 2.0f;
    bool isMightyAttack = false;
    float mightyMultiplier = 1.5f;
    float critMultiplier = 2.0f;
    float extraDelTurn = 0.0f;
    int damage = 0;
    int weakAmount = 0;  // kept by InitUnitStat

    float allyPowerBonus = 0.0f;
    bool hasRegen = false;
    float regenTimer = 0.0f;
    bool hasGroupHeal = false;
    float groupHealTimer = 0.0f;
    float lowHpDamageAdd = 0.0f;
    float passiveTimer = 0.0f;
    // The replaced bonuses, each with the whole attack points it has put on
    // (so taking it off is exact).
    float lowHpBonus = 0.0f;
    int lowHpApplied = 0;
    float lastStandBonus = 0.0f;
    int lastStandApplied = 0;
    float deadCountBonus = 0.0f;
    int deadCountApplied = 0;
    float aliveCountBonus = 0.0f;
    int aliveCountApplied = 0;

    int ingameUnitIndex = 0;  // up to 999 the player's side, from 1000 the enemy's
    bool isMy = false;
    eng::Vec2 homePos;
    eng::Vec2 fieldPos;          // where the fighter stands now; its nodes follow
    bool strikePending = false;  // a shot found no projectile: strike on the next frame
};
