// GamePausePopUp: the battle's pause dialog.
// Depends on: PopUpBase, SingletonClass (nextScene), LanguageData, eng actions.
#include "battle/GamePausePopUp.h"

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "progress/SingletonClass.h"
#include "screenkit/SceneRegistry.h"

namespace {
// Plays the pause dialog as a slide in, one choice and a slide out, then calls one of the two
// callbacks stored by ResourceInit. SetOpenPopUp clears _leaving and SetHidePopUp sets it, so the
// first choice wins. The choice travels in the action at the end of the resume button's slide,
// which passes it to SetEndPause.
constexpr float kOffScreenX = 1200.0f;
constexpr float kSlideTime = 0.5f;
constexpr int kResumeLine = 33;
constexpr int kTownLine = 17;
}  // namespace

GamePausePopUp::GamePausePopUp() : PopUpBase("Panel_pause") {}

bool GamePausePopUp::ResourceInit(eng::Node* root, std::function<void()> resume,
                                  std::function<void()> leave) {
    _resume = std::move(resume);
    _leave = std::move(leave);
    // Cleared before binding, so a failed bind leaves null pointers, which the open and hide calls
    // check, and not widgets of an earlier scene.
    _resumeButton = _townButton = _cover = nullptr;
    return PopUpBase::ResourceInit(root);
}

void GamePausePopUp::BindWidgets() {
    _cover = Find("Panel_up");
    _resumeButton = BindButton("Button_resume");
    _townButton = BindButton("Button_town");
    BindText("Button_resume/Text_name", TextTable::Ui, kResumeLine);
    BindText("Button_town/Text_name", TextTable::Ui, kTownLine);
    // Both buttons come to rest at this x; the town button's own x is not read.
    if (_resumeButton) _restX = _resumeButton->getPositionX();
}

void GamePausePopUp::SetOpenPopUp() {
    if (!IsBound() || !_resumeButton || !_townButton) return;
    _leaving = false;
    GetPanel()->setVisible(true);
    if (_cover) _cover->setVisible(false);
    for (eng::Node* button : {_resumeButton, _townButton}) {
        button->stopAllActions();
        // Resume enters from the left and town from the right; on leaving each carries on to the
        // opposite side.
        button->setPositionX(button == _resumeButton ? -kOffScreenX : kOffScreenX);
        button->runAction(
            eng::EaseBackOut::create(eng::MoveTo::create(kSlideTime, {_restX, button->getPositionY()})));
    }
}

void GamePausePopUp::SetPopUpBtn(const std::string& name) {
    if (name == "Button_resume") SetHidePopUp(kResume);
    if (name == "Button_town") SetHidePopUp(kGoToTown);
}

void GamePausePopUp::SetHidePopUp(int choice) {
    if (!GetIsVisible() || _leaving || !_resumeButton || !_townButton) return;
    _leaving = true;
    if (_cover) _cover->setVisible(true);
    _resumeButton->stopAllActions();
    _townButton->stopAllActions();
    _townButton->runAction(eng::EaseBackIn::create(
        eng::MoveTo::create(kSlideTime, {-kOffScreenX, _townButton->getPositionY()})));
    // Both slides last 0.5 s, so one callback on this button serves for the pair.
    _resumeButton->runAction(
        eng::Sequence::create(eng::EaseBackIn::create(eng::MoveTo::create(
                                  kSlideTime, {kOffScreenX, _resumeButton->getPositionY()})),
                              eng::CallFunc::create([this, choice] { SetEndPause(choice); })));
}

void GamePausePopUp::SetEndPause(int choice) {
    if (!IsBound()) return;
    Unvisible(GetPanel());
    _leaving = false;
    if (choice == kGoToTown) {
        SingletonClass::getInstance().nextScene = SceneRegistry::SCENE_TOWN;
        // Any choice other than kGoToTown takes the resume branch below.
        if (_leave) _leave();
    } else if (_resume) {
        _resume();
    }
}
