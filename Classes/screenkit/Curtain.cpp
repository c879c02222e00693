// Curtain: the shared scene transition; see the header.
// Depends on: engine/skeleton, engine/core (actions, Director, Log), engine/ui/Widget, ScreenLanguage,
// LoadingScene.
#include "screenkit/Curtain.h"

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Widget.h"
#include "screenkit/LoadingScene.h"
#include "screenkit/ScreenLanguage.h"

namespace {

// The curtain's own actions on its panel, so they never stop another's.
constexpr int kBlackCoverTag = 0x5C0E;
constexpr int kLeaveTag = 0x5C0F;

// A panel that is not a Widget, or is null, fails the cast and is left as it is.
void SetBlocking(eng::Node* panel) {
    if (auto* widget = dynamic_cast<eng::Widget*>(panel)) {
        widget->setTouchEnabled(true);
        widget->setTouchModal(true);
    }
}

}  // namespace

// Without a panel this returns false and leaves _panel null, which the other methods test before
// they touch the panel or the skeleton.
bool Curtain::Init(eng::Node* panel) {
    _panel = panel;
    if (panel == nullptr) {
        eng::logMessage("Curtain: the scene has no curtain panel; scene changes run without it");
        return false;
    }
    SetBlocking(panel);
    // May be null when the panel has no such child; the start-up callback checks for that.
    _black = panel->getChildByName("Panel_black");
    auto skeleton = eng::SkeletonAnimation::createWithJsonFile(kSkeleton, kAtlas, 1.0f);
    const eng::Size size = panel->getContentSize();
    skeleton->setPosition(size.width * 0.5f, size.height * 0.5f);
    _skeleton = panel->addChildAs(std::move(skeleton));
    SetSkinByLanguage();
    _skeleton->setAnimation(0, "none", false);
    return true;
}

// Runs again before each opening or closing animation, so a language changed since Init shows on
// the next transition.
void Curtain::SetSkinByLanguage() {
    if (_skeleton != nullptr) _skeleton->setSkin(ScreenLanguage::CurtainSkin());
}

void Curtain::SetStartUpSpine(bool touchableOnceUncovered) {
    if (_panel == nullptr) return;
    SetBlocking(_panel);
    SetSkinByLanguage();
    _skeleton->setAnimation(0, "close", false);
    // The callback captures the two node pointers instead of this, so it does not reach back into
    // the Curtain when the delay ends.
    eng::Node* black = _black;
    eng::Node* panel = _panel;
    auto cover = eng::Sequence::create(eng::DelayTime::create(kBlackCoverTime),
                                       eng::CallFunc::create([black, panel, touchableOnceUncovered] {
                                           if (black != nullptr) black->setVisible(false);
                                           // the doors only slide off now: what they uncover can be pressed
                                           if (auto* widget = dynamic_cast<eng::Widget*>(panel);
                                               widget != nullptr && touchableOnceUncovered) {
                                               widget->setTouchEnabled(false);
                                           }
                                       }));
    cover->setTag(kBlackCoverTag);
    // Drops a cover step still waiting from an earlier start, so two never overlap. Going by tag
    // leaves the panel's other actions running.
    _panel->stopActionByTag(kBlackCoverTag);
    _panel->runAction(std::move(cover));
}

void Curtain::HideUpSpine() {
    if (_panel != nullptr) _panel->setVisible(false);
}

// No skeleton or no current track counts as ended, so a scene without a curtain does not wait for
// one.
bool Curtain::IsAnimationEnded() const {
    const eng::TrackEntry* entry = _skeleton != nullptr ? _skeleton->getCurrent(0) : nullptr;
    return entry == nullptr || entry->getTrackTime() >= entry->getAnimationEnd();
}

// Called repeatedly by the scene: the first call in the pending state starts the animation, later
// ones return false until it ends, and then a single call returns true. Without a panel, the
// second call already returns true.
bool Curtain::Update() {
    if (_state == STATE_PENDING) {
        _state = STATE_RUNNING;
        SetStartUpSpine();
        return false;
    }
    if (_state == STATE_RUNNING && IsAnimationEnded()) {
        HideUpSpine();
        _state = STATE_IDLE;
        return true;
    }
    return false;
}

void Curtain::SetNextSpine(std::function<void()> then) {
    // While a departure is under way a further call is ignored and its callback dropped, so a
    // double press cannot queue two scene changes.
    if (_leaving) return;
    _leaving = true;
    if (!then) then = &Curtain::GoToLoadingScene;
    if (_panel == nullptr) {
        // With no animation to wait for, the callback runs at once, inside this call.
        then();
        return;
    }
    // The start-up run may have hidden the panel and switched off its touch, so both are restored
    // before the doors move.
    _panel->setVisible(true);
    SetBlocking(_panel);
    SetSkinByLanguage();
    _skeleton->setAnimation(0, "open", false);
    auto leave =
        eng::Sequence::create(eng::DelayTime::create(kLeaveTime), eng::CallFunc::create(std::move(then)));
    // The tag has to be set before the move below hands the action over to the panel.
    leave->setTag(kLeaveTag);
    _panel->runAction(std::move(leave));
}

void Curtain::GoToLoadingScene() {
    eng::Director::getInstance()->replaceScene(LoadingScene::createScene());
}
