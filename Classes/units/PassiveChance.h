// PassiveChance: which passives hold a chance. Their effect value is already
// a percentage, compared in battle with a random integer in 0..100; every
// other passive's value is a fraction (0.1 = 10 %). Screens that print a
// passive's value ask here, so a 30 % chance never reads as 3000 %.
// Depends on: nothing.
#pragma once

#include <array>

namespace PassiveChance {

// Fireproof, Thaw, Stun Strike, Frost Strike, Double Action, Time Break.
inline constexpr std::array<int, 6> kChancePassives = {4, 5, 9, 11, 26, 32};

constexpr bool IsChance(int passive) {
    for (int chance : kChancePassives) {
        if (chance == passive) return true;
    }
    return false;
}

// The value as a percentage a player reads: chances as they are, fractions x 100.
constexpr float AsPercent(int passive, float value) {
    return IsChance(passive) ? value : value * 100.0f;
}

}  // namespace PassiveChance
