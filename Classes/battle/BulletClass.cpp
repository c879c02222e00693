// BulletClass: one projectile's launch, flight and arrival.
// Depends on: BattleRules, BulletShow, BattleUnit, SingletonClass.
#include "battle/BulletClass.h"

#include "battle/BattleRules.h"
#include "battle/BattleUnit.h"
#include "battle/BulletShow.h"
#include "progress/SingletonClass.h"

// A shot runs as a small state machine: SetBullet loads the flight and makes it visible, Step
// moves it by elapsed time along one of two paths, and EndMove or EndJump finishes it. Both
// endings free the projectile through Unvisible first and then report to the shooter with
// OnShotArrived. The picture is optional and told of changes only, so the flight and the strike
// run the same without it.
void BulletClass::SetBullet(BULLET_TYPE type, float angle, eng::Vec2 from, eng::Vec2 to, int attackType_,
                            BL_DRAW_TYPE drawType_, BattleUnit* owner_) {
    owner = owner_;
    bulletType = type;
    drawType = drawType_;
    attackType = attackType_;
    destination = to;
    start = BattleRules::BulletStart(from, to);
    position = start;
    elapsed = 0.0f;
    frame = 0;
    opacity = 255.0f;
    if (attackType == ATTACK_MISSILE) {
        rotation = -90.0f;
        // Half a turn in either direction: -90 to -270 when the target lies left of the start,
        // otherwise -90 to 90.
        endRotation = to.x < position.x ? -270.0f : 90.0f;
    } else {
        rotation = angle - 90.0f;
        endRotation = rotation;
    }
    visible = true;
    if (show) show->Launched(bulletType, position, rotation, drawType);
}

void BulletClass::Step(float dt) {
    if (!visible) return;
    elapsed += dt;
    const int newFrame = static_cast<int>(elapsed / kFrameTime);
    if (newFrame != frame) {
        frame = newFrame;
        if (show) show->Frame(bulletType, frame);
    }
    if (attackType == ATTACK_MISSILE) {
        const float t = elapsed / kArcFlight;
        position = BattleRules::JumpPosition(start, destination, kArcHeight, t);
        rotation = -90.0f + (endRotation + 90.0f) * (t > 1.0f ? 1.0f : t);
        if (show) show->Turned(position, rotation);
        // The small tolerance absorbs rounding in the summed frame times, which could otherwise
        // cost one more frame.
        if (elapsed >= kArcFlight - 1e-6f) EndJump();
        return;
    }
    if (elapsed < kStraightFlight) {
        const float t = elapsed / kStraightFlight;
        position = {start.x + (destination.x - start.x) * t, start.y + (destination.y - start.y) * t};
    } else {
        position = destination;
        const float fade = (elapsed - kStraightFlight) / kStraightFade;
        // At 0.25 s the fade is half done, so opacity is 127.5.
        opacity = 255.0f * (1.0f - (fade > 1.0f ? 1.0f : fade));
    }
    if (show) show->Faded(position, opacity);
    if (elapsed >= kStraightFlight + kStraightFade - 1e-6f) EndMove();
}

void BulletClass::EndMove() {
    // Unvisible clears the owner, so the pointer is kept here for the call after it.
    BattleUnit* shooter = owner;
    Unvisible();
    if (shooter) shooter->OnShotArrived();
}

void BulletClass::EndJump() {
    BattleUnit* shooter = owner;
    const float height = show ? show->Height() : 0.0f;
    if (shooter)
        shooter->View().ShowEffectAt(EFFECT_BOOM, {position.x, position.y - height / 4.0f}, EF_DRAW_BACK);
    SingletonClass::getInstance().isCameraShake = true;
    Unvisible();
    if (shooter) shooter->OnShotArrived();
}

void BulletClass::Unvisible() {
    owner = nullptr;
    visible = false;
    elapsed = 0.0f;
    if (show) show->Hidden();
}
