// BattleUnitShow: what a fighter's rules tell whatever shows the fighter:
// its place, state picture, bars, effects, floating numbers and sounds.
// Every call does nothing here, so a fighter without a view (a
// battle without a screen) runs the same rules; BattleUnitView shows them.
// Depends on: BattleTypes, eng::Vec2.
#pragma once

#include "battle/BattleTypes.h"
#include "engine/core/Types.h"

namespace eng {
class Node;
}

class BattleUnitShow {
public:
    virtual ~BattleUnitShow() = default;

    // The fighter was placed (its home and side are set), or became another kind.
    virtual void Placed() {}
    virtual void KindChanged() {}
    // Its place, a new state, its hit points or its gauge changed.
    virtual void Moved() {}
    virtual void StateEntered(UNIT_STATE) {}
    virtual void HpChanged() {}
    virtual void GaugeChanged() {}
    // It fell (its nodes and effects go) or walks in again.
    virtual void Fell() {}
    virtual void Revived() {}

    // An effect at the fighter, owned by it unless `owned` is false.
    virtual void ShowEffect(EFFECT_TYPE, EF_DRAW_TYPE, bool = true) {}
    // An effect of the fighter's at another place (its missile's burst).
    virtual void ShowEffectAt(EFFECT_TYPE, eng::Vec2, EF_DRAW_TYPE) {}
    virtual void HideEffect(EFFECT_TYPE) {}
    // The ready marks of a fighter whose gauge is full (once until hidden),
    // hidden again (`evenAShield`: also the shield a guard left in its place),
    // and the shield of a guard in their place.
    virtual void ShowReady() {}
    virtual void HideReady(bool) {}
    virtual void ShowShield() {}
    // The fighter's battle values were reset: its ready marks are forgotten
    // (not hidden; a placement may have shown them a moment before).
    virtual void ForgetReady() {}
    virtual void ShowNumber(int, NUMBER_TYPE) {}
    virtual void Play(BATTLE_SOUND) {}

    // The touch button, for tools that press it; null without nodes.
    virtual eng::Node* TouchButton() const { return nullptr; }
};
