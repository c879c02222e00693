// ShopPrices: what the town's purchases cost and what a sold unit pays,
// written down once for the purchase rules, the shop badge and the
// questions of the confirmation dialog.
// Depends on: nothing.
#pragma once

namespace ShopPrices {

// Summon types as the confirmation dialog numbers them: 1 normal, 2 rare,
// 3 premium, 4 location for cash, 5 location for gold.
struct SUMMON_PRICE_ST {
    int amount = 0;     // 0: not a summon type
    bool isCash = false;
};

constexpr SUMMON_PRICE_ST SummonPrice(int summonType) {
    switch (summonType) {
        case 1: return {1000, false};
        case 2: return {5000, false};
        case 3: return {30000, false};
        case 4: return {3, true};
        case 5: return {3000, false};
        default: return {};
    }
}

// The two location summons count toward the main line's stage 4.
constexpr bool IsLocationSummon(int summonType) {
    return summonType == 4 || summonType == 5;
}

// The nest offers the shop badge counts, cheapest gold offer first.
inline constexpr int kGoldOffers[4] = {1000, 3000, 5000, 30000};
inline constexpr int kCashOffer = 3;

// Cash for evolving a unit of evolution stage 0 or 1; 0 for a final form.
constexpr int EvolutionCashPrice(int stage) {
    return stage == 0 ? 3 : stage == 1 ? 10 : 0;
}

// Gold paid for a sold unit: (level x 100 + 300) times 1, 2 or 3 by stage.
constexpr int SellPrice(int stage, int level) {
    return (stage + 1) * (level * 100 + 300);
}

}  // namespace ShopPrices
