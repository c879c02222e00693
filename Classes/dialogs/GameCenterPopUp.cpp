// GameCenterPopUp: achievements and leaderboards through the host; see the header.
// Depends on: PopUpBase, GameSharing.
#include "dialogs/GameCenterPopUp.h"

#include "dialogs/StatusLine.h"
#include "engine/ui/Text.h"
#include "host/GameSharing.h"

namespace {
constexpr int kAchievementsLabel = 43;
constexpr int kLeaderboardsLabel = 44;
constexpr int kAccountLevelBoard = 0;
constexpr int kUnavailableMessage = 33;  // achievements and leaderboards are not available in this version
}  // namespace

GameCenterPopUp::GameCenterPopUp()
    : PopUpBase("Panel_gamecenter", Style{kPressScale, true, 100, kDialogPanelsFile}) {}

void GameCenterPopUp::BindWidgets() {
    BindText("Text_close", TextTable::Ui, kCloseLabelEntry);
    BindText("Text_achive", TextTable::Ui, kAchievementsLabel);
    BindText("Text_leader", TextTable::Ui, kLeaderboardsLabel);
    for (const char* name : {"Button_close", "Button_achive", "Button_leader"}) BindButton(name);
    _status = dynamic_cast<eng::Text*>(TryFind("Text_status"));
    if (_status != nullptr) _status->setVisible(false);
}

void GameCenterPopUp::SetPopUpBtn(const std::string& name) {
    if (name == "Button_close") {
        SetHidePopUp();
    } else if (name == "Button_achive") {
        GameSharing::ShowAchievementsUI();
        if (!GameSharing::HostShowsGameServiceScreens()) ShowUnavailable();
    } else if (name == "Button_leader") {
        GameSharing::ShowLeaderboards(kAccountLevelBoard);
        if (!GameSharing::HostShowsGameServiceScreens()) ShowUnavailable();
    }
}

void GameCenterPopUp::ShowUnavailable() {
    // a host without the service's own screens shows nothing: say so rather than stay silent
    StatusLine::Show(_status, LanguageData::getInstance().GetMessage(kUnavailableMessage));
}
