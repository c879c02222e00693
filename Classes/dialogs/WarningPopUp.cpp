// WarningPopUp: refused actions explained; see the header.
// Depends on: PopUpBase, LanguageData, UiSound, engine/ui/Text.
#include "dialogs/WarningPopUp.h"

#include <memory>

#include "app/UiSound.h"
#include "engine/ui/Text.h"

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

void WarningPopUp::releaseInstance() { Instance().reset(); }

WarningPopUp::WarningPopUp()
    : PopUpBase("Panel_warning", Style{kPressScale, /*clickSound=*/false, /*z=*/210, kDialogPanelsFile}) {}

bool WarningPopUp::ResourceInit(eng::Node* root, PopUpOwner* town, PopUpOwner* worldMap) {
    _town = town;
    _worldMap = worldMap;
    return PopUpBase::ResourceInit(root);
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

void WarningPopUp::SetPopUpBtn(const std::string& name) {
    if (name != "Button_yes") return;
    UiSound::PlayClick();
    SetHidePopUp();
}
