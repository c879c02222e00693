// InGameNumberMgr: the pool of 10 floating numbers (damage, critical, heal),
// made once when the battle scene is created. A number pops up with an
// elastic scale, waits and shrinks away; an eleventh number while ten are
// rising is not shown. Each slot has three bitmap-font labels, one per kind;
// without a layer (rule tests) the pool is data only.
// Depends on: BattleTypes, eng::TextBMFont, the engine's random source and easings.
#pragma once

#include <array>

#include "battle/BattleTypes.h"
#include "engine/core/Types.h"

namespace eng {
class Node;
class TextBMFont;
}  // namespace eng

struct InGameNumber {
    std::array<eng::TextBMFont*, 3> labels{};  // not owned (the battle layer's); null without a layer
    NUMBER_TYPE type = NUMBER_DAMAGE;
    bool busy = false;
    int value = 0;
    eng::Vec2 position;
    float targetScale = 1.5f;
    float scale = 0.0f;
    float grow = 0.3f;     // t1: elastic growth
    float hold = 0.4f;     // t3: wait at full size
    float shrink = 0.15f;  // t2: exponential shrink
    float elapsed = 0.0f;
};

class InGameNumberMgr {
public:
    static constexpr int kPoolSize = 10;

    static InGameNumberMgr& getInstance();
    static void releaseInstance();

    void InGameInitInGameNumberMgr();
    // Makes the 10 slots (three hidden labels each, z 3000); a null layer
    // makes data-only slots.
    void CreateInGameNumber(eng::Node* layer);
    // Shows the number in the first free slot; false when all 10 are busy.
    bool SetInGameNumber(int value, eng::Vec2 position, NUMBER_TYPE type);
    void SetAllHideNumber();
    // Every frame in every state: the pop, wait and shrink of busy slots.
    void StepTimers(float dt);

    int GetBusyCount() const;
    const InGameNumber& GetNumber(int n) const { return pool[static_cast<std::size_t>(n)]; }

private:
    InGameNumberMgr() = default;
    static void Hide(InGameNumber& number);

    std::array<InGameNumber, kPoolSize> pool{};
    int poolCount = 0;
};
