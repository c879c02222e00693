// BulletMgr: the fixed projectile pool. Depends on: BulletClass, BattleShow.
#include "battle/BulletMgr.h"

#include "battle/BattleShow.h"

namespace {
// Keeps a fixed set of projectiles that are reused instead of being allocated per shot.
// CreateBulletInit empties the pool and CreateBullet fills it; SetBullet then hands out idle
// projectiles and StepFlights advances the busy ones. Those loops stop at poolCount, so nothing
// launches or moves before the pool is made.
BulletMgr* g_instance = nullptr;
}

BulletMgr& BulletMgr::getInstance() {
    if (!g_instance) g_instance = new BulletMgr();
    return *g_instance;
}

void BulletMgr::releaseInstance() {
    delete g_instance;
    g_instance = nullptr;
}

void BulletMgr::CreateBulletInit() {
    // Projectiles are reset before the pictures are destroyed, so none is left pointing at a dead
    // picture.
    for (BulletClass& bullet : pool) bullet = BulletClass{};
    for (auto& picture : pictures) picture.reset();
    poolCount = 0;
    tagCount = 0;
}

void BulletMgr::CreateBullet(eng::Node* layer, BattleShow* show) {
    for (std::size_t n = 0; n < pool.size(); ++n) {
        pool[n] = BulletClass{};
        // Tags run from 3000 to 3005 after CreateBulletInit; without that call a second pool would
        // go on from 3006.
        pictures[n] = layer && show ? show->MakeBulletView(*layer, kFirstTag + tagCount) : nullptr;
        pool[n].SetShow(pictures[n].get());
        ++tagCount;
    }
    poolCount = kPoolSize;
}

bool BulletMgr::SetBullet(BULLET_TYPE type, float angle, eng::Vec2 from, eng::Vec2 to, int attackType,
                          BL_DRAW_TYPE drawType, BattleUnit* owner) {
    for (int n = 0; n < poolCount; ++n) {
        BulletClass& bullet = pool[static_cast<std::size_t>(n)];
        if (!bullet.IsFree()) continue;
        bullet.SetBullet(type, angle, from, to, attackType, drawType, owner);
        return true;
    }
    return false;
}

void BulletMgr::StepFlights(float dt) {
    for (int n = 0; n < poolCount; ++n) {
        BulletClass& bullet = pool[static_cast<std::size_t>(n)];
        if (!bullet.IsFree()) bullet.Step(dt);
    }
}

int BulletMgr::GetFlyingCount() const {
    int count = 0;
    for (int n = 0; n < poolCount; ++n) count += pool[static_cast<std::size_t>(n)].IsFree() ? 0 : 1;
    return count;
}
