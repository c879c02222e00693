// BattleConditions: a fighter's five conditions as its rules use them:
// applying each with its sound and effect, a weakening's attack, the end of
// a condition with its release, and the clocks of the timed ones. The
// records and their clocks are StatusEffects; the fighter deals the ticks.
// Depends on: StatusEffects, BattleUnitShow, BattleRules.
#pragma once

#include "battle/BattleUnitShow.h"
#include "battle/StatusEffects.h"

class BattleConditions {
public:
    void SetBurn(int tickDamage, BattleUnitShow& view);
    void SetPoison(int tickDamage, BattleUnitShow& view);
    void SetIce(BattleUnitShow& view);
    void SetStun(BattleUnitShow& view);
    // A new weakening takes `amount` off `attack` and remembers it in
    // `weakAmount`; a running one only restarts its clock.
    void SetWeaken(int amount, int& attack, int& weakAmount, BattleUnitShow& view);
    // Ends a burn or an ice at once (passives 4 and 5), with its release burst.
    void Release(STATUS_KIND kind, BattleUnitShow& view);
    // Burn's or poison's last tick was dealt: its effect goes (burn bursts).
    void TicksEnded(STATUS_KIND kind, BattleUnitShow& view);
    // Advances ice, stun and weakening; an ended weakening gives its attack back.
    void StepTimed(float dt, int& attack, BattleUnitShow& view);

    StatusEffects status;
};
