// GameTutorialHand: the pointing hand of the very first battle ("Panel_tutorial"
// with its hand "tutorial"). It shows the player which unit to touch, with
// the battle slowed to a hundredth of its speed while it is shown.
//
// The battle scene binds it on its layout root and forwards to it:
//   GameScene::SetFirstTutorial(position) -> tutorialHand.SetFirstTutorial(position)
//   GameScene::SetCloseTutorial()         -> tutorialHand.SetCloseTutorial()
// (the callers check nowStage 0 and count the showings).
// Depends on: the engine's nodes, actions and scheduler time scale.
#pragma once

#include "engine/core/Types.h"

namespace eng {
class Node;
}

class GameTutorialHand {
public:
    static constexpr float kSlowTimeScale = 0.01f;
    static constexpr float kBobDistance = 30.0f;
    static constexpr float kBobTime = 0.005f;  // about half a second at the slowed time scale

    // Finds "Panel_tutorial" under the root and its "tutorial"; false when missing.
    bool ResourceInit(eng::Node* root);
    // Shows the hand bobbing over `position` and slows the battle; nothing
    // when it is already shown.
    void SetFirstTutorial(eng::Vec2 position);
    // Hides the hand and restores full speed; nothing when it is hidden.
    void SetCloseTutorial();
    bool GetIsVisible() const;

private:
    eng::Node* _panel = nullptr;  // not owned: nodes of the scene's layout
    eng::Node* _hand = nullptr;
};
