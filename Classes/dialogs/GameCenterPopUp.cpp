// GameCenterPopUp: achievements and leaderboards through the host; see the header.
// Depends on: PopUpBase, GameSharing.
#include "dialogs/GameCenterPopUp.h"

#include "host/GameSharing.h"

namespace {
// Links the dialog's buttons to the host's screens: BindWidgets registers each button with the
// shared touch handler of PopUpBase, which passes the name of a released button to SetPopUpBtn.
// Showing a host screen does not hide the dialog; the close button does.
constexpr int kAchievementsLabel = 43;
constexpr int kLeaderboardsLabel = 44;
constexpr int kAccountLevelBoard = 0;
}  // namespace

GameCenterPopUp::GameCenterPopUp() : PopUpBase("Panel_gamecenter", Style{kPressScale, true, 100, kDialogPanelsFile}) {}

void GameCenterPopUp::BindWidgets() {
    BindText("Text_close", TextTable::Ui, kCloseLabelEntry);
    BindText("Text_achive", TextTable::Ui, kAchievementsLabel);
    BindText("Text_leader", TextTable::Ui, kLeaderboardsLabel);
    for (const char* name : {"Button_close", "Button_achive", "Button_leader"}) BindButton(name);
}

// The names must match those bound in BindWidgets; any other name does nothing.
void GameCenterPopUp::SetPopUpBtn(const std::string& name) {
    if (name == "Button_close") {
        SetHidePopUp();
    } else if (name == "Button_achive") {
        GameSharing::ShowAchievementsUI();
    } else if (name == "Button_leader") {
        GameSharing::ShowLeaderboards(kAccountLevelBoard);
    }
}
