// OptionPopUp: the player's settings ("Panel_option"): music and sound
// effects on or off, the side of the battlefield the player's units stand on,
// and the cloud copy of the save. The four setting buttons act on release
// only, without the press scale (CheckPopUpTouch): click, change the setting
// (sounds at once, through the audio engine's switches; the side at the next
// battle), refresh the check marks. "Button_close" saves and closes,
// "Button_save" saves and asks the host to upload, "Button_load" first asks the
// player (naming the cloud copy's date and account level; the host keeps the
// local save aside), then asks the host to download (the game restarts
// through the intro when the host reports the end).
// Depends on: PopUpBase, YesNoPopUp, WarningPopUp, SingletonClass, PlayerData,
// GameSharing, SoundSwitches, UiSound.
#pragma once

#include <string>

#include "dialogs/PopUpBase.h"

class OptionPopUp : public PopUpBase {
public:
    OptionPopUp();

    // The check marks: a mark shows the "on" state, so a muted setting shows none.
    void ResetUI() override;
    void SetPopUpBtn(const std::string& name) override;
    // The setting buttons' action by node name; unknown names do nothing.
    void SetCheckBtn(const std::string& name);
    void CheckPopUpTouch(eng::Node* sender, eng::TouchEventType phase);
    // "2026-12-24 18:05" in the device's time zone.
    static std::string FormatLocalTime(long long secondsSince1970);

private:
    void BindWidgets() override;
    // "Load": asks first, naming the cloud copy's date and account level; a
    // warning when there is no copy.
    void AskCloudLoad();

    eng::Node* _bgmOn = nullptr;
    eng::Node* _soundOn = nullptr;
    eng::Node* _leftOn = nullptr;
    eng::Node* _rightOn = nullptr;
    eng::Node* _place = nullptr;  // opens the desktop place chooser
};
