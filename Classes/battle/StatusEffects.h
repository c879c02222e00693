// StatusEffects: the five lasting conditions of one battle unit (burn,
// poison, ice, stun, weakening) as a fixed array of records, with their
// application and re-application rules and their clocks. The unit acts on
// what a step reports (a tick to deal, a condition that ended); nothing here
// touches hit points, effects or sounds. Depends on: nothing.
#pragma once

#include <array>

enum STATUS_KIND { STATUS_BURN = 0, STATUS_POISON, STATUS_ICE, STATUS_STUN, STATUS_WEAK, STATUS_COUNT };

// One condition. Burn and poison count ticks; the others run on a timer.
struct STATUS_ST {
    bool active = false;
    int ticks = 0;   // burn and poison: ticks left
    int amount = 0;  // tick damage, or the attack a weakening took away
    float timer = 0.0f;
};

class StatusEffects {
public:
    // Seconds between ticks (burn, poison) or until the end (ice, stun, weakening).
    static float Period(STATUS_KIND kind);
    // Ticks a fresh burn or poison deals.
    static int TickCount(STATUS_KIND kind);

    enum class Step {
        None,
        Tick,      // deal amount; more ticks follow
        LastTick,  // deal amount; the condition has ended
        End,       // a timed condition has ended
    };

    bool Has(STATUS_KIND kind) const { return records[kind].active; }
    // Any condition at all (a clock without one has nothing to advance).
    bool Any() const {
        for (const STATUS_ST& record : records) {
            if (record.active) return true;
        }
        return false;
    }
    int Amount(STATUS_KIND kind) const { return records[kind].amount; }
    const STATUS_ST& Record(STATUS_KIND kind) const { return records[kind]; }

    // Applies a condition; true when the unit did not have it. Burn and
    // poison take the new tick damage and start their ticks again; ice and
    // stun restart their timer; a running weakening restarts its timer but
    // keeps the amount taken at its start.
    bool Apply(STATUS_KIND kind, int amount);
    // Advances one condition's clock by dt.
    Step Advance(STATUS_KIND kind, float dt);
    // Ends a condition at once (passives 4 and 5).
    void Clear(STATUS_KIND kind) { records[kind] = STATUS_ST{}; }
    void ClearAll() { records.fill(STATUS_ST{}); }

private:
    std::array<STATUS_ST, STATUS_COUNT> records{};
};
