// BattleUnitView: the nodes of a fighter, the pictures and sounds of its
// kind, and the pools it shows its effects and numbers in.
// Depends on: BattleUnit, InGameEffectMgr, InGameNumberMgr, UnitDef, the
// engine's widgets, window size and audio.
#include "battle/BattleUnitView.h"

#include <memory>

#include "battle/BattleUnit.h"
#include "battle/InGameEffectMgr.h"
#include "battle/InGameNumberMgr.h"
#include "data/UnitDef.h"
#include "engine/core/Director.h"
#include "engine/services/AudioEngine.h"
#include "engine/ui/BlendFunc.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/MotionStreak.h"
#include "engine/ui/Sprite.h"

namespace {

// Keeps a fighter's nodes, effects, numbers and sounds in step with its battle values. Placed
// picks the pictures and sounds of the kind and, given a layer, builds the nodes; later calls read
// the unit afresh and write to those nodes through plain pointers. Each node use checks for null,
// so without a layer effects, numbers and sounds still work. Effects and numbers come from shared
// pools, where an effect is found again by the fighter's in-game index or by its serial. The
// unit's side, home and index must be set before Placed, which reads them.
const char* HpFramePicture(int attackType) {
    switch (attackType) {
        case ATTACK_RANGE:
            return "res/GameRes/en/3ingame/hp_range.png";
        case ATTACK_JUMP:
            return "res/GameRes/en/3ingame/hp_jump.png";
        case ATTACK_MISSILE:
            return "res/GameRes/en/3ingame/hp_missile.png";
        default:
            return "res/GameRes/en/3ingame/hp_milee.png";
    }
}

// The touch button's name, so tests and tools can find a unit by its in-game index.
std::string ButtonName(int ingameUnitIndex) {
    return "Unit_" + std::to_string(ingameUnitIndex);
}

// The shared sounds by BATTLE_SOUND (the attack and hurt sounds are the
// kind's own), built once so that playing one copies nothing.
const std::string& SharedSound(BATTLE_SOUND sound) {
    // The names are looked up by enum value, so their order must follow BATTLE_SOUND.
    static const std::array<std::string, SOUND_ATTACK> paths = [] {
        constexpr const char* kNames[SOUND_ATTACK] = {"justattack", "guard", "oops", "mighty", "hit",
                                                      "cri",        "die",   "heal", "debuff", "fire",
                                                      "ice",        "buff",  "immun"};
        std::array<std::string, SOUND_ATTACK> out;
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = std::string("res/GameRes/sound/") + kNames[i] + ".wav";
        return out;
    }();
    // Valid only for values below SOUND_ATTACK; Play sorts out the kind's own two sounds first.
    return paths[static_cast<std::size_t>(sound)];
}

}  // namespace

BattleUnitView::BattleUnitView(BattleUnit& unit_, eng::Node* layer_) : unit(unit_), layer(layer_) {}

// Rebuilds the four body pictures and both sound paths from the unit's present kind. A kind
// without an entry falls back to char1, so index 2 then holds the path ending in char1_3.png.
// StateEntered uses index 0 for rest, 1 for ready, 2 for the strike and 3 for a hit.
void BattleUnitView::MakePictures() {
    const UNIT_ST* entry = unit.GetUnitStruct();
    const std::string base =
        "res/GameRes/en/common/char/" + (entry ? entry->resName : std::string("char1")) + "_";
    for (int i = 0; i < 4; ++i)
        bodyPictures[static_cast<std::size_t>(i)] = base + std::to_string(i + 1) + ".png";
    attackSound = unit.GetSoundPath(1);
    hurtSound = unit.GetSoundPath(2);
}

void BattleUnitView::Placed() {
    // Must come before BuildNodes, which gives the body sprite bodyPictures[0].
    MakePictures();
    if (layer) BuildNodes(*layer);
}

