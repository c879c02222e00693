// MadeUpCatalogs: unit and passive catalogs built in code for the battle
// tests and benchmarks, so a case sets the one value it is about. Every one of
// the 99 kinds is alike but for its attack type (kind % 4) and projectile
// (kind % bulletKinds); the passives hold what the case fills in.
// Depends on: UnitDef, PassiveSkill.
#pragma once

#include "data/PassiveSkill.h"
#include "data/UnitDef.h"

namespace qh::test {

struct KindShape {
    float turnTime;   // MaxTurnTime, s
    int maxHp;        // MaxHp
    int attack;       // DefaultAttack
    float gaugePush;  // DefaultDelTurn, s
    int bulletKinds;  // BulletType = kind % bulletKinds
    float critical;   // Critical, %
};

inline void AddKindsAlike(const KindShape& shape) {
    for (int kind = 0; kind < UnitDef::kKindCount; ++kind) {
        UNIT_ST unit;
        unit.MaxTurnTime = shape.turnTime;
        unit.AttackType = kind % 4;
        unit.MaxHp = shape.maxHp;
        unit.DefaultAttack = shape.attack;
        unit.DefaultDelTurn = shape.gaugePush;
        unit.BulletType = kind % shape.bulletKinds;
        unit.Critical = shape.critical;
        UnitDef::getInstance().AddDefaultUnit(kind + 1, unit);
    }
}

// Every passive number, each filled by fill(n, skill) from the defaults.
template <class Fill>
void AddPassives(Fill fill) {
    for (int n = 0; n < PassiveSkill::kPassiveCount; ++n) {
        PASSIVESKILL_ST skill;
        fill(n, skill);
        PassiveSkill::getInstance().AddDefaultPassiveSkill(n, skill);
    }
}

}  // namespace qh::test
