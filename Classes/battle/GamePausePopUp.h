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
// Depends on: SingletonClass (nextScene), LanguageData (UI lines 33 and 17),
// the engine's nodes, actions and audio.
#pragma once

#include <functional>
#include <memory>

namespace eng {
class Node;
}

class GamePausePopUp {
public:
    static constexpr int kResume = 0;
    static constexpr int kGoToTown = 1;

    GamePausePopUp();
    ~GamePausePopUp();
    GamePausePopUp(const GamePausePopUp&) = delete;
    GamePausePopUp& operator=(const GamePausePopUp&) = delete;

    // Binds "Panel_pause" under the scene's layout root; false when missing.
    bool ResourceInit(eng::Node* root, std::function<void()> resume, std::function<void()> leave);
    void SetOpenPopUp();
    // Slides the buttons out; when they are gone, SetEndPause(choice).
    void SetHidePopUp(int choice);
    // Hides the panel and resumes (kResume) or leaves for the town (kGoToTown).
    void SetEndPause(int choice);
    bool GetIsVisible() const;

private:
    struct Widgets;
    std::unique_ptr<Widgets> _ui;
    std::function<void()> _resume;
    std::function<void()> _leave;
    bool _closing = false;
};
