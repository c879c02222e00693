// GameTutorialPopUp: the in-battle tip dialog.
// Depends on: PopUpBase, LanguageData, UiSound, eng actions and Director.
#include "battle/GameTutorialPopUp.h"

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "screenkit/UiSound.h"

namespace {
constexpr int kFirstTipLine = 16;      // message lines 16..20
constexpr float kTipOpenTime = 0.01f;  // about a second at the slowed time scale
}  // namespace

// The close button's own action plays the click; the frame plays none.
GameTutorialPopUp::GameTutorialPopUp()
    : PopUpBase("Panel_tutorial2", Style{kPressScale, false, 100, nullptr}) {}

bool GameTutorialPopUp::ResourceInit(eng::Node* root, std::function<void()> closed) {
    _closed = std::move(closed);
    return PopUpBase::ResourceInit(root);
}

void GameTutorialPopUp::BindWidgets() {
    _content = BindLabel("Text_content");
    BindButton("Button_close");
    BindText("Button_close/Text_close", TextTable::Ui, kCloseLabelEntry);
}

void GameTutorialPopUp::SetOpenPopUp(GAMETUTORIAL_TYPE type) {
    if (!IsBound()) return;
    _type = type;
    eng::Director::getInstance()->getScheduler()->setTimeScale(kSlowTimeScale);
    UiSound::PlayAlert();
    // The frame's opening (shown at scale 0, counted as the latest opening),
    // then its one-second growth replaced by a hundredth of a second, which
    // the slowed time scale stretches to about a second.
    PlayOpenAnimation();
    GetPanel()->stopAllActions();
    GetPanel()->runAction(eng::EaseElasticOut::create(eng::ScaleTo::create(kTipOpenTime, 1.0f)));
    if (_content && type >= GAMETUTORIAL_JUST_ATTACK && type <= GAMETUTORIAL_MISS)
        _content->setString(LanguageData::getInstance().GetMessage(kFirstTipLine + type));
}

void GameTutorialPopUp::SetPopUpBtn(const std::string& name) {
    if (name != "Button_close") return;
    UiSound::PlayClick();
    SetHidePopUp();
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    if (_closed) {
        _closed();
    } else {
        scheduler->setTimeScale(1.0f);
    }
    // The battle may stay slowed after the tip (the first battle's hand came
    // up under it): the closing still takes its usual real time, or the
    // shrinking panel would hold every touch for half a minute.
    const float scale = scheduler->getTimeScale();
    if (scale > 0.0f && scale < 1.0f) RetimeHideAnimation(kHideTime * scale);
}
