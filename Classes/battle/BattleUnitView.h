// BattleUnitView: what a fighter shows on the battle layer: its touch button
// with the body picture of its state, the hit-point frame with its two bars,
// the trail, and the effects, floating numbers and sounds its rules call
// for. It follows the fighter's state; the rules never read it. Without a
// layer it has no nodes but still shows effects and numbers in their pools
// and plays the sounds.
// Depends on: BattleUnitShow, BattleUnit (what it shows), InGameEffectMgr,
// InGameNumberMgr, the engine's widgets and audio.
#pragma once

#include <array>
#include <string>

#include "battle/BattleUnitShow.h"

namespace eng {
class Sprite;
class LoadingBar;
}  // namespace eng
class BattleUnit;

class BattleUnitView : public BattleUnitShow {
public:
    static constexpr float kHpFrameDrop = 60.0f;

    BattleUnitView(BattleUnit& unit, eng::Node* layer);

    void Placed() override;
    void KindChanged() override;
    void Moved() override;
    void StateEntered(UNIT_STATE state) override;
    void HpChanged() override;
    void GaugeChanged() override;
    void Fell() override;
    void Revived() override;
    void ShowEffect(EFFECT_TYPE type, EF_DRAW_TYPE drawType, bool owned = true) override;
    void HideEffect(EFFECT_TYPE type) override;
    void ShowReady() override;
    void HideReady(bool evenAShield) override;
    void ShowShield() override;
    void ForgetReady() override {
        readyShown = false;
        readyEffect = 0;
    }
    void ShowNumber(int amount, NUMBER_TYPE type) override;
    void Play(BATTLE_SOUND sound) override;
    void ShowEffectAt(EFFECT_TYPE type, eng::Vec2 position, EF_DRAW_TYPE drawType) override;
    eng::Node* TouchButton() const override { return touchButton; }

    // The unit's nodes. Not owned: they belong to the battle layer and die
    // with it; null without a layer.
    eng::Node* touchButton = nullptr;
    eng::Sprite* bodySprite = nullptr;
    eng::Sprite* hpFrame = nullptr;
    eng::LoadingBar* hpBar = nullptr;
    eng::LoadingBar* turnBar = nullptr;
    eng::Node* tailStreak = nullptr;
    // The ready marks are up; the ready effect or a guard's shield (its
    // effect serial, 0 none), which only this fighter may hide.
    bool readyShown = false;
    unsigned readyEffect = 0;

private:
    void MakePictures();
    void BuildNodes(eng::Node& layer);
    void ShowBody(const std::string& picture);
    unsigned ShowOne(EFFECT_TYPE type, EF_DRAW_TYPE drawType, bool owned);

    BattleUnit& unit;
    eng::Node* layer = nullptr;               // not owned
    std::array<std::string, 4> bodyPictures;  // "_1.png".."_4.png" of the kind
    std::string attackSound;                  // the family's sounds
    std::string hurtSound;
};