// Each node's plain pointer is taken before the move, since the unique_ptr is empty afterwards.
// The parent then owns the nodes, so the pointers hold only as long as it keeps them.
void BattleUnitView::BuildNodes(eng::Node& parent) {
    const bool isMy = unit.GetisMy();
    auto button = std::make_unique<eng::Button>();
    button->loadTextures("res/GameRes/en/common/128alpha.png", "", "");
    button->setContentSize({128.0f, 128.0f});
    // The listener keeps a bare pointer to the unit, so the unit must outlive any touch on this
    // button.
    BattleUnit* touched = &unit;
    button->addTouchEventListener([touched](eng::Node*, eng::TouchEventType type) {
        if (type == eng::TouchEventType::BEGAN) touched->ButtonUnitTouch();
    });
    button->setPosition(unit.homePos);
    button->setLocalZOrder(50);
    auto sprite = eng::Sprite::create(bodyPictures[0]);
    sprite->setContentSize({128.0f, 128.0f});
    // Half of the 128 box, which centres the body in the button. As a child it moves and hides
    // with the button.
    sprite->setPosition({64.0f, 64.0f});
    const float half = eng::Director::getInstance()->getWinSize().width / 2.0f;
    // Units whose home is right of the middle are mirrored: at a width of 1280, x 900 is flipped
    // and x 640 is not.
    sprite->setFlippedX(unit.homePos.x > half);
    if (!isMy) sprite->setColor({255, 160, 160});
    bodySprite = sprite.get();
    button->addChild(std::move(sprite));
    button->setName(ButtonName(unit.GetIngameUnitIndex()));
    touchButton = button.get();
    parent.addChild(std::move(button));

    // The frame is a sibling of the button, not its child, so Moved, Fell and Revived have to
    // treat it separately.
    auto frame = eng::Sprite::create(HpFramePicture(unit.AttackType()));
    frame->setContentSize({106.0f, 28.0f});
    frame->setLocalZOrder(650);
    auto hpBarWidget = eng::LoadingBar::create(
        isMy ? "res/GameRes/en/3ingame/hp.png" : "res/GameRes/en/3ingame/hp_enemy.png", 100.0f);
    hpBarWidget->setContentSize({96.0f, 8.0f});
    hpBarWidget->setPosition({53.0f, 14.0f});
    hpBar = hpBarWidget.get();
    frame->addChild(std::move(hpBarWidget));
    auto turnBarWidget = eng::LoadingBar::create("res/GameRes/en/3ingame/hp_turn.png", 0.0f);
    turnBarWidget->setContentSize({96.0f, 6.0f});
    turnBarWidget->setPosition({53.0f, 6.0f});
    turnBar = turnBarWidget.get();
    frame->addChild(std::move(turnBarWidget));
    hpFrame = frame.get();
    parent.addChild(std::move(frame));

    auto streak = eng::MotionStreak::create(
        0.5f, 10.0f, 100.0f, {255, 255, 255},
        isMy ? "res/GameRes/en/3ingame/eff/char_tail_blue.png" : "res/GameRes/en/3ingame/eff/char_tail.png");
    streak->setBlendFunc(eng::BlendFunc::additive());
    streak->setLocalZOrder(0);
    tailStreak = streak.get();
    parent.addChild(std::move(streak));
    // Gives the frame and the streak their first position; neither was placed above.
    Moved();
}

// Keeps the nodes and swaps only what depends on the kind. The button is renamed in case the index
// changed too, and the bar is redrawn because the new kind can have another maximum.
void BattleUnitView::KindChanged() {
    MakePictures();
    if (hpFrame) hpFrame->setTexture(HpFramePicture(unit.AttackType()));
    if (bodySprite) bodySprite->setTexture(bodyPictures[0]);
    if (touchButton) touchButton->setName(ButtonName(unit.GetIngameUnitIndex()));
    HpChanged();
}

// Body and bars are children of the button and the frame, so placing these three nodes carries
// everything.
void BattleUnitView::Moved() {
    const eng::Vec2 at = unit.fieldPos;
    if (touchButton) touchButton->setPosition(at);
    if (hpFrame) hpFrame->setPosition({at.x, at.y - kHpFrameDrop});
    if (tailStreak) tailStreak->setPosition(at);
}

void BattleUnitView::StateEntered(UNIT_STATE state) {
    const int type = unit.AttackType();
    switch (state) {
        case UNIT_STATE_CHARGE:
        case UNIT_STATE_RETURN:
        case UNIT_STATE_CHANGE:
            ShowBody(bodyPictures[0]);
            break;
        case UNIT_STATE_READY:
            ShowBody(bodyPictures[1]);
            break;
        case UNIT_STATE_ATTACK:
            ShowBody(bodyPictures[2]);
            break;
        case UNIT_STATE_ATTACK_MOVE:
            // Shooters do not walk to their target, so they show the strike picture already here;
            // the others keep the ready picture until they strike.
            ShowBody(bodyPictures[type == ATTACK_RANGE || type == ATTACK_MISSILE ? 2 : 1]);
            break;
        case UNIT_STATE_HIT:
            ShowBody(bodyPictures[3]);
            break;
        // The picture stays as it was; Fell is what hides the body.
        case UNIT_STATE_DEAD:
            break;
    }
}

