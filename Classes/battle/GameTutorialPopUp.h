// GameTutorialPopUp: the in-battle tip that explains a touch mechanic the
// first time the player meets it ("Panel_tutorial2"). While it is open the
// whole battle runs at a hundredth of its speed.
//
// The battle scene builds it on its layout root (ResourceInit) and opens it
// from InGameTutorial(type) with SetOpenPopUp(type), which also slows the
// engine's time scale to 0.01. Built with a `closed` call-back, its close
// button leaves the speed to the scene (the first battle's hand may keep it
// slow); without one it restores full speed itself.
// Depends on: PopUpBase (the dialog frame), LanguageData (message lines
// 16..20, UI line 13), UiSound, the engine's actions and scheduler.
#pragma once

#include <functional>
#include <string>

#include "battle/BattleTypes.h"
#include "dialogs/PopUpBase.h"

class GameTutorialPopUp : public PopUpBase {
public:
    static constexpr float kSlowTimeScale = 0.01f;

    GameTutorialPopUp();
    // Binds "Panel_tutorial2"; `closed` runs when the close button is pressed,
    // instead of the dialog restoring full speed itself (the scene decides).
    bool ResourceInit(eng::Node* root, std::function<void()> closed);
    using PopUpBase::ResourceInit;

    // Shows the tip of that type and slows the battle to 0.01.
    void SetOpenPopUp(GAMETUTORIAL_TYPE type);
    // "Button_close": full speed, the click, the standard closing.
    void SetPopUpBtn(const std::string& name) override;
    GAMETUTORIAL_TYPE GetType() const { return _type; }

protected:
    void BindWidgets() override;

private:
    eng::Text* _content = nullptr;
    GAMETUTORIAL_TYPE _type = GAMETUTORIAL_JUST_ATTACK;
    std::function<void()> _closed;
};
