// PopUpOwner: what the shared confirmation dialog asks of the scene it is
// attached to when the player confirms. The town and the world map derive
// from it and override what they offer; the rest does nothing.
// Depends on: nothing.
#pragma once

class PopUpOwner {
public:
    virtual ~PopUpOwner() = default;
    // Sells the unit shown in the unit-info dialog (town).
    virtual void SellUnit() {}
    // Buys a summon: 1 normal, 2 rare, 3 premium, 4 location for cash, 5 location for gold.
    virtual void SetBuySummon(int /*summonType*/) {}
    // Buys an evolution: 6 first, 7 second (town).
    virtual void SetBuyRevoltion(int /*popUpType*/) {}
};
