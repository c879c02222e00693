// PassiveEffect: the effect value of a passive skill at a slot level,
// FirstValue + level x LevelUpAddValue from the passive catalog. The battle's
// passive rules and the unit-info screen both read it here, so the number a
// player is shown is the number that fights.
// Depends on: PassiveSkill (the catalog).
#pragma once

class PassiveEffect {
public:
    // The value in single precision, as the catalog stores it: a fraction
    // (0.1 = 10 %) or a chance in percent, depending on the passive. 0 for a
    // passive the catalog lacks (also -1, the empty slot).
    static float GetValue(int passive, int level);
};
