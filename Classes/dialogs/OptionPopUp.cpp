// OptionPopUp: settings and cloud copy; see the header.
// Depends on: PopUpBase, SingletonClass, PlayerData, GameSharing, SoundSwitches, UiSound.
#include "dialogs/OptionPopUp.h"

#include <ctime>
#include <optional>
#include <string_view>

#include <filesystem>
#include "dialogs/WarningPopUp.h"
#include "dialogs/YesNoPopUp.h"

#include "dialogs/PlaceChooserPopUp.h"
#include "dialogs/StatusLine.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "host/GameSharing.h"
#include "profile/PlayerData.h"
#include "progress/SingletonClass.h"
#include "screenkit/SoundSwitches.h"
#include "screenkit/UiSound.h"

namespace {

constexpr int kSavedMessage = 32;     // "Progress saved to:", the folder on the next line
constexpr int kNotSavedMessage = 24;  // the save folder cannot be used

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

constexpr int kCloudLoadLine = 37;    // message: load the copy of {date}, account Lv.{level}?
constexpr int kNoCloudSaveLine = 38;  // message: no cloud copy to load

// Every `mark` in `text` becomes `value`; the value is never read as a mark.
void ReplaceAll(std::string& text, std::string_view mark, const std::string& value) {
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size())) {
        text.replace(at, mark.size(), value);
    }
}

// A mark is null when the panel has no node of that name; the other marks still work.
void ShowIf(eng::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

}  // namespace

OptionPopUp::OptionPopUp() : PopUpBase("Panel_option", Style{kPressScale, true, 100, kDialogPanelsFile}) {}

void OptionPopUp::BindWidgets() {
    for (const Label& label : kLabels) BindText(label.name, TextTable::Ui, label.entry);
    for (const char* name : {"Button_close", "Button_save", "Button_load"}) BindButton(name);
    for (const char* name : {"Button_bgm", "Button_sound", "Button_left", "Button_right"}) {
        BindButton(name,
                   [this](eng::Node* sender, eng::TouchEventType phase) { CheckPopUpTouch(sender, phase); });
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
    // IsOpen() is false during the closing animation, so a late tap changes no setting.
    if (sender == nullptr || phase != eng::TouchEventType::ENDED || !IsOpen()) return;
    UiSound::PlayClick();  // before the switch: turning effects on or off still clicks as it was
    SetCheckBtn(sender->getName());
    ResetUI();
}

void OptionPopUp::SetCheckBtn(const std::string& name) {
    SingletonClass& game = SingletonClass::getInstance();
    if (name == "Button_bgm") {
        // Any nonzero value becomes 0, so the flag is 0 or 1 after the first tap.
        game.isBgm = game.isBgm != 0 ? 0 : 1;
        SoundSwitches::Apply();
    } else if (name == "Button_sound") {
        game.isSoundFx = game.isSoundFx != 0 ? 0 : 1;
        SoundSwitches::Apply();
    } else if (name == "Button_left") {
        // The side buttons set a value instead of toggling it: tapping the chosen side again
        // changes nothing.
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
        // said on screen: the desktop build has no other sign that Save did anything
        const bool saved = PlayerData::getInstance().SaveData();
        GameSharing::CloudSave();
        const std::string folder =
            std::filesystem::path(eng::SettingsStore::getInstance().getPath()).parent_path().string();
        StatusLine::Show(
            dynamic_cast<eng::Text*>(TryFind("Text_status")),
            LanguageData::getInstance().GetMessage(saved ? kSavedMessage : kNotSavedMessage) + "\n" + folder);
    } else if (name == "Button_load") {
        AskCloudLoad();
    } else if (name == "Button_place") {
        PlaceChooserPopUp::getInstance().Open(GetPanel());
    }
}

void OptionPopUp::AskCloudLoad() {
    if (!GameSharing::HostDescribesCloudCopy()) {
        GameSharing::CloudLoad();  // the host's own file picker is the player's choice
        return;
    }
    const LanguageData& text = LanguageData::getInstance();
    const std::optional<GameSharing::CloudInfo> info =
        GameSharing::GetCloudInfo(PlayerData::kAccountLevelKey);
    if (!info) {
        WarningPopUp::getInstance().SetOpenText(text.GetMessage(kNoCloudSaveLine));
        return;
    }
    std::string question = text.GetMessage(kCloudLoadLine);
    ReplaceAll(question, "{date}", FormatLocalTime(info->savedAt));
    // Stored from 0, shown from 1 as on the top bar; 64-bit for a damaged copy's INT_MAX.
    ReplaceAll(question, "{level}", std::to_string(static_cast<long long>(info->value) + 1));
    // The host keeps the local save aside before the copy takes its place.
    YesNoPopUp::getInstance().Ask(question, [] { GameSharing::CloudLoad(); });
}

std::string OptionPopUp::FormatLocalTime(long long secondsSince1970) {
    const std::time_t when = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr) return "?";
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0) return "?";
    return text;
}
