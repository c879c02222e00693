// GameTutorialHand: the first battle's pointing hand.
// Depends on: eng nodes, actions, Director (scheduler time scale).
#include "battle/GameTutorialHand.h"

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

bool GameTutorialHand::ResourceInit(eng::Node* root) {
    _panel = root ? root->getChildByName("Panel_tutorial") : nullptr;
    _hand = _panel ? _panel->getChildByName("tutorial") : nullptr;
    if (!_hand) {
        eng::logMessage("GameTutorialHand: the layout has no \"Panel_tutorial\" with a \"tutorial\" hand");
        // Clearing the panel keeps one rule: a non-null _panel means _hand is set too, so the
        // other methods test only the panel.
        _panel = nullptr;
        return false;
    }
    return true;
}

bool GameTutorialHand::GetIsVisible() const {
    return _panel && _panel->isVisible();
}

void GameTutorialHand::SetFirstTutorial(eng::Vec2 position) {
    // Repeated calls while the hand is shown would otherwise restart its movement.
    if (!_panel || _panel->isVisible()) return;
    eng::Director::getInstance()->getScheduler()->setTimeScale(kSlowTimeScale);
    _panel->setVisible(true);
    _hand->stopAllActions();
    _hand->setPosition(position);
    const eng::Vec2 lowered{position.x, position.y - kBobDistance};
    // For (400, 300) the hand moves to (400, 270) and back. One cycle takes 0.01 scaled seconds,
    // about one real second.
    _hand->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::EaseBackIn::create(eng::MoveTo::create(kBobTime, lowered)),
                              eng::EaseBackOut::create(eng::MoveTo::create(kBobTime, position)))));
}

void GameTutorialHand::SetCloseTutorial() {
    // Without this check, closing a hidden hand would bring back full speed while a tip dialog
    // still slows the battle.
    if (!GetIsVisible()) return;
    _panel->setVisible(false);
    eng::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}
