// NamePopUp: name entry; see the header.
// Depends on: PopUpBase, PlayerData, LanguageData, ScreenLanguage, engine/ui (TextField, Text).
#include "dialogs/NamePopUp.h"

#include "app/ScreenLanguage.h"
#include "data/LanguageData.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "profile/PlayerData.h"

NamePopUp::NamePopUp() : PopUpBase("Panel_name", Style{kPressScale, true, 100, kDialogPanelsFile}) {}

void NamePopUp::BindWidgets() {
    _field = FindAs<eng::TextField>("TextField");
    ScreenLanguage::LocaliseFont(_field);
    if (_field != nullptr) _field->setPlaceHolder(LanguageData::getInstance().GetUi(kHintLine));
    BindText("Text_title", TextTable::Message, kTitleMessage);
    if (TryFind("Text_close") != nullptr) BindText("Text_close", TextTable::Ui, kCloseLabelEntry);
    BindButton("Button_close");
}

void NamePopUp::SetPopUpBtn(const std::string& name) {
    if (name != "Button_close") return;
    const std::string typed = _field != nullptr ? _field->getString() : std::string();
    PlayerData::getInstance().userName = typed.empty() ? LanguageData::getInstance().GetUi(kDefaultNameLine) : typed;
    if (_field != nullptr) _field->detachWithIME();
    SetHidePopUp();
}
