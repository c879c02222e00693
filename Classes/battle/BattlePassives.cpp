// BattlePassives: what each of the 34 passives does at each hook.
// Depends on: BattleUnit (and through it the battle it fights in and its
// view), PassiveEffect, BattleRules.
#include "battle/BattlePassives.h"

#include "battle/BattleRules.h"
#include "battle/BattleUnit.h"
#include "units/PassiveEffect.h"

namespace {

// Turns a passive's number and level into changes on fighters, with one switch per hook and
// PassiveEffect::GetValue supplying the strength v. Effects on a single fighter are written
// straight into its fields, while those for a whole side go through unit.Field(), and the per-ally
// functions at the end make the change on one fighter. Start passives may only set a flag, such as
// hasRegen, which StepClocks later acts on. A passive with no case in a hook does nothing there.
constexpr float kRegenPeriod = 3.0f;
constexpr float kGroupHealPeriod = 5.0f;
constexpr float kPassivePeriod = 1.0f;

int Trunc(float value) {
    return BattleRules::ToInt(value);
}
// attack or hp plus a change, sticking at the ends of int range.
int Plus(int value, int change) {
    // The sum is made in double, which holds any sum of two ints exactly, so it cannot overflow
    // before ToInt.
    return BattleRules::ToInt(static_cast<double>(value) + change);
}

void PlayBuff(const BattleUnit& unit) {
    unit.View().Play(SOUND_BUFF);
}

// Re-shows a looping start effect of the unit: an earlier one is hidden first.
void ReShow(BattleUnit& unit, EFFECT_TYPE type, EF_DRAW_TYPE drawType) {
    unit.View().HideEffect(type);
    unit.View().ShowEffect(type, drawType);
}

float HpPercent(const BattleUnit& unit) {
    // A maximum of zero or less gives 0 percent, which avoids the division and counts as low hp
    // for passives 16 and 17.
    return unit.battleMaxHp > 0 ? static_cast<float>(unit.hp) / static_cast<float>(unit.battleMaxHp) * 100.0f
                                : 0.0f;
}

}  // namespace

// Most cases change the current value by a share of itself, so running a slot twice compounds:
// attack 200 with v 0.25 becomes 250, and a second run would start from 250.
void BattlePassives::SetIngameFirstPassiveSkill(BattleUnit& unit, int passive, int level) {
    const float v = PassiveEffect::GetValue(passive, level);
    BattleField& units = unit.Field();
    switch (passive) {
        case 0:
            unit.turnTime += static_cast<float>(Trunc(unit.turnTime * v));
            ReShow(unit, EFFECT_UPSPD, EF_DRAW_FRONT);
            break;
        case 1:
            unit.attack = Plus(unit.attack, Trunc(static_cast<float>(unit.attack) * v));
            ReShow(unit, EFFECT_UPATK, EF_DRAW_FRONT);
            break;
        case 2:
            unit.hp = Plus(unit.hp, Trunc(static_cast<float>(unit.hp) * v));
            break;
        case 3:
            unit.critical = Plus(unit.critical, Trunc(static_cast<float>(unit.critical) * v));
            break;
        case 6:
        case 22:
            // The bonus concerns the whole side, so the battle is asked to spread it;
            // SetPassiveaddAllPower holds the change for one ally.
            units.SetAllyAllPower(&unit, passive);
            break;
        case 7:
            // Only switches on the group heal clock in StepClocks; nothing is healed at the start.
            unit.hasGroupHeal = true;
            break;
        case 15:
            unit.hasRegen = true;
            break;
        case 18:
            unit.View().ShowEffect(EFFECT_COUNTER, EF_DRAW_BACK);
            break;
        case 19:
            unit.View().ShowEffect(EFFECT_UPDEF_RANGE, EF_DRAW_FRONT);
            break;
        case 25:
            units.SetAliveAllyAllSpeed(&unit, passive);
            break;
        case 27:
            // v is a share of the present multiplier, not an amount added to it: 2.0 with v 0.25
            // becomes 2.5.
            unit.critMultiplier += unit.critMultiplier * v;
            break;
        case 28:
            // Uses delTurn as it stands now, so a passive 31 that ran earlier on this unit also
            // enlarges this extra.
            unit.extraDelTurn += unit.delTurn * v;
            break;
        case 29:
            unit.mightyMultiplier += unit.mightyMultiplier * v;
            break;
        case 31:
            unit.delTurn += unit.delTurn * v;
            break;
        case 33:
            unit.justMultiplier += unit.justMultiplier * v;
            break;
        default:
            break;
    }
}

