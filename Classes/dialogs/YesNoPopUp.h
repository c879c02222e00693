// YesNoPopUp: the shared confirmation dialog ("Panel_yesno"). It asks the
// question of its POPUP_TYPE in "Text_content"; "Button_yes" hands the action
// to the scene it is attached to and closes, "Button_no" clicks and closes.
// The handler plays no click of its own (the action that follows may).
// A process-wide singleton: each scene that shows it calls ResourceInit(root,
// town, worldMap) with itself in one slot and null in the other.
// Depends on: PopUpBase, PopUpOwner, LanguageData, ShellRequests (quit), UiSound.
#pragma once

#include <functional>
#include <string>

#include "dialogs/PopUpBase.h"
#include "dialogs/PopUpOwner.h"

enum POPUP_TYPE {
    POPUP_SELL = 0,
    POPUP_SUMMON_NORMAL = 1,
    POPUP_SUMMON_RARE = 2,
    POPUP_SUMMON_PREMIUM = 3,
    POPUP_SUMMON_LOCATION_CASH = 4,
    POPUP_SUMMON_LOCATION_GOLD = 5,
    POPUP_EVOLVE_FIRST = 6,
    POPUP_EVOLVE_SECOND = 7,
    POPUP_QUIT = 8,
    POPUP_ASK = 9,  // a question the caller words, with its own action (Ask)
};

class YesNoPopUp : public PopUpBase {
public:
    static YesNoPopUp& getInstance();
    static void releaseInstance();

    bool ResourceInit(eng::Node* root, PopUpOwner* town, PopUpOwner* worldMap);
    using PopUpBase::ResourceInit;

    // Standard opening, then the question of `type`.
    void SetOpenPopUp(int type);
    // Standard opening with `question`; "Button_yes" runs `onYes` (once) and
    // closes, "Button_no" only closes.
    void Ask(const std::string& question, std::function<void()> onYes);
    // The sale price POPUP_SELL names (0 until set).
    void SetSubValue(int value) { _subValue = value; }
    int GetSubValue() const { return _subValue; }
    int GetType() const { return _type; }
    void SetPopUpBtn(const std::string& name) override;

    // The question of a type: "%d %s" with its number and message, or the
    // message alone; "" for a type outside 0..8.
    std::string GetQuestion(int type) const;

private:
    YesNoPopUp();
    void BindWidgets() override;
    void RunAction();

    PopUpOwner* _town = nullptr;
    PopUpOwner* _worldMap = nullptr;
    eng::Text* _content = nullptr;
    int _type = POPUP_SELL;
    int _subValue = 0;
    std::function<void()> _onYes;  // POPUP_ASK only
};
