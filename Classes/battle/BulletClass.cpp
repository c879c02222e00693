// BulletClass: one projectile's launch, flight and arrival.
// Depends on: BattleRules, BattleUnit, InGameEffectMgr, SingletonClass, eng::Sprite.
#include "battle/BulletClass.h"

#include <array>
#include <string>

#include "battle/BattleRules.h"
#include "battle/BattleUnit.h"
#include "battle/InGameEffectMgr.h"
#include "engine/ui/Sprite.h"
#include "progress/SingletonClass.h"
#include "units/UnitClass.h"

namespace {

// The two animation frames of each projectile type, built once.
const std::string& FramePicture(BULLET_TYPE type, int frame) {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid and no path string is assembled during flight.
    static const auto pictures = [] {
        static constexpr const char* kBases[BULLET_TYPE_COUNT] = {
            "res/GameRes/en/3ingame/eff/bullet_fire",  "res/GameRes/en/3ingame/eff/bullet_ice",
            "res/GameRes/en/3ingame/eff/bullet_stone", "res/GameRes/en/3ingame/eff/bullet_wind",
            "res/GameRes/en/3ingame/eff/bullet_missile", "res/GameRes/en/3ingame/eff/bullet_rock",
        };
        std::array<std::array<std::string, 2>, BULLET_TYPE_COUNT> out;
        for (int t = 0; t < BULLET_TYPE_COUNT; ++t) {
            out[static_cast<std::size_t>(t)][0] = std::string(kBases[t]) + "1.png";
            out[static_cast<std::size_t>(t)][1] = std::string(kBases[t]) + "2.png";
        }
        return out;
    }();
    // A type outside the table falls back to the fire pictures, which keeps the index below in
    // range.
    const int t = type >= 0 && type < BULLET_TYPE_COUNT ? type : BULLET_FIRE;
    // Only the lowest bit of the frame counts, so callers can pass an ever-growing counter: 0, 2,
    // 4 give "1.png" and 1, 3, 5 give "2.png".
    return pictures[static_cast<std::size_t>(t)][static_cast<std::size_t>(frame & 1)];
}

}  // namespace

// Overwrites all the flight state, so the same object can be launched again after it has landed.
// The flight also runs without a sprite; only the drawing is skipped.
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
        // The missile turns half a circle towards its target's side: from -90 down to -270 when
        // the target is to the left, otherwise up to 90. The position must already be the launch
        // point here.
        endRotation = to.x < position.x ? -270.0f : 90.0f;
    } else {
        rotation = angle - 90.0f;
        endRotation = rotation;
    }
    Onvisible();
    if (sprite) {
        sprite->setTexture(FramePicture(bulletType, 0));
        sprite->setPosition(position);
        sprite->setRotation(rotation);
        sprite->setOpacity(255);
        sprite->setScale(1.0f);
        // Without a forced layer, a lower start is drawn further in front: y = 200 gives 440, y =
        // 500 gives 140. The order is set at launch and not updated in flight.
        const int z = drawType == BL_DRAW_BACK    ? -1000
                      : drawType == BL_DRAW_FRONT ? 1000
                                                  : static_cast<int>(640.0f - position.y);
        sprite->setLocalZOrder(z);
    }
}

void BulletClass::Step(float dt) {
    if (!visible) return;
    elapsed += dt;
    // Derived from total time, so a long step skips pictures instead of slowing the animation.
    const int newFrame = static_cast<int>(elapsed / kFrameTime);
    if (newFrame != frame) {
        frame = newFrame;
        ShowFrame();
    }
    if (attackType == ATTACK_MISSILE) {
        const float t = elapsed / kArcFlight;
        position = BattleRules::JumpPosition(start, destination, kArcHeight, t);
        // Halfway through, a right-hand shot is at 0 and a left-hand one at -180; the cap stops
        // the turn at endRotation on a late step.
        rotation = -90.0f + (endRotation + 90.0f) * (t > 1.0f ? 1.0f : t);
        if (sprite) {
            sprite->setPosition(position);
            sprite->setRotation(rotation);
        }
        // The small tolerance absorbs rounding in the summed steps, which could otherwise delay
        // the landing by a frame.
        if (elapsed >= kArcFlight - 1e-6f) EndJump();
        return;
    }
    if (elapsed < kStraightFlight) {
        const float t = elapsed / kStraightFlight;
        position = {start.x + (destination.x - start.x) * t, start.y + (destination.y - start.y) * t};
    } else {
        position = destination;
        // The bullet waits at its destination while it fades, and the strike comes only once the
        // fade is over.
        const float fade = (elapsed - kStraightFlight) / kStraightFade;
        opacity = 255.0f * (1.0f - (fade > 1.0f ? 1.0f : fade));
    }
    if (sprite) {
        sprite->setPosition(position);
        sprite->setOpacity(static_cast<std::uint8_t>(opacity < 0.0f ? 0.0f : opacity));
    }
    if (elapsed >= kStraightFlight + kStraightFade - 1e-6f) EndMove();
}

void BulletClass::WarmPictures() {
    if (!sprite) return;
    for (int type = 0; type < BULLET_TYPE_COUNT; ++type) {
        sprite->setTexture(FramePicture(static_cast<BULLET_TYPE>(type), 0));
        sprite->setTexture(FramePicture(static_cast<BULLET_TYPE>(type), 1));
    }
    sprite->setTexture(FramePicture(BULLET_FIRE, 0));
}

void BulletClass::ShowFrame() {
    if (sprite) sprite->setTexture(FramePicture(bulletType, frame));
}

void BulletClass::EndMove() {
    // The owner is copied first because Unvisible clears it. The bullet is already released when
    // the unit strikes.
    BattleUnit* shooter = owner;
    Unvisible();
    if (shooter) shooter->OnShotArrived();
}

void BulletClass::EndJump() {
    BattleUnit* shooter = owner;
    // The blast sits a quarter of the picture's height below the bullet, so a height of 80 lowers
    // it by 20; without a sprite there is no offset.
    const float height = sprite ? sprite->getContentSize().height : 0.0f;
    InGameEffectMgr::getInstance().SetEffect(EFFECT_BOOM, {position.x, position.y - height / 4.0f}, EF_DRAW_BACK,
                                             shooter ? shooter->GetIngameUnitIndex() : -1);
    SingletonClass::getInstance().isCameraShake = true;
    Unvisible();
    if (shooter) shooter->OnShotArrived();
}

void BulletClass::Unvisible() {
    owner = nullptr;
    visible = false;
    elapsed = 0.0f;
    if (!sprite) return;
    sprite->setScale(1.0f);
    sprite->setOpacity(255);
    sprite->setVisible(false);
}

void BulletClass::Onvisible() {
    visible = true;
    if (sprite) sprite->setVisible(true);
}
