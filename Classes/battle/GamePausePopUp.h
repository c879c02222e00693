// GamePausePopUp: the pause dialog of a battle ("Panel_pause"). Its two
// buttons slide in from both sides; "Button_resume" goes back to the fight,
// "Button_town" gives the battle up and returns to the town without a result
// (nothing is paid, no mission moves).
//
// The battle scene builds it on its layout root and gives it its two ways on:
//   pausePopUp->ResourceInit(root, [this] { SetGameState(GAME_STATE_PLAY); },
//                            [this] { SetNextSpine(); });
//   entering GAME_STATE_PAUSE: pausePopUp->SetOpenPopUp();
//   back key while paused and GetIsVisible(): pausePopUp->SetHidePopUp(0);
// Giving up sets nextScene to the town before `leave` runs.
// Depends on: PopUpBase (the dialog frame), SingletonClass (nextScene),
// LanguageData (UI lines 33 and 17), the engine's nodes and actions.
#pragma once

#include <functional>
#include <string>

#include "dialogs/PopUpBase.h"

class GamePausePopUp : public PopUpBase {
public:
    static constexpr int kResume = 0;
    static constexpr int kGoToTown = 1;

    GamePausePopUp();

    // Binds "Panel_pause" under the scene's layout root; false when missing.
    bool ResourceInit(eng::Node* root, std::function<void()> resume, std::function<void()> leave);
    using PopUpBase::ResourceInit;

    // Shows the panel and slides the buttons in (no scaling, no time-scale change).
    void SetOpenPopUp();
    // Slides the buttons out; when they are gone, SetEndPause(choice). One
    // way out per opening: a second choice while they leave is ignored.
    void SetHidePopUp(int choice);
    // Closing without a choice is resuming.
    void SetHidePopUp() override { SetHidePopUp(kResume); }
    // Hides the panel and resumes (kResume) or leaves for the town (kGoToTown).
    void SetEndPause(int choice);
    void SetPopUpBtn(const std::string& name) override;

protected:
    void BindWidgets() override;

private:
    eng::Node* _cover = nullptr;  // "Panel_up": covers the dialog while it leaves
    eng::Node* _resumeButton = nullptr;
    eng::Node* _townButton = nullptr;
    float _restX = 0.0f;
    bool _leaving = false;
    std::function<void()> _resume;
    std::function<void()> _leave;
};
