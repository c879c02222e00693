// BulletMgr: the battle's pool of six projectiles, made when the battle scene
// is created. A shot takes the first free projectile in list order. When all
// six are in flight the shot has no projectile: it completes at once and the
// shooter strikes on the next frame, so a unit never waits for an arrival
// that cannot come.
// Depends on: BulletClass, BulletShow, BattleShow (the pictures).
#pragma once

#include <array>
#include <memory>

#include "battle/BulletClass.h"
#include "battle/BulletShow.h"

namespace eng {
class Node;
}
class BattleShow;

class BulletMgr {
public:
    static constexpr int kPoolSize = 6;
    static constexpr int kFirstTag = 3000;

    static BulletMgr& getInstance();
    static void releaseInstance();
    virtual ~BulletMgr() = default;

    // Forgets the previous pool (its nodes died with their layer); tags restart at 3000.
    void CreateBulletInit();
    // Makes the six projectiles, their pictures hidden on the layer, drawn
    // by `show`; without a layer or a show the projectiles fly unseen.
    void CreateBullet(eng::Node* layer, BattleShow* show = nullptr);
    // Launches the first free projectile. Returns false when none is free
    // (the owner then strikes on its next frame, see above) or the pool is not made.
    bool SetBullet(BULLET_TYPE type, float angle, eng::Vec2 from, eng::Vec2 to, int attackType,
                   BL_DRAW_TYPE drawType, BattleUnit* owner);
    // Every frame in every state (flights go on while the battle is paused).
    void StepFlights(float dt);

    int GetFlyingCount() const;
    BulletClass& GetBullet(int n) { return pool[static_cast<std::size_t>(n)]; }

private:
    BulletMgr() = default;

    std::array<BulletClass, kPoolSize> pool{};
    std::array<std::unique_ptr<BulletShow>, kPoolSize> pictures;  // their nodes are the layer's
    int poolCount = 0;
    int tagCount = 0;
};
