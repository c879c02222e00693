// BattleUnitMotion: a fighter's moves across the field (to its target and
// back, the knock-back, the entrance of a replacement), stepped by the frame
// and ending in the state that follows each.
// Depends on: BattleRules (the jump's arc), the engine's easings.
#include <algorithm>

#include "battle/BattleRules.h"
#include "battle/BattleUnit.h"
#include "engine/core/ActionEase.h"

namespace {

constexpr float kMoveTime = 0.2f;
constexpr float kJumpTime = 0.5f;
constexpr float kJumpHeight = 200.0f;
constexpr float kKnockTime = 0.3f;
constexpr float kEnterWait = 1.0f;
constexpr float kEnterMove = 1.0f;
constexpr float kDoneTolerance = 1e-6f;

eng::Vec2 Lerp(eng::Vec2 a, eng::Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

}  // namespace

void BattleUnit::StepMotion(float dt) {
    if (strikePending) {
        strikePending = false;
        OnShotArrived();
    }
    if (motion == Motion::None) return;
    motionTime += dt;
    const auto progress = [this](float duration) { return std::min(1.0f, motionTime / duration); };
    const auto done = [this](float duration) { return motionTime >= duration - kDoneTolerance; };
    switch (motion) {
        case Motion::MoveToTarget:
            fieldPos = Lerp(motionFrom, motionTo, progress(kMoveTime));
            if (done(kMoveTime)) FinishMotion();
            break;
        case Motion::JumpToTarget:
        case Motion::JumpHome:
            fieldPos = BattleRules::JumpPosition(motionFrom, motionTo, kJumpHeight, progress(kJumpTime));
            if (done(kJumpTime)) FinishMotion();
            break;
        case Motion::KnockBack:
            fieldPos = Lerp(motionFrom, motionTo, eng::easing::elasticOut(progress(kKnockTime)));
            if (done(kKnockTime)) {
                fieldPos = motionTo;
                if (motionPhase == 0) {
                    motionPhase = 1;
                    motionTime = 0.0f;
                    motionFrom = fieldPos;
                    motionTo = homePos;
                } else {
                    FinishMotion();
                }
            }
            break;
        case Motion::Enter:
            if (motionPhase == 0) {
                if (done(kEnterWait)) {
                    motionPhase = 1;
                    motionTime = 0.0f;
                    ChangeAlive();
                }
            } else {
                fieldPos = Lerp(motionFrom, motionTo, eng::easing::backOut(progress(kEnterMove)));
                if (done(kEnterMove)) FinishMotion();
            }
            break;
        case Motion::None:
            break;
    }
    SyncNodes();
}

void BattleUnit::FinishMotion() {
    const Motion finished = motion;
    fieldPos = motionTo;
    motion = Motion::None;
    motionPhase = 0;
    motionTime = 0.0f;
    SyncNodes();
    switch (finished) {
        case Motion::MoveToTarget:
        case Motion::JumpToTarget:
            SetUnitState(UNIT_STATE_ATTACK);
            break;
        case Motion::JumpHome:
            AttackAfterMove();
            break;
        case Motion::KnockBack:
        case Motion::Enter:
            SetUnitState(UNIT_STATE_CHARGE);
            break;
        case Motion::None:
            break;
    }
}
