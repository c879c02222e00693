// BulletShow: what a projectile's flight tells its picture: the launch, each
// animation frame, the way along its path, the burst's height and the end.
// The game's BulletView answers with a sprite on the battle layer; a
// projectile without one flies unseen.
// Depends on: BattleTypes, eng::Vec2.
#pragma once

#include "battle/BattleTypes.h"
#include "engine/core/Types.h"

class BulletShow {
public:
    virtual ~BulletShow() = default;
    virtual void Launched(BULLET_TYPE type, eng::Vec2 position, float rotation, BL_DRAW_TYPE drawType) = 0;
    virtual void Frame(BULLET_TYPE type, int frame) = 0;
    // An arc turns as it flies; a straight shot fades once it has arrived.
    virtual void Turned(eng::Vec2 position, float rotation) = 0;
    virtual void Faded(eng::Vec2 position, float opacity) = 0;
    virtual void Hidden() = 0;
    // The picture's height (a missile bursts a quarter of it below where it lands).
    virtual float Height() const = 0;
};
