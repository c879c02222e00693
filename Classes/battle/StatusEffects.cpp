// StatusEffects: application and clocks of the five conditions.
// Depends on: nothing.
#include "battle/StatusEffects.h"

// Keeps one clock per condition and reports what it did, leaving the consequences to the caller.
// Apply arms a record, and Advance must then be called for that kind with each time step.
float StatusEffects::Period(STATUS_KIND kind) {
    switch (kind) {
        case STATUS_BURN:
            return 1.5f;
        case STATUS_POISON:
            return 2.0f;
        case STATUS_ICE:
            return 6.0f;
        case STATUS_STUN:
            return 3.0f;
        default:
            return 5.0f;  // weakening
    }
}

int StatusEffects::TickCount(STATUS_KIND kind) {
    return kind == STATUS_BURN ? 2 : kind == STATUS_POISON ? 3 : 0;
}

bool StatusEffects::Apply(STATUS_KIND kind, int amount) {
    STATUS_ST& record = records[kind];
    const bool wasNew = !record.active;
    // Applying again also delays the next tick: a poison 1.9 s into its period waits a full 2 s
    // once more.
    record.timer = 0.0f;
    if (kind == STATUS_BURN || kind == STATUS_POISON) {
        record.ticks = TickCount(kind);
        record.amount = amount;
    } else if (kind == STATUS_WEAK) {
        if (wasNew) record.amount = amount;
    }
    record.active = true;
    return wasNew;
}

StatusEffects::Step StatusEffects::Advance(STATUS_KIND kind, float dt) {
    STATUS_ST& record = records[kind];
    if (!record.active) return Step::None;
    record.timer += dt;
    if (record.timer < Period(kind)) return Step::None;
    // Overshoot is dropped, so one call reports at most one tick however large dt is. A burn
    // starts with 2 ticks: the first period leaves 1 and gives Tick, the second leaves 0 and gives
    // LastTick.
    record.timer = 0.0f;
    if (kind == STATUS_BURN || kind == STATUS_POISON) {
        record.ticks -= 1;
        if (record.ticks >= 1) return Step::Tick;
        record.active = false;
        return Step::LastTick;
    }
    record.active = false;
    return Step::End;
}
