// MissionPopUp: the daily quest board of the town. It lists the four daily
// quests with their progress, reward and state, lets the player take a
// reward once a quest's goal is reached, and shows a clock counting down to
// the next three-hour refresh (updated once a second, whether the board is
// open or not). The quests themselves are SingletonClass's.
// Depends on: PopUpBase, SingletonClass (quests, questTime), TownOwner
// (quest badge), InfoTop, LanguageData, eng::wallClockSeconds.
#pragma once

#include <array>
#include <string>

#include "dialogs/PopUpBase.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class TownOwner;

class MissionPopUp : public PopUpBase {
public:
    static constexpr int kUiRunningLine = 24;  // "Text_state" of a quest not yet taken
    static constexpr int kUiTakenLine = 25;    // ... of a quest whose reward was taken

    MissionPopUp();

    bool ResourceInit(eng::Node* root, TownOwner* town);
    using PopUpBase::ResourceInit;

    void ResetUI() override;
    void SetHidePopUp() override;
    // Advances the refresh clock; the town calls it every frame.
    void CheckTime(float dt);
    // Takes the reward of quest i (0..3) when it is waiting.
    void SetClearQuest(int quest);
    void SetPopUpBtn(const std::string& name) override;

    // "%02d:%02d:%02d" of a whole number of seconds left (0 or less: "").
    static std::string FormatClock(double secondsLeft);

private:
    struct QUEST_ROW {
        eng::Text* name = nullptr;
        eng::Text* content = nullptr;
        eng::Button* button = nullptr;
        eng::Text* state = nullptr;
        eng::Text* cost = nullptr;
    };

    void BindWidgets() override;

    TownOwner* town = nullptr;
    eng::Text* titleText = nullptr;
    eng::Text* timeText = nullptr;
    std::array<QUEST_ROW, 4> questRows{};
    float clockAccum = 0.0f;
};
