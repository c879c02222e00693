// NamePopUp: name entry; see the header.
// Depends on: PopUpBase, PlayerData, LanguageData, ScreenLanguage, engine/ui (TextField, Text).
#include "dialogs/NamePopUp.h"

#include "data/LanguageData.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "profile/PlayerData.h"
#include "screenkit/ScreenLanguage.h"

// Takes the typed name into PlayerData when the close button is released. BindWidgets keeps the
// text field that SetPopUpBtn reads later; without a field the dialog still closes and sets the
// default name.
NamePopUp::NamePopUp() : PopUpBase("Panel_name", Style{kPressScale, true, 100, kDialogPanelsFile}) {}

void NamePopUp::BindWidgets() {
    _field = FindAs<eng::TextField>("TextField");
    ScreenLanguage::LocaliseFont(_field);
    if (_field != nullptr) _field->setPlaceHolder(LanguageData::getInstance().GetUi(kHintLine));
    BindText("Text_title", TextTable::Message, kTitleMessage);
    _hint = BindText("Text_hint", TextTable::Message, kConfirmMessage);
    if (_hint != nullptr) _hint->setVisible(false);
    if (TryFind("Text_close") != nullptr) BindText("Text_close", TextTable::Ui, kCloseLabelEntry);
    BindButton("Button_close");
}

bool NamePopUp::IsBlank(const std::string& name) {
    return name.find_first_not_of(" \t\r\n") == std::string::npos;
}

void NamePopUp::SetPopUpBtn(const std::string& name) {
    if (name != "Button_close" || _field == nullptr) return;
    const std::string typed = _field->getString();
    if (IsBlank(typed)) {
        // never named silently: the suggested name becomes the field's own
        // text, and the next touch confirms it
        _field->setString(LanguageData::getInstance().GetUi(kDefaultNameLine));
        if (_hint != nullptr) _hint->setVisible(true);
        return;
    }
    PlayerData::getInstance().userName = typed;
    if (_hint != nullptr) _hint->setVisible(false);
    _field->detachWithIME();
    SetHidePopUp();
}
