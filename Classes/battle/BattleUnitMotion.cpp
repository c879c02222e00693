// BattleUnitMotion: the durations, paths and easings of a fighter's moves.
// Depends on: BattleRules, the engine's easings.
#include "battle/BattleUnitMotion.h"

#include <algorithm>

#include "battle/BattleRules.h"
#include "engine/core/ActionEase.h"

namespace {

// Moves one fighter along a timed path, one Step per frame. Start sets the kind and both ends and
// restarts the clock; Step adds dt, works out the place from the total time, and on arrival
// reports the finished kind and goes idle. Knock-back and entrance run in two phases that share
// the one clock.
constexpr float kMoveTime = 0.2f;
constexpr float kJumpTime = 0.5f;
constexpr float kJumpHeight = 200.0f;
constexpr float kKnockTime = 0.3f;
constexpr float kEnterWait = 1.0f;
constexpr float kEnterMove = 1.0f;
constexpr float kDoneTolerance = 1e-6f;

eng::Vec2 Lerp(eng::Vec2 a, eng::Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

}  // namespace

void BattleUnitMotion::Start(Kind newKind, eng::Vec2 newFrom, eng::Vec2 newTo) {
    kind = newKind;
    phase = 0;
    time = 0.0f;
    from = newFrom;
    to = newTo;
}

BattleUnitMotion::Result BattleUnitMotion::Step(float dt, eng::Vec2& position, eng::Vec2 home) {
    Result result;
    if (kind == Kind::None) return result;
    time += dt;
    // Capped at 1, so a long frame lands on the end instead of going past it.
    const auto progress = [this](float duration) { return std::min(1.0f, time / duration); };
    // The tolerance lets a sum of float steps that ends a hair under the duration, such as twelve
    // steps of 1/60 against 0.2, still count as done.
    const auto done = [this](float duration) { return time >= duration - kDoneTolerance; };
    bool arrived = false;
    switch (kind) {
        case Kind::MoveToTarget:
            position = Lerp(from, to, progress(kMoveTime));
            arrived = done(kMoveTime);
            break;
        case Kind::JumpToTarget:
        case Kind::JumpHome:
            position = BattleRules::JumpPosition(from, to, kJumpHeight, progress(kJumpTime));
            arrived = done(kJumpTime);
            break;
        case Kind::KnockBack:
            position = Lerp(from, to, eng::easing::elasticOut(progress(kKnockTime)));
            if (done(kKnockTime)) {
                position = to;
                if (phase == 0) {
                    // The way back starts its own clock from zero; time beyond the first 0.3 s is
                    // dropped.
                    phase = 1;
                    time = 0.0f;
                    from = position;
                    to = home;
                } else {
                    arrived = true;
                }
            }
            break;
        case Kind::Enter:
            if (phase == 0) {
                if (done(kEnterWait)) {
                    phase = 1;
                    time = 0.0f;
                    // During the wait the position is left untouched.
                    result.event = Event::Shown;
                }
            } else {
                position = Lerp(from, to, eng::easing::backOut(progress(kEnterMove)));
                arrived = done(kEnterMove);
            }
            break;
        case Kind::None:
            break;
    }
    if (arrived) {
        // Takes the kind before it is cleared below, or the caller would be told None.
        result = {Event::Arrived, kind};
        position = to;
        kind = Kind::None;
        phase = 0;
        time = 0.0f;
    }
    return result;
}