void BattleUnitView::ShowBody(const std::string& picture) {
    if (bodySprite) bodySprite->setTexture(picture);
}

void BattleUnitView::HpChanged() {
    // The check avoids dividing by zero before a maximum is set. The casts keep the fraction: 30
    // of 120 gives 25, where whole numbers would give 0.
    if (hpBar && unit.battleMaxHp > 0)
        hpBar->setPercent(static_cast<float>(unit.hp) / static_cast<float>(unit.battleMaxHp) * 100.0f);
}

void BattleUnitView::GaugeChanged() {
    if (turnBar && unit.turnTime > 0.0f) turnBar->setPercent(unit.turnTimer / unit.turnTime * 100.0f);
}

// Nodes are hidden rather than removed, so Revived can bring the same ones back.
void BattleUnitView::Fell() {
    if (touchButton) touchButton->setVisible(false);
    if (hpFrame) hpFrame->setVisible(false);
    InGameEffectMgr::getInstance().UnAllEffect(unit.GetIngameUnitIndex());
}

void BattleUnitView::Revived() {
    if (touchButton) touchButton->setVisible(true);
    if (hpFrame) hpFrame->setVisible(true);
}

// Starts an effect where the fighter stands now and returns its serial, or 0 when the pool gave
// none. An effect that is not owned is filed under -1 instead of the fighter's index.
unsigned BattleUnitView::ShowOne(EFFECT_TYPE type, EF_DRAW_TYPE drawType, bool owned) {
    const InGameEffect* effect = InGameEffectMgr::getInstance().SetEffect(
        type, unit.fieldPos, drawType, owned ? unit.GetIngameUnitIndex() : -1);
    return effect ? effect->serial : 0;
}

void BattleUnitView::ShowEffect(EFFECT_TYPE type, EF_DRAW_TYPE drawType, bool owned) {
    ShowOne(type, drawType, owned);
}

void BattleUnitView::ShowReady() {
    // A repeated call must not start the effects again, or the serial of the first would be
    // overwritten and lost to HideReady.
    if (readyShown) return;
    readyEffect = ShowOne(EFFECT_READY, EF_DRAW_FRONT, false);
    ShowOne(EFFECT_JUSTATK_READY, EF_DRAW_FRONT, true);
    readyShown = true;
}

void BattleUnitView::HideReady(bool evenAShield) {
    // A shield sits in readyEffect with readyShown false, so a plain HideReady(false) leaves it
    // standing and only HideReady(true) takes it away.
    if (!evenAShield && !readyShown) return;
    // The pool may have given the effect to someone else since: only the
    // one started for this fighter (its serial) is hidden, if still shown.
    if (readyEffect != 0) InGameEffectMgr::getInstance().UnvisibleSerial(readyEffect);
    readyEffect = 0;
    readyShown = false;
}

void BattleUnitView::ShowShield() {
    // Clears the old mark or shield first, while its serial is still known; the next line
    // overwrites it.
    HideReady(true);
    readyEffect = ShowOne(EFFECT_SHIELD, EF_DRAW_FRONT, true);
}

void BattleUnitView::HideEffect(EFFECT_TYPE type) {
    InGameEffectMgr::getInstance().UnEffect(type, unit.GetIngameUnitIndex());
}

// Uses the present place, not the home place, so the number appears at a fighter that is away on
// an attack.
void BattleUnitView::ShowNumber(int amount, NUMBER_TYPE type) {
    InGameNumberMgr::getInstance().SetInGameNumber(amount, unit.fieldPos, type);
}

void BattleUnitView::Play(BATTLE_SOUND sound) {
    // The kind's two sounds are picked out first because the shared table ends before
    // SOUND_ATTACK.
    const std::string& path = sound == SOUND_ATTACK ? attackSound
                              : sound == SOUND_HURT ? hurtSound
                                                    : SharedSound(sound);
    eng::audio().playEffect(path);
}

// The effect stands at the given place but is still filed under this fighter's index.
void BattleUnitView::ShowEffectAt(EFFECT_TYPE type, eng::Vec2 position, EF_DRAW_TYPE drawType) {
    InGameEffectMgr::getInstance().SetEffect(type, position, drawType, unit.GetIngameUnitIndex());
}
