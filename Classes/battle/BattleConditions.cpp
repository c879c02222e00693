// BattleConditions: what applying, releasing and ending each condition shows
// and changes. Depends on: StatusEffects, BattleUnitShow, BattleRules.
#include "battle/BattleConditions.h"

#include "battle/BattleRules.h"

// Applies and ends a fighter's conditions in status and mirrors each change as sounds and effects
// on the view. The result of status.Apply decides whether burn, poison, ice and stun show their
// effect, while their sound plays on every call. Ice, stun and weakening run out in StepTimed;
// burn and poison end through TicksEnded, and Release cuts a burn or an ice short. Weakening alone
// also changes the fighter's attack, which StepTimed gives back.
void BattleConditions::SetBurn(int tickDamage, BattleUnitShow& view) {
    view.Play(SOUND_FIRE);
    if (status.Apply(STATUS_BURN, tickDamage)) view.ShowEffect(EFFECT_FIRED, EF_DRAW_FRONT);
}

void BattleConditions::SetPoison(int tickDamage, BattleUnitShow& view) {
    view.Play(SOUND_DEBUFF);
    if (status.Apply(STATUS_POISON, tickDamage)) view.ShowEffect(EFFECT_POISONED, EF_DRAW_FRONT);
}

void BattleConditions::SetIce(BattleUnitShow& view) {
    view.Play(SOUND_ICE);
    if (status.Apply(STATUS_ICE, 0)) view.ShowEffect(EFFECT_ICED, EF_DRAW_FRONT);
}

void BattleConditions::SetStun(BattleUnitShow& view) {
    view.Play(SOUND_DEBUFF);
    if (status.Apply(STATUS_STUN, 0)) view.ShowEffect(EFFECT_STUNED, EF_DRAW_FRONT);
}

void BattleConditions::SetWeaken(int amount, int& attack, int& weakAmount, BattleUnitShow& view) {
    // The attack is lowered once per weakening because its end gives back one amount. With attack
    // 100, a weakening of 20 leaves 80; another of 30 while it runs still leaves 80, and the end
    // restores 100.
    if (status.Has(STATUS_WEAK)) {
        status.Apply(STATUS_WEAK, amount);  // restarts the clock, keeps the first amount
        return;
    }
    view.Play(SOUND_DEBUFF);
    status.Apply(STATUS_WEAK, amount);
    weakAmount = amount;
    // Subtracting in double keeps the int arithmetic from overflowing before ToInt.
    attack = BattleRules::ToInt(static_cast<double>(attack) - amount);
    view.ShowEffect(EFFECT_BLIND, EF_DRAW_FRONT);
}

void BattleConditions::Release(STATUS_KIND kind, BattleUnitShow& view) {
    view.Play(SOUND_IMMUNE);
    status.Clear(kind);
    // Every kind other than burn takes the ice effects, so callers must pass only burn or ice.
    const bool burn = kind == STATUS_BURN;
    view.HideEffect(burn ? EFFECT_FIRED : EFFECT_ICED);
    view.ShowEffect(burn ? EFFECT_FIRED_RELEASE : EFFECT_ICED_RELEASE, EF_DRAW_FRONT);
}

void BattleConditions::TicksEnded(STATUS_KIND kind, BattleUnitShow& view) {
    // Every kind other than burn is handled as poison, which goes without a release burst.
    if (kind != STATUS_BURN) {
        view.HideEffect(EFFECT_POISONED);
        return;
    }
    view.HideEffect(EFFECT_FIRED);
    view.ShowEffect(EFFECT_FIRED_RELEASE, EF_DRAW_FRONT);
}

void BattleConditions::StepTimed(float dt, int& attack, BattleUnitShow& view) {
    if (status.Advance(STATUS_ICE, dt) == StatusEffects::Step::End) {
        view.HideEffect(EFFECT_ICED);
        view.ShowEffect(EFFECT_ICED_RELEASE, EF_DRAW_FRONT);
    }
    if (status.Advance(STATUS_STUN, dt) == StatusEffects::Step::End) view.HideEffect(EFFECT_STUNED);
    // Read before Advance, so the amount given back does not depend on what an ended record still
    // holds.
    const int weakAmount = status.Amount(STATUS_WEAK);
    if (status.Advance(STATUS_WEAK, dt) == StatusEffects::Step::End) {
        attack = BattleRules::ToInt(static_cast<double>(attack) + weakAmount);
        view.HideEffect(EFFECT_BLIND);
    }
}
