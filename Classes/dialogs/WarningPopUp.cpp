// WarningPopUp: refused actions explained; see the header.
// Depends on: PopUpBase, LanguageData, UiSound, engine/ui/Text, PlayerData
// (its save-problem warning).
#include "dialogs/WarningPopUp.h"

#include <memory>

#include "engine/ui/Text.h"
#include "profile/PlayerData.h"
#include "screenkit/UiSound.h"

namespace {

std::unique_ptr<WarningPopUp>& Instance() {
    static std::unique_ptr<WarningPopUp> instance;
    return instance;
}

}  // namespace

WarningPopUp& WarningPopUp::getInstance() {
    std::unique_ptr<WarningPopUp>& instance = Instance();
    if (!instance) instance.reset(new WarningPopUp());
    return *instance;
}

void WarningPopUp::releaseInstance() {
    Instance().reset();
}

WarningPopUp::WarningPopUp()
    : PopUpBase("Panel_warning", Style{kPressScale, /*clickSound=*/false, /*z=*/210, kDialogPanelsFile}) {}

bool WarningPopUp::ResourceInit(eng::Node* root, PopUpOwner* town, PopUpOwner* worldMap) {
    _town = town;
    _worldMap = worldMap;
    if (!PopUpBase::ResourceInit(root)) return false;
    RaiseToStyleZ();
    // The profile tells the player once that saves do not reach the disk;
    // while no bound dialog can show it, the warning waits for the next one.
    PlayerData::getInstance().SetSaveProblemHandler([](const PlayerData::SaveProblem& problem) {
        WarningPopUp* popUp = Instance().get();
        if (popUp == nullptr || !popUp->IsBound()) return false;
        const bool kept = problem.kind == PlayerData::SaveProblem::Kind::RECORDS_KEPT;
        popUp->SetOpenSaveProblem(problem.folder, kept ? kRecordsKeptMessage : kSaveProblemMessage);
        return true;
    });
    return true;
}

void WarningPopUp::BindWidgets() {
    _content = BindLabel("Text_content");
    BindButton("Button_yes");
}

void WarningPopUp::SetOpenPopUp(int type) {
    if (!IsBound()) return;
    UiSound::PlayAlert();
    PlayOpenAnimation();
    _type = type;
    if (_content != nullptr && type >= 0 && type < kTypeCount) {
        _content->setString(LanguageData::getInstance().GetMessage(type + kMessageOffset));
    }
}

void WarningPopUp::SetOpenSaveProblem(const std::string& folder, int message) {
    SetOpenText(LanguageData::getInstance().GetMessage(message) + "\n" + folder);
}

void WarningPopUp::SetOpenText(const std::string& text) {
    if (!IsBound()) return;
    UiSound::PlayAlert();
    PlayOpenAnimation();
    if (_content != nullptr) _content->setString(text);
}

void WarningPopUp::SetPopUpBtn(const std::string& name) {
    if (name != "Button_yes") return;
    UiSound::PlayClick();
    SetHidePopUp();
}
