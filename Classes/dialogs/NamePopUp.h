// NamePopUp: the player's name, asked during the first story ("Panel_name").
// The text field "TextField" keeps what it last held; "Button_close" makes
// its text the account name (an empty field gives "Kai") and closes. The
// name is taken as typed: never used as a format, so "%s%n%d" is a name like
// any other. It is stored with the next profile save.
// Depends on: PopUpBase, PlayerData, LanguageData, engine/ui/TextField.
#pragma once

#include <string>

#include "dialogs/PopUpBase.h"

namespace eng {
class TextField;
}

class NamePopUp : public PopUpBase {
public:
    // UI entries of the name given to a player who types none, and of the field's hint.
    static constexpr int kDefaultNameLine = 46;
    static constexpr int kHintLine = 47;
    static constexpr int kTitleMessage = 21;

    NamePopUp();

    void SetPopUpBtn(const std::string& name) override;
    eng::TextField* GetTextField() const { return _field; }

private:
    void BindWidgets() override;

    eng::TextField* _field = nullptr;
};