void BattlePassives::SetMyTurnPassiveSkill(BattleUnit& unit, int passive, int level) {
    const float v = PassiveEffect::GetValue(passive, level);
    // Bonuses are shares of battleBaseAttack, not of the current attack, so a bonus reckoned again
    // each second does not feed on its own earlier result.
    const float base = static_cast<float>(unit.battleBaseAttack);
    BattleField& units = unit.Field();
    switch (passive) {
        case 16:
            // At 25 of 100 hp the new bonus is base * v. From 30 percent up the bonus is replaced
            // by 0, and only if one is stored, so a unit that was never low is left alone.
            if (HpPercent(unit) < 30.0f) {
                unit.attack =
                    BattleRules::ReplaceBonus(unit.attack, unit.lowHpBonus, unit.lowHpApplied, base * v);
            } else if (unit.lowHpBonus != 0.0f) {
                unit.attack =
                    BattleRules::ReplaceBonus(unit.attack, unit.lowHpBonus, unit.lowHpApplied, 0.0f);
            }
            break;
        case 17:
            // Kept apart from attack, so no old bonus has to be taken out: the value is simply set
            // again each second, to 0 once hp is back at 30 percent.
            unit.lowHpDamageAdd = HpPercent(unit) < 30.0f ? base * v : 0.0f;
            break;
        case 20:
            unit.attack =
                BattleRules::ReplaceBonus(unit.attack, unit.aliveCountBonus, unit.aliveCountApplied,
                                          base * v * static_cast<float>(units.GetAliveUnitCount(unit)));
            break;
        case 23:
            if (units.GetIsOnlyMyAvlie(unit))
                unit.attack = BattleRules::ReplaceBonus(unit.attack, unit.lastStandBonus,
                                                        unit.lastStandApplied, base * v);
            break;
        case 24:
            unit.attack =
                BattleRules::ReplaceBonus(unit.attack, unit.deadCountBonus, unit.deadCountApplied,
                                          base * v * static_cast<float>(units.GetDeadUnitCount(unit)));
            break;
        default:
            break;
    }
}

void BattlePassives::SetDamagePassiveSkill(BattleUnit& hit, int passive, int level, BattleUnit& attacker,
                                           int r) {
    const float v = PassiveEffect::GetValue(passive, level);
    switch (passive) {
        case 8:
            // Here v is the strength of the tick, so the chance is a fixed limit on r. With attack
            // 200 and v 0.25, a draw of 19 poisons for 50 and a draw of 20 does nothing. Passive
            // 10 works alike with 29.
            if (r <= 19) hit.SetPoison(Trunc(static_cast<float>(attacker.attack) * v));
            break;
        case 9:
            if (BattleRules::ChanceHits(v, r)) hit.SetStun();
            break;
        case 10:
            if (r <= 29) hit.SetBurn(Trunc(static_cast<float>(attacker.attack) * v));
            break;
        case 11:
            if (BattleRules::ChanceHits(v, r)) hit.SetIce();
            break;
        case 12:
            // The amount is a share of the victim's own base attack, not of the attacker's, and
            // its current bonuses do not enlarge it.
            if (r <= 29) hit.SetWeaken(Trunc(static_cast<float>(hit.battleBaseAttack) * v));
            break;
        case 13:
            attacker.SetHeal(&attacker, 13, level);
            break;
        case 21: {
            PlayBuff(hit);
            float growth = static_cast<float>(attacker.attack) * v;
            // A hit adds at least 1, so weak units grow too: attack 4 with v 0.125 gives 0.5,
            // which is raised to 1.
            if (growth < 1.0f) growth = 1.0f;
            attacker.attack = Trunc(static_cast<float>(attacker.attack) + growth);
            // The base grows by the same amount, so the bonuses in SetMyTurnPassiveSkill are
            // reckoned from the grown attack as well.
            attacker.battleBaseAttack = Trunc(static_cast<float>(attacker.battleBaseAttack) + growth);
            break;
        }
        case 26:
            if (BattleRules::ChanceHits(v, r)) {
                PlayBuff(hit);
                attacker.SetOneMoreAction();
                hit.View().ShowEffect(EFFECT_TIME_FAST, EF_DRAW_FRONT);
            }
            break;
        case 30:
            PlayBuff(hit);
            attacker.SetAddTurnTime(v);
            hit.View().ShowEffect(EFFECT_TIME_FAST, EF_DRAW_FRONT);
            break;
        case 32:
            if (BattleRules::ChanceHits(v, r)) {
                PlayBuff(hit);
                hit.turnTimer = 0.0f;
                hit.View().ShowEffect(EFFECT_TIME_SLOW, EF_DRAW_FRONT);
            }
            break;
        default:
            break;
    }
}

