// GameTutorialPopUp: the in-battle tip dialog.
// Depends on: LanguageData, eng nodes, actions, Director, audio.
#include "battle/GameTutorialPopUp.h"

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

namespace {
constexpr int kFirstTipLine = 16;  // message lines 16..20
constexpr int kCloseLine = 13;
}  // namespace

struct GameTutorialPopUp::Widgets {
    eng::Node* panel = nullptr;
    eng::Text* content = nullptr;
    eng::Button* closeButton = nullptr;
};

GameTutorialPopUp::GameTutorialPopUp() = default;
GameTutorialPopUp::~GameTutorialPopUp() = default;

bool GameTutorialPopUp::ResourceInit(eng::Node* root) {
    _ui.reset();
    eng::Node* panel = root ? root->getChildByName("Panel_tutorial2") : nullptr;
    if (!panel) {
        eng::logMessage("GameTutorialPopUp: the layout has no \"Panel_tutorial2\"");
        return false;
    }
    auto ui = std::make_unique<Widgets>();
    ui->panel = panel;
    panel->setPositionX(eng::Director::getInstance()->getWinSize().width / 2.0f);
    ui->content = panel->getChildByName<eng::Text>("Text_content");
    ui->closeButton = panel->getChildByName<eng::Button>("Button_close");
    if (ui->closeButton) {
        if (auto* label = ui->closeButton->getChildByName<eng::Text>("Text_close"))
            label->setString(LanguageData::getInstance().GetUi(kCloseLine));
        ui->closeButton->addTouchEventListener([this](eng::Node* sender, eng::TouchEventType phase) {
            if (phase == eng::TouchEventType::BEGAN) sender->setScale(1.1f);
            if (phase == eng::TouchEventType::CANCELED) sender->setScale(1.0f);
            if (phase != eng::TouchEventType::ENDED) return;
            sender->setScale(1.0f);
            eng::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
            eng::audio().playEffect("res/GameRes/sound/button1.wav");
            SetHidePopUp();
        });
    }
    _ui = std::move(ui);
    return true;
}

bool GameTutorialPopUp::GetIsVisible() const {
    return _ui && _ui->panel->isVisible();
}

void GameTutorialPopUp::SetOpenPopUp(GAMETUTORIAL_TYPE type) {
    if (!_ui) return;
    _type = type;
    eng::Director::getInstance()->getScheduler()->setTimeScale(kSlowTimeScale);
    eng::audio().playEffect("res/GameRes/sound/button2.wav");
    eng::Node* panel = _ui->panel;
    panel->stopAllActions();
    panel->setVisible(true);
    panel->setScale(0.0f);
    // A hundredth of a second at the slowed time scale: about one second.
    panel->runAction(eng::EaseElasticOut::create(eng::ScaleTo::create(0.01f, 1.0f)));
    if (_ui->content && type >= GAMETUTORIAL_JUST_ATTACK && type <= GAMETUTORIAL_MISS)
        _ui->content->setString(LanguageData::getInstance().GetMessage(kFirstTipLine + type));
}

void GameTutorialPopUp::SetHidePopUp() {
    if (!_ui) return;
    eng::Node* panel = _ui->panel;
    panel->stopAllActions();
    panel->runAction(eng::Sequence::create(eng::EaseBackIn::create(eng::ScaleTo::create(0.3f, 0.0f)),
                                           eng::CallFuncN::create([](eng::Node* node) { node->setVisible(false); })));
}
