// NamePopUp: the player's name, asked during the first story ("Panel_name").
// The text field "TextField" keeps what it last held; "Button_close" (OK)
// makes its text the account name and closes. A field left empty or blank is
// not taken: the suggested name (message 34) is put into it as text, with a
// line asking to type a name or confirm that one, and the next OK takes it. The
// name is taken as typed: never used as a format, so "%s%n%d" is a name like
// any other. It is stored with the next profile save.
// Depends on: PopUpBase, PlayerData, LanguageData, engine/ui/TextField.
#pragma once

#include <string>

#include "dialogs/PopUpBase.h"

namespace eng {
class Text;
class TextField;
}  // namespace eng

class NamePopUp : public PopUpBase {
public:
    // UI entries of the name suggested to a player who types none, and of the field's hint.
    static constexpr int kDefaultNameLine = 46;
    static constexpr int kHintLine = 47;
    static constexpr int kTitleMessage = 21;
    static constexpr int kConfirmMessage = 31;

    // Empty or only spaces: not a name.
    static bool IsBlank(const std::string& name);

    NamePopUp();

    void SetPopUpBtn(const std::string& name) override;
    eng::TextField* GetTextField() const { return _field; }

private:
    void BindWidgets() override;

    eng::TextField* _field = nullptr;
    eng::Text* _hint = nullptr;
};
