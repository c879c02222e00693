// BattleUnitView: the nodes a fighter shows on the battle layer (its touch
// button and body, the hit-point frame with its two bars, the trail) and
// how they follow the unit's state. The rules never read a node back.
// Depends on: InGameEffectMgr (effects at the unit's place), UnitDef, the
// engine's widgets.
#include <memory>

#include "battle/BattleUnit.h"
#include "battle/InGameEffectMgr.h"
#include "data/UnitDef.h"
#include "engine/core/Director.h"
#include "engine/ui/BlendFunc.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/MotionStreak.h"
#include "engine/ui/Sprite.h"

namespace {

const char* HpFramePicture(int attackType) {
    switch (attackType) {
        case ATTACK_RANGE: return "res/GameRes/en/3ingame/hp_range.png";
        case ATTACK_JUMP: return "res/GameRes/en/3ingame/hp_jump.png";
        case ATTACK_MISSILE: return "res/GameRes/en/3ingame/hp_missile.png";
        default: return "res/GameRes/en/3ingame/hp_milee.png";
    }
}

// The touch button's name, so tests and tools can find a unit by its in-game index.
std::string ButtonName(int ingameUnitIndex) { return "Unit_" + std::to_string(ingameUnitIndex); }

}  // namespace

void BattleUnit::MakeBodyPictures() {
    const std::string base =
        "res/GameRes/en/common/char/" + (catalogEntry ? catalogEntry->resName : std::string("char1")) + "_";
    for (int i = 0; i < 4; ++i) bodyPictures[static_cast<std::size_t>(i)] = base + std::to_string(i + 1) + ".png";
    attackSound = GetSoundPath(1);
    hurtSound = GetSoundPath(2);
}

void BattleUnit::BuildNodes(eng::Node& layer) {
    auto button = std::make_unique<eng::Button>();
    button->loadTextures("res/GameRes/en/common/128alpha.png", "", "");
    button->setContentSize({128.0f, 128.0f});
    button->addTouchEventListener([this](eng::Node*, eng::TouchEventType type) {
        if (type == eng::TouchEventType::BEGAN) ButtonUnitTouch();
    });
    button->setPosition(homePos);
    button->setLocalZOrder(50);
    auto sprite = eng::Sprite::create(bodyPictures[0]);
    sprite->setContentSize({128.0f, 128.0f});
    sprite->setPosition({64.0f, 64.0f});
    const float half = eng::Director::getInstance()->getWinSize().width / 2.0f;
    sprite->setFlippedX(homePos.x > half);
    if (!isMy) sprite->setColor({255, 160, 160});
    body = sprite.get();
    bodySprite = body;
    button->addChild(std::move(sprite));
    button->setName(ButtonName(ingameUnitIndex));
    touchButton = button.get();
    layer.addChild(std::move(button));

    auto frame = eng::Sprite::create(HpFramePicture(AttackType()));
    frame->setContentSize({106.0f, 28.0f});
    frame->setLocalZOrder(650);
    auto hpBarWidget = eng::LoadingBar::create(
        isMy ? "res/GameRes/en/3ingame/hp.png" : "res/GameRes/en/3ingame/hp_enemy.png", 100.0f);
    hpBarWidget->setContentSize({96.0f, 8.0f});
    hpBarWidget->setPosition({53.0f, 14.0f});
    hpBarNode = hpBarWidget.get();
    hpBar = hpBarNode;
    frame->addChild(std::move(hpBarWidget));
    auto turnBarWidget = eng::LoadingBar::create("res/GameRes/en/3ingame/hp_turn.png", 0.0f);
    turnBarWidget->setContentSize({96.0f, 6.0f});
    turnBarWidget->setPosition({53.0f, 6.0f});
    turnBarNode = turnBarWidget.get();
    turnBar = turnBarNode;
    frame->addChild(std::move(turnBarWidget));
    hpFrameNode = frame.get();
    hpFrame = hpFrameNode;
    layer.addChild(std::move(frame));

    auto streak = eng::MotionStreak::create(0.5f, 10.0f, 100.0f, {255, 255, 255},
                                            isMy ? "res/GameRes/en/3ingame/eff/char_tail_blue.png"
                                                 : "res/GameRes/en/3ingame/eff/char_tail.png");
    streak->setBlendFunc(eng::BlendFunc::additive());
    streak->setLocalZOrder(0);
    tailStreak = streak.get();
    layer.addChild(std::move(streak));
    SyncNodes();
}

void BattleUnit::ShowNewKind() {
    if (hpFrameNode) hpFrameNode->setTexture(HpFramePicture(AttackType()));
    if (body) body->setTexture(bodyPictures[0]);
    if (touchButton) touchButton->setName(ButtonName(ingameUnitIndex));
    RefreshHpBar();
}

void BattleUnit::ChangeAlive() {
    if (touchButton) touchButton->setVisible(true);
    if (hpFrame) hpFrame->setVisible(true);
    SetUnitState(UNIT_STATE_CHANGE);
}

void BattleUnit::SyncNodes() {
    if (touchButton) touchButton->setPosition(fieldPos);
    if (hpFrame) hpFrame->setPosition({fieldPos.x, fieldPos.y - kHpFrameDrop});
    if (tailStreak) tailStreak->setPosition(fieldPos);
}

void BattleUnit::ShowBody(const std::string& picture) {
    if (body) body->setTexture(picture);
}

void BattleUnit::RefreshHpBar() const {
    if (hpBarNode && battleMaxHp > 0)
        hpBarNode->setPercent(static_cast<float>(hp) / static_cast<float>(battleMaxHp) * 100.0f);
}

InGameEffect* BattleUnit::ShowEffect(EFFECT_TYPE type, EF_DRAW_TYPE drawType, bool owned) const {
    return InGameEffectMgr::getInstance().SetEffect(type, fieldPos, drawType, owned ? ingameUnitIndex : -1);
}
