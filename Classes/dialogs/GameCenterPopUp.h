// GameCenterPopUp: the way to the host's achievements and leaderboards
// ("Panel_gamecenter"): "Button_achive" opens the achievements screen,
// "Button_leader" leaderboard 0 (the account level), "Button_close" closes.
// On a host without the service's own screens (the desktop) "Text_status"
// says, for a few seconds, that they are not available in this version.
// Depends on: PopUpBase, GameSharing, StatusLine.
#pragma once

#include <string>

#include "dialogs/PopUpBase.h"

namespace eng {
class Text;
}  // namespace eng

class GameCenterPopUp : public PopUpBase {
public:
    GameCenterPopUp();
    void SetPopUpBtn(const std::string& name) override;

private:
    void BindWidgets() override;
    void ShowUnavailable();

    eng::Text* _status = nullptr;
};
