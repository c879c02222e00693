// BulletClass: one projectile of the battle's pool. It flies straight (range
// attackers: 0.2 s flight, 0.1 s fade) or in an arc (missile attackers:
// 0.5 s jump of height 300, rotating) and then hands the strike back to the
// unit that fired it. Its flight is data stepped by the battle frame; its
// picture (a BulletShow), when there is one, only shows it.
// Depends on: BattleTypes, BattleRules, BulletShow, BattleUnit (the owner and
// its view, for the missile's burst), SingletonClass (camera shake).
#pragma once

#include "battle/BattleTypes.h"
#include "engine/core/Types.h"

class BattleUnit;
class BulletShow;

class BulletClass {
public:
    static constexpr float kStraightFlight = 0.2f;
    static constexpr float kStraightFade = 0.1f;
    static constexpr float kArcFlight = 0.5f;
    static constexpr float kArcHeight = 300.0f;
    static constexpr float kFrameTime = 0.08f;

    // Launches: stores the shot, shows the picture at `from` moved 50 points
    // toward `to`, and starts the flight of the attack type.
    void SetBullet(BULLET_TYPE type, float angle, eng::Vec2 from, eng::Vec2 to, int attackType,
                   BL_DRAW_TYPE drawType, BattleUnit* owner);
    // Advances the flight; at its end the owner strikes and the projectile is freed.
    void Step(float dt);

    void EndMove();
    void EndJump();
    // Frees the projectile: no owner, hidden.
    void Unvisible();

    bool IsFree() const { return !visible; }
    // The picture; not owned (the pool's). Null: the projectile flies unseen.
    void SetShow(BulletShow* picture) { show = picture; }
    BattleUnit* GetOwner() const { return owner; }
    eng::Vec2 GetPosition() const { return position; }
    eng::Vec2 GetStart() const { return start; }
    eng::Vec2 GetDestination() const { return destination; }
    float GetRotation() const { return rotation; }
    float GetFlightTime() const { return elapsed; }

private:
    BulletShow* show = nullptr;
    BULLET_TYPE bulletType = BULLET_FIRE;
    BL_DRAW_TYPE drawType = BL_DRAW_BACK;
    int attackType = 0;
    eng::Vec2 start;
    eng::Vec2 destination;
    eng::Vec2 position;
    float rotation = 0.0f;
    float endRotation = 0.0f;
    float opacity = 255.0f;
    float elapsed = 0.0f;
    int frame = 0;
    bool visible = false;
    BattleUnit* owner = nullptr;  // not owned; null while free
};
