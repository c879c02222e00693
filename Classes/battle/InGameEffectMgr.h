// InGameEffectMgr: the pool of 40 battle effects (hits, auras, conditions,
// release bursts), made once when the battle scene is created and reused:
// asking for an effect takes the first free one, and when all are shown the
// request shows nothing. One-shot effects hide themselves after 1 s; looping
// ones follow their unit until hidden. Each effect is a skeletal animation on
// the battle layer; without a layer (rule tests) the pool is data only.
// Depends on: BattleTypes, UnitMgr (owner positions), eng::SkeletonAnimation.
#pragma once

#include <array>

#include "battle/BattleTypes.h"
#include "engine/core/Types.h"

namespace eng {
class Node;
class SkeletonAnimation;
}  // namespace eng

// One pool member. It is free while not visible.
struct InGameEffect {
    eng::SkeletonAnimation* node = nullptr;  // not owned (the battle layer's); null without a layer
    EFFECT_TYPE type = EFFECT_BOOM;
    EF_DRAW_TYPE drawType = EF_DRAW_FRONT;
    int unitIndex = -1;  // owning unit's in-game index, -1 none
    bool looping = false;
    bool visible = false;
    float timer = 0.0f;   // one-shot: seconds shown
    unsigned serial = 0;  // grows at every start: tells a reused effect from the one a unit was given
    eng::Vec2 position;
};

class InGameEffectMgr {
public:
    static constexpr int kPoolSize = 40;
    static constexpr int kFirstTag = 2000;
    static constexpr float kOneShotTime = 1.0f;

    static InGameEffectMgr& getInstance();
    static void releaseInstance();

    // Skin and animation of each type (the animation loops for the looping types).
    static const char* SkinOf(EFFECT_TYPE type);
    static const char* AnimationOf(EFFECT_TYPE type);
    static bool IsLooping(EFFECT_TYPE type);

    // Forgets the previous pool (its nodes died with their layer).
    void CreateInGameEffectInit(eng::Node* scene);
    // Makes the 40 effects, hidden, on the layer (tags 2000 + n); with a null
    // layer the pool holds no nodes.
    void CreateInGameEffect(eng::Node* layer);

    // Shows the first free effect and returns it; null when all 40 are shown.
    InGameEffect* SetEffect(EFFECT_TYPE type, eng::Vec2 position, EF_DRAW_TYPE drawType, int unitIndex);
    // Hides the first shown effect of that type and owner.
    void UnEffect(EFFECT_TYPE type, int unitIndex);
    // Hides every shown effect of that owner.
    void UnAllEffect(int unitIndex);
    void Unvisible(InGameEffect& effect);
    // Hides the effect started with that serial, if it is still shown.
    void UnvisibleSerial(unsigned serial);

    // Per battle frame: looping owned effects follow their unit.
    void IngameUpdate(float dt);
    // Every frame in every state: one-shot effects hide 1 s after they started.
    void StepTimers(float dt);

    int GetVisibleCount() const;
    int GetPoolCount() const { return poolCount; }
    InGameEffect& GetEffect(int n) { return pool[static_cast<std::size_t>(n)]; }

private:
    InGameEffectMgr() = default;
    void Show(InGameEffect& effect);

    std::array<InGameEffect, kPoolSize> pool{};
    int poolCount = 0;  // 0 until the pool is made
    int tagCount = 0;
    unsigned serialCount = 0;
    eng::Node* scene = nullptr;  // not owned
};
