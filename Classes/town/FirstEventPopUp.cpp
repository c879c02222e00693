// FirstEventPopUp: the six portraits and the close rule.
// Depends on: PopUpBase, WarningPopUp, PlayerData.
#include "town/FirstEventPopUp.h"

#include "dialogs/WarningPopUp.h"
#include "profile/PlayerData.h"

namespace {

constexpr int kTitleLine = 42;

}  // namespace

// Six portraits share this dialog's only state, the stored choice: a tap passes through
// SetPopUpBtn to ResetUI, and closing writes it to the save.
FirstEventPopUp::FirstEventPopUp() : PopUpBase("Panel_event", Style{kLargePressScale, true, 100, nullptr}) {}

void FirstEventPopUp::BindWidgets() {
    BindText("Text_title", TextTable::Ui, kTitleLine);
    BindButton("Button_close");
    BindText("Button_close/Text_close", TextTable::Ui, kCloseLabelEntry);
    for (int i = 0; i < kPortraitCount; ++i) {
        const std::string button = "Button_" + std::to_string(i + 1);
        BindButton(button);
        // An entry may be null when the layout lacks the mark, so ResetUI checks each one before
        // using it.
        marks[static_cast<std::size_t>(i)] = Find(button + "/btn_selecton");
    }
}

void FirstEventPopUp::SetOpenPopUp() {
    PopUpBase::SetOpenPopUp();
    // Overwrites whatever eventUserNumber held with 1, each time the dialog opens.
    ResetUI(0);
}

void FirstEventPopUp::ResetUI(int choice) {
    // An index outside 0..5 changes neither the stored number nor the marks. Choice 2 stores 3 and
    // leaves only marks[2] visible.
    if (choice < 0 || choice >= kPortraitCount) return;
    PlayerData::getInstance().eventUserNumber = choice + 1;
    for (int i = 0; i < kPortraitCount; ++i) {
        if (marks[static_cast<std::size_t>(i)]) marks[static_cast<std::size_t>(i)]->setVisible(i == choice);
    }
}

void FirstEventPopUp::SetPopUpBtn(const std::string& name) {
    if (name == "Button_close") {
        PlayerData& player = PlayerData::getInstance();
        // Stored choices run from 1 to 6, so 0 means none was made; the dialog then stays open
        // behind the warning.
        if (player.eventUserNumber == 0) {
            WarningPopUp::getInstance().SetOpenPopUp(WARNING_NO_PORTRAIT);
            return;
        }
        // Taps on portraits change the number in memory only; this is where it is saved.
        player.SaveData();
        SetHidePopUp();
        return;
    }
    for (int i = 0; i < kPortraitCount; ++i) {
        if (name == "Button_" + std::to_string(i + 1)) ResetUI(i);
    }
}
