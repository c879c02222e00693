// FirstEventPopUp: the town's portrait choice on a new game ("Panel_event" of
// the town's layout). Six portraits; the first is selected when it opens, so a
// portrait is always chosen. Closing saves the choice: the portrait stands for
// the player in every story.
// Depends on: PopUpBase, WarningPopUp, PlayerData, LanguageData.
#pragma once

#include <array>
#include <string>

#include "dialogs/PopUpBase.h"

class FirstEventPopUp : public PopUpBase {
public:
    static constexpr int kPortraitCount = 6;

    FirstEventPopUp();

    void SetOpenPopUp();
    // Selects portrait `choice` (0..5): eventUserNumber becomes choice + 1.
    void ResetUI(int choice);
    using PopUpBase::ResetUI;
    void SetPopUpBtn(const std::string& name) override;

private:
    void BindWidgets() override;

    std::array<eng::Node*, kPortraitCount> marks{};
};
