// BattleUnitMotion: a fighter's move across the field (to its target and
// back, the knock-back, the entrance of a replacement) as data stepped by the
// battle frame, so a battle is the same for the same seed and touches. The
// fighter starts a move and acts on what a step reports.
// Depends on: BattleRules (the jump's arc), the engine's easings.
#pragma once

#include "engine/core/Types.h"

class BattleUnitMotion {
public:
    enum class Kind {
        None,
        MoveToTarget,  // melee: 0.2 s to the striking place, then the strike
        JumpToTarget,  // jump: 0.5 s, height 200, then the strike
        JumpHome,      // melee and jump way home: 0.5 s, height 200, then finish
        KnockBack,     // 0.3 s out, 0.3 s back (elastic), then charge
        Enter,         // reinforcement: 1 s wait, 1 s back-out move home, then charge
    };
    // What a step brought: nothing, the end of a replacement's wait (it
    // shows itself), or the end of the move (`finished` says which).
    enum class Event { None, Shown, Arrived };
    struct Result {
        Event event = Event::None;
        Kind finished = Kind::None;
    };

    void Start(Kind newKind, eng::Vec2 from, eng::Vec2 to);
    void Stop() { Start(Kind::None, from, to); }
    bool IsMoving() const { return kind != Kind::None; }
    // Advances by dt and puts the fighter's place in `position`; a knock-back
    // comes back to `home`.
    Result Step(float dt, eng::Vec2& position, eng::Vec2 home);

    Kind kind = Kind::None;
    int phase = 0;
    float time = 0.0f;
    eng::Vec2 from;
    eng::Vec2 to;
};
