// BattlePassives: the 34 passive skills, through the hooks where they act:
// battle start, the clock (each second), the attacker's hit, taking a hit,
// guarding, heal amounts and death. v is always PassiveEffect::GetValue of
// the passive at the slot's level; chance passives compare v with the hit's
// random draw r. Depends on: BattleUnit, PassiveEffect, BattleRules.
#pragma once

class BattleUnit;

class BattlePassives {
public:
    // Battle start (and a reinforcement's entrance) for one slot.
    static void SetIngameFirstPassiveSkill(BattleUnit& unit, int passive, int level);
    // Each second of a living unit, for one slot.
    static void SetMyTurnPassiveSkill(BattleUnit& unit, int passive, int level);
    // The attacker's passive of one slot, run on the unit hit.
    static void SetDamagePassiveSkill(BattleUnit& hit, int passive, int level, BattleUnit& attacker, int r);
    // The hit unit's own passive of one slot. `damage` of the hit unit is the
    // working value and may be changed (passive 19).
    static void SetDamageUnitPassiveSkill(BattleUnit& hit, BattleUnit* attacker, int passive, int level,
                                          bool isRanged, int r);
    // Heal amount of a passive of `healer`; -1 when the passive does not heal.
    static int SetHealPassiveSkill(const BattleUnit& healer, int passive, int level);
    // A heal's amount: by that passive, or with passive -1 by both slots of
    // the healer (the second slot's when both heal); 0 when none heals.
    static int HealAmount(const BattleUnit& healer, int passive, int level);
    // The clocks of a living unit: regeneration (3 s), group heal (5 s) and
    // the passives of each second.
    static void StepClocks(BattleUnit& unit, float dt);
    // The dying unit's own death hook of one slot (22 and 25 act on its side).
    static void SetDeadRelease(BattleUnit& unit, int passive, int level);
    // What passives 22 and 25 do to one unit of the dead owner's side.
    static void SetDeadUnPassiveSkill(BattleUnit& ally, int passive, float v);
    // Passives 6 and 22 at the start: the ally bonus on one unit of the side.
    static void SetPassiveaddAllPower(BattleUnit& ally, float v);
    // Passive 25 at the start: the turn time of one unit of the side.
    static void SetPassivealiveAllSpeed(BattleUnit& ally, float v);
};
