// PopUpBase: the frame every dialog of the game is built on. A derived dialog
// names its panel, binds its widgets in BindWidgets() and acts on its buttons
// by node name in SetPopUpBtn(); the frame does the rest the same way for all:
//
//   - ResourceInit(root): finds the panel, a direct child of the scene's
//     layout root, by name (or, for a dialog that names a panel file, takes
//     the panel from that file and adds it to the root when the scene's layout
//     lacks it), centres it horizontally, makes it block touches and calls
//     BindWidgets(). Called once per scene; calling it again re-binds the
//     dialog to another scene (the shared singletons do).
//   - SetOpenPopUp(): panel shown at scale 0, scaled to 1 in 1.0 s with an
//     elastic-out ease, then ResetUI() fills it.
//   - SetHidePopUp(): scaled to 0 in 0.3 s with a back-in ease, then hidden.
//     The dialog's state stays; the next opening refills it.
//   - Touches never pass through a shown dialog: its panel takes every touch
//     that its own widgets (or whatever is drawn above it) do not.
//   - Buttons bound with BindButton grow to the press scale (1.1) while
//     pressed; on release inside they shrink back, the click sound plays
//     (unless the dialog plays its own) and SetPopUpBtn(node name) runs;
//     released outside, they shrink back and nothing runs.
//   - The back key: scenes pass their dialogs to HideTopOpen from their key
//     handler: the open one drawn on top closes first.
//
// The panel and widgets belong to the scene's node tree; the dialog keeps
// plain pointers and forgets them when the panel is destroyed with its scene,
// so a dialog that outlives its scene (a singleton) never touches a dead node:
// until it is re-bound every operation does nothing.
// Depends on: engine/core (actions, Node, Director), engine/ui (Layout,
// Button, Text, LayoutLoader, NodeInspector), LanguageData, ScreenLanguage, UiSound.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "data/LanguageData.h"
#include "engine/ui/Widget.h"

namespace eng {
class Button;
class Layout;
class Text;
}  // namespace eng

class PopUpBase {
public:
    static constexpr float kOpenTime = 1.0f;
    static constexpr float kHideTime = 0.3f;
    static constexpr float kPressScale = 1.1f;
    static constexpr float kLargePressScale = 1.05f;  // the big dialogs (briefing, slots, summon, result ...)
    static constexpr int kCloseLabelEntry = 13;       // "Text_close": UI entry 13 in every dialog
    // Where the panels of the shared dialogs live when a scene's layout lacks them.
    static constexpr const char* kDialogPanelsFile = "DialogPanels.csb";

    struct Style {
        float pressScale = kPressScale;
        bool clickSound = true;           // false: the dialog's actions play their own sounds
        int z = 100;                      // z of a panel taken from the panel file (higher = on top)
        const char* panelFile = nullptr;  // layout file holding the panel when the scene's layout has none
        bool modal = true;  // false: touches outside the panel's own widgets reach what lies below
    };

    PopUpBase(const PopUpBase&) = delete;
    PopUpBase& operator=(const PopUpBase&) = delete;
    virtual ~PopUpBase();

    // Binds the dialog to the scene whose layout root is given. False (and
    // logged) when the panel cannot be found; the dialog then does nothing.
    bool ResourceInit(eng::Node* root);

    // The standard opening, then ResetUI(). Not virtual: a dialog that opens
    // with an argument or differently declares its own SetOpenPopUp.
    void SetOpenPopUp();
    // The standard closing. Nothing happens when hidden or already closing.
    virtual void SetHidePopUp();
    // Whether the panel is shown (also during the closing animation).
    bool GetIsVisible() const;
    // Shown and not closing: what the back key acts on. A dialog with its own
    // closing motion says when it is on its way out.
    virtual bool IsOpen() const;
    // The end step of the closing animation.
    void Unvisible(eng::Node* node);
    // The action of the button with this node name; unknown names do nothing.
    virtual void SetPopUpBtn(const std::string& name) = 0;
    // The touch handler of every button bound with BindButton.
    void ButtonPopUpTouch(eng::Node* sender, eng::TouchEventType phase);
    // Refreshes the contents; the standard opening ends with it.
    virtual void ResetUI() {}

    eng::Layout* GetPanel() const { return _panel; }
    const std::string& GetPanelName() const { return _panelName; }
    bool IsBound() const { return _panel != nullptr; }

    // Back-key helpers. GetTopOpen gives the open dialog drawn over all the
    // other open ones of the list (what the player sees on top), whatever
    // the list's order or the order they opened in; HideTopOpen closes it.
    // Both give null when none of them is open; nulls in the list are skipped.
    static PopUpBase* GetTopOpen(std::initializer_list<PopUpBase*> dialogs);
    static PopUpBase* HideTopOpen(std::initializer_list<PopUpBase*> dialogs);
    // Whether any of them is shown, closing ones included: a back press that
    // found none open but one still leaving was meant for that one.
    static bool AnyVisible(std::initializer_list<PopUpBase*> dialogs);

protected:
    explicit PopUpBase(std::string panelName);
    PopUpBase(std::string panelName, Style style);

    // Finds the widgets under GetPanel() and binds the buttons; runs inside
    // ResourceInit once the panel is found (pointers from an earlier scene
    // must all be replaced here).
    virtual void BindWidgets() = 0;

    // Under the panel: a '/'-path of names, else the first descendant of that
    // name. A miss is logged with the dialog's panel name and gives null.
    eng::Node* Find(std::string_view path) const;
    // The same without a message: for optional widgets.
    eng::Node* TryFind(std::string_view path) const;
    template <class T>
    T* FindAs(std::string_view path) const {
        eng::Node* node = Find(path);
        T* typed = dynamic_cast<T*>(node);
        if (node != nullptr && typed == nullptr) LogWrongType(path);
        return typed;
    }
    // The button gets ButtonPopUpTouch (or the listener given).
    eng::Button* BindButton(std::string_view path);
    eng::Button* BindButton(std::string_view path, eng::Widget::TouchListener listener);
    // A static label: its text from line `line` of `table`, and the Japanese
    // font in Japanese.
    eng::Text* BindText(std::string_view path, TextTable table, int line);
    // A label the dialog fills itself: only the Japanese font in Japanese.
    eng::Text* BindLabel(std::string_view path);

    // Puts the panel at the style's z even when the scene's own layout holds
    // it: the question and the warning are drawn over every other dialog,
    // those taken from the panel file included.
    void RaiseToStyleZ();

    // The two standard animations, for dialogs that open with arguments.
    void PlayOpenAnimation();
    void PlayHideAnimation();
    // A closing under way starts again from where it is and takes `time`
    // (a dialog whose closing must last the same real time under a slowed
    // clock); nothing when not closing.
    void RetimeHideAnimation(float time);

    const Style& GetStyle() const { return _style; }

private:
    class PanelLink;
    friend class PanelLink;

    eng::Layout* FindPanel(eng::Node* root);
    void Forget();
    void LogWrongType(std::string_view path) const;
    void RunShrink(float time);

    std::string _panelName;
    Style _style;
    eng::Layout* _panel = nullptr;
    PanelLink* _link = nullptr;  // child of the panel; tells us when the panel dies
    bool _closing = false;
};