void BattlePassives::SetDamageUnitPassiveSkill(BattleUnit& hit, BattleUnit* attacker, int passive, int level,
                                               bool isRanged, int r) {
    const float v = PassiveEffect::GetValue(passive, level);
    switch (passive) {
        case 4:
            if (hit.IsBurning() && BattleRules::ChanceHits(v, r)) hit.ReleaseCondition(STATUS_BURN);
            break;
        case 5:
            if (hit.IsIced() && BattleRules::ChanceHits(v, r)) hit.ReleaseCondition(STATUS_ICE);
            break;
        case 18:
            if (!isRanged && attacker) {
                PlayBuff(hit);
                // Strikes back with a share of the damage taken: 80 with v 0.25 returns 20. No
                // attacker is passed on, and the check above needs one, so two fighters with this
                // passive cannot counter each other without end.
                attacker->SetDamage(Trunc(static_cast<float>(hit.damage) * v), nullptr, false, false);
            }
            break;
        case 19:
            if (isRanged) {
                PlayBuff(hit);
                // Rewrites the working damage, so a negative v softens the hit: 80 with v -0.25
                // becomes 60.
                hit.damage = Trunc(static_cast<float>(hit.damage) + static_cast<float>(hit.damage) * v);
            }
            break;
        default:
            break;
    }
}

int BattlePassives::SetHealPassiveSkill(const BattleUnit& healer, int passive, int level) {
    const float v = PassiveEffect::GetValue(passive, level);
    switch (passive) {
        case 7:
        case 14:
        case 15:
            return Trunc(static_cast<float>(healer.battleMaxHp) * v);
        case 13:
            return Trunc(static_cast<float>(healer.attack) * v);
        default:
            // -1 keeps "does not heal" apart from a heal that comes to 0; HealAmount tests for it
            // with >= 0.
            return -1;
    }
}

int BattlePassives::HealAmount(const BattleUnit& healer, int passive, int level) {
    int amount = 0;
    if (passive == -1) {
        const int first = SetHealPassiveSkill(healer, healer.passive1, healer.passive1Level);
        // The two slots are not added up. If slot 1 gives 30 and slot 2 gives 12, the result is
        // 12; the 30 stands only when slot 2 does not heal.
        if (first >= 0) amount = first;
        passive = healer.passive2;
        level = healer.passive2Level;
    }
    const int second = SetHealPassiveSkill(healer, passive, level);
    return second >= 0 ? second : amount;
}

void BattlePassives::StepClocks(BattleUnit& unit, float dt) {
    if (unit.hasRegen) {
        unit.regenTimer += dt;
        if (unit.regenTimer >= kRegenPeriod) {
            // The clock restarts from 0 and drops any overshoot, so one call heals at most once
            // however large dt is. The two clocks below behave the same way.
            unit.regenTimer = 0.0f;
            // Passive -1 stands for both slots, so the level passed with it has no meaning.
            unit.SetHeal(&unit, -1, 0);
        }
    }
    if (unit.hasGroupHeal) {
        unit.groupHealTimer += dt;
        if (unit.groupHealTimer >= kGroupHealPeriod) {
            unit.groupHealTimer = 0.0f;
            unit.Field().SetAllyAllHeal(&unit);
        }
    }
    // Runs without a flag, since passives tied to hp or to the number of living and fallen units
    // must be looked at again as the battle changes.
    unit.passiveTimer += dt;
    if (unit.passiveTimer >= kPassivePeriod) {
        unit.passiveTimer = 0.0f;
        SetMyTurnPassiveSkill(unit, unit.passive1, unit.passive1Level);
        SetMyTurnPassiveSkill(unit, unit.passive2, unit.passive2Level);
    }
}

void BattlePassives::SetDeadRelease(BattleUnit& unit, int passive, int level) {
    // Only these two passives have a death step. The battle gets the call because the change falls
    // on the owner's side, not on the dead unit.
    if (passive == 22 || passive == 25) unit.Field().SetDeadUnPassiveSkill(&unit, passive, level);
}

void BattlePassives::SetDeadUnPassiveSkill(BattleUnit& ally, int passive, float v) {
    if (passive == 22) {
        // The share is taken from the ally's attack at this moment, not from allyPowerBonus: 200
        // with v 0.25 becomes 150.
        ally.attack = Trunc(static_cast<float>(ally.attack) - static_cast<float>(ally.attack) * v);
    } else if (passive == 25) {
        ally.turnTime -= static_cast<float>(Trunc(ally.turnTime * v));
        ally.DeriveAutoDelay();
    }
}

void BattlePassives::SetPassiveaddAllPower(BattleUnit& ally, float v) {
    // The bonus is made whole before it is stored, so the field and the amount added agree: attack
    // 200 with v 0.25 stores 50 and becomes 250.
    ally.allyPowerBonus = static_cast<float>(Trunc(static_cast<float>(ally.attack) * v));
    ally.attack = Plus(ally.attack, Trunc(ally.allyPowerBonus));
    ReShow(ally, EFFECT_UPATK, EF_DRAW_FRONT);
}

void BattlePassives::SetPassivealiveAllSpeed(BattleUnit& ally, float v) {
    // Only the change is made whole, so a fraction already in turnTime survives: 10.5 with a
    // change of 2 gives 12.5.
    ally.turnTime += static_cast<float>(Trunc(ally.turnTime * v));
    ReShow(ally, EFFECT_UPSPD, EF_DRAW_FRONT);
}
