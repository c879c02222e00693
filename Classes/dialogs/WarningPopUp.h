// WarningPopUp: the shared dialog that says why an action was refused
// ("Panel_warning"). Opening plays the alert sound (every time, even when the
// same warning is already shown) and shows message entry type + 4 in
// "Text_content"; "Button_yes" clicks and closes. Once bound it also shows
// the profile's warning that progress is not being saved. A process-wide singleton,
// re-bound by each scene that shows it, like YesNoPopUp.
// Depends on: PopUpBase, PopUpOwner, LanguageData, UiSound.
#pragma once

#include <string>

#include "dialogs/PopUpBase.h"
#include "dialogs/PopUpOwner.h"

enum WARNING_TYPE {
    WARNING_ROSTER_FULL = 0,
    WARNING_NO_TEAM = 1,
    WARNING_NO_PORTRAIT = 2,
    WARNING_NO_GOLD = 3,
    WARNING_NO_CASH = 4,
    WARNING_SELL_LIMIT = 5,
};

class WarningPopUp : public PopUpBase {
public:
    static constexpr int kMessageOffset = 4;  // the text of type t is message entry t + 4
    static constexpr int kTypeCount = 6;

    static WarningPopUp& getInstance();
    static void releaseInstance();

    bool ResourceInit(eng::Node* root, PopUpOwner* town, PopUpOwner* worldMap);
    using PopUpBase::ResourceInit;

    // Alert sound, standard opening, then the text of `type` (a type outside
    // 0..5 leaves the text as it was).
    void SetOpenPopUp(int type);
    // The message entry that says progress is not being saved; the data folder follows it.
    static constexpr int kSaveProblemMessage = 24;
    // The message entry that says the save keeps monsters this version cannot read.
    static constexpr int kRecordsKeptMessage = 39;
    // Alert sound, standard opening, then message entry `message` and
    // `folder`. While bound, this dialog is how the profile tells the player
    // (once) that saves do not reach the disk, or that the save keeps records
    // this version cannot read.
    void SetOpenSaveProblem(const std::string& folder, int message = kSaveProblemMessage);
    // Alert sound, standard opening, then `text` as it is.
    void SetOpenText(const std::string& text);
    int GetType() const { return _type; }
    void SetPopUpBtn(const std::string& name) override;

private:
    WarningPopUp();
    void BindWidgets() override;

    PopUpOwner* _town = nullptr;
    PopUpOwner* _worldMap = nullptr;
    eng::Text* _content = nullptr;
    int _type = WARNING_ROSTER_FULL;
};
