// GamePausePopUp: the battle's pause dialog.
// Depends on: SingletonClass (nextScene), LanguageData, eng nodes, actions, audio.
#include "battle/GamePausePopUp.h"

#include <string>

#include "data/LanguageData.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/services/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progress/SingletonClass.h"

namespace {
constexpr float kOffScreenX = 1200.0f;
constexpr float kSlideTime = 0.5f;
constexpr int kResumeLine = 33;
constexpr int kTownLine = 17;
constexpr int kTown = 0;
}  // namespace

struct GamePausePopUp::Widgets {
    eng::Node* panel = nullptr;
    eng::Node* cover = nullptr;  // "Panel_up": covers the dialog while it leaves
    eng::Button* resume = nullptr;
    eng::Button* town = nullptr;
    float restX = 0.0f;
};

GamePausePopUp::GamePausePopUp() = default;
GamePausePopUp::~GamePausePopUp() = default;

bool GamePausePopUp::ResourceInit(eng::Node* root, std::function<void()> resume, std::function<void()> leave) {
    _resume = std::move(resume);
    _leave = std::move(leave);
    _ui.reset();
    eng::Node* panel = root ? root->getChildByName("Panel_pause") : nullptr;
    if (!panel) {
        eng::logMessage("GamePausePopUp: the layout has no \"Panel_pause\"");
        return false;
    }
    auto ui = std::make_unique<Widgets>();
    ui->panel = panel;
    panel->setPositionX(eng::Director::getInstance()->getWinSize().width / 2.0f);
    ui->cover = panel->getChildByName("Panel_up");
    ui->resume = panel->getChildByName<eng::Button>("Button_resume");
    ui->town = panel->getChildByName<eng::Button>("Button_town");
    if (!ui->resume || !ui->town) {
        eng::logMessage("GamePausePopUp: \"Panel_pause\" lacks \"Button_resume\" or \"Button_town\"");
        return false;
    }
    ui->restX = ui->resume->getPositionX();
    const std::pair<eng::Button*, int> buttons[] = {{ui->resume, kResumeLine}, {ui->town, kTownLine}};
    for (const auto& [button, line] : buttons) {
        if (auto* label = button->getChildByName<eng::Text>("Text_name"))
            label->setString(LanguageData::getInstance().GetUi(line));
        const int choice = button == ui->resume ? kResume : kGoToTown;
        button->addTouchEventListener([this, choice](eng::Node* sender, eng::TouchEventType phase) {
            if (phase == eng::TouchEventType::BEGAN) sender->setScale(1.1f);
            if (phase == eng::TouchEventType::CANCELED) sender->setScale(1.0f);
            if (phase != eng::TouchEventType::ENDED) return;
            eng::audio().playEffect("res/GameRes/sound/button1.wav");
            sender->setScale(1.0f);
            SetHidePopUp(choice);
        });
    }
    _ui = std::move(ui);
    return true;
}

bool GamePausePopUp::GetIsVisible() const {
    return _ui && _ui->panel->isVisible();
}

void GamePausePopUp::SetOpenPopUp() {
    if (!_ui) return;
    Widgets& ui = *_ui;
    _closing = false;
    ui.panel->setVisible(true);
    if (ui.cover) ui.cover->setVisible(false);
    for (eng::Button* button : {ui.resume, ui.town}) {
        button->stopAllActions();
        button->setPositionX(button == ui.resume ? -kOffScreenX : kOffScreenX);
        button->runAction(
            eng::EaseBackOut::create(eng::MoveTo::create(kSlideTime, {ui.restX, button->getPositionY()})));
    }
}

void GamePausePopUp::SetHidePopUp(int choice) {
    // One way out per pause: a second touch while the buttons leave is ignored.
    if (!_ui || !GetIsVisible() || _closing) return;
    _closing = true;
    Widgets& ui = *_ui;
    if (ui.cover) ui.cover->setVisible(true);
    ui.resume->stopAllActions();
    ui.town->stopAllActions();
    ui.town->runAction(
        eng::EaseBackIn::create(eng::MoveTo::create(kSlideTime, {-kOffScreenX, ui.town->getPositionY()})));
    ui.resume->runAction(eng::Sequence::create(
        eng::EaseBackIn::create(eng::MoveTo::create(kSlideTime, {kOffScreenX, ui.resume->getPositionY()})),
        eng::CallFunc::create([this, choice] { SetEndPause(choice); })));
}

void GamePausePopUp::SetEndPause(int choice) {
    if (!_ui) return;
    _ui->panel->setVisible(false);
    _closing = false;
    if (choice == kGoToTown) {
        SingletonClass::getInstance().nextScene = kTown;
        if (_leave) _leave();
    } else if (_resume) {
        _resume();
    }
}
