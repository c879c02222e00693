// OptionPopUp: settings and cloud copy; see the header.
// Depends on: PopUpBase, SingletonClass, PlayerData, GameSharing, SoundSwitches, UiSound.
#include "dialogs/OptionPopUp.h"

#include "app/SoundSwitches.h"
#include "app/UiSound.h"
#include "dialogs/PlaceChooserPopUp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "host/GameSharing.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"

namespace {

// Static labels and their UI entries.
struct Label {
    const char* name;
    int entry;
};
constexpr Label kLabels[] = {
    {"Text_title", 5},     {"Text_close", PopUpBase::kCloseLabelEntry},
    {"Text_credit", 26},   {"Text_control", 27},
    {"Text_left", 28},     {"Text_right", 29},
    {"Text_savedata", 30}, {"Text_load", 31},
    {"Text_save", 32},
};

void ShowIf(eng::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

}  // namespace

OptionPopUp::OptionPopUp() : PopUpBase("Panel_option", Style{kPressScale, true, 100, kDialogPanelsFile}) {}

void OptionPopUp::BindWidgets() {
    for (const Label& label : kLabels) BindText(label.name, TextTable::Ui, label.entry);
    for (const char* name : {"Button_close", "Button_save", "Button_load"}) BindButton(name);
    for (const char* name : {"Button_bgm", "Button_sound", "Button_left", "Button_right"}) {
        BindButton(name, [this](eng::Node* sender, eng::TouchEventType phase) { CheckPopUpTouch(sender, phase); });
    }
    _bgmOn = Find("bgm_on");
    _soundOn = Find("sound_on");
    _leftOn = Find("left_on");
    _rightOn = Find("right_on");
    // A desktop player says where they are here (hidden where the host knows it).
    _place = BindButton("Button_place");
    BindText("Button_place/Text_place", TextTable::Ui, PlaceChooserPopUp::kOpenLabelLine);
}

void OptionPopUp::ResetUI() {
    const SingletonClass& game = SingletonClass::getInstance();
    ShowIf(_bgmOn, game.isBgm == 0);
    ShowIf(_soundOn, game.isSoundFx == 0);
    ShowIf(_leftOn, game.myUnitLocation == 1);
    ShowIf(_rightOn, game.myUnitLocation != 1);
    ShowIf(_place, PlaceChooserPopUp::IsOffered());
}

void OptionPopUp::CheckPopUpTouch(eng::Node* sender, eng::TouchEventType phase) {
    if (sender == nullptr || phase != eng::TouchEventType::ENDED || !IsOpen()) return;
    UiSound::PlayClick();  // before the switch: turning effects on or off still clicks as it was
    SetCheckBtn(sender->getName());
    ResetUI();
}

void OptionPopUp::SetCheckBtn(const std::string& name) {
    SingletonClass& game = SingletonClass::getInstance();
    if (name == "Button_bgm") {
        game.isBgm = game.isBgm != 0 ? 0 : 1;
        SoundSwitches::Apply();
    } else if (name == "Button_sound") {
        game.isSoundFx = game.isSoundFx != 0 ? 0 : 1;
        SoundSwitches::Apply();
    } else if (name == "Button_left") {
        game.myUnitLocation = 1;
    } else if (name == "Button_right") {
        game.myUnitLocation = 0;
    }
}

void OptionPopUp::SetPopUpBtn(const std::string& name) {
    if (name == "Button_close") {
        PlayerData::getInstance().SaveData();
        SetHidePopUp();
    } else if (name == "Button_save") {
        PlayerData::getInstance().SaveData();
        GameSharing::CloudSave();
    } else if (name == "Button_load") {
        GameSharing::CloudLoad();
    } else if (name == "Button_place") {
        PlaceChooserPopUp::getInstance().Open(GetPanel());
    }
}
