// UnitPrices: what evolving a unit costs and what selling it pays, written
// down once for the unit info, the town's purchase rules and the questions
// of the confirmation dialog.
// Depends on: nothing.
#pragma once

namespace UnitPrices {

// Cash for evolving a unit of evolution stage 0 or 1; 0 for a final form.
constexpr int EvolutionCash(int stage) {
    return stage == 0 ? 3 : stage == 1 ? 10 : 0;
}

// Gold paid for a sold unit: (level x 100 + 300) times 1, 2 or 3 by stage.
constexpr int SellGold(int stage, int level) {
    return (stage + 1) * (level * 100 + 300);
}

}  // namespace UnitPrices
