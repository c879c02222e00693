// GameCenterPopUp: the way to the host's achievements and leaderboards
// ("Panel_gamecenter"): "Button_achive" opens the achievements screen,
// "Button_leader" leaderboard 0 (the account level), "Button_close" closes.
// Depends on: PopUpBase, GameSharing.
#pragma once

#include <string>

#include "dialogs/PopUpBase.h"

class GameCenterPopUp : public PopUpBase {
public:
    GameCenterPopUp();
    void SetPopUpBtn(const std::string& name) override;

private:
    void BindWidgets() override;
};
