// PopUpBase: the shared dialog frame; see the header.
// Depends on: engine/core (actions, Director, Log), engine/ui (Layout, Button,
// Text, LayoutLoader, NodeInspector), LanguageData, ScreenLanguage, UiSound.
#include "dialogs/PopUpBase.h"

#include <iterator>
#include <vector>

#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodeInspector.h"
#include "engine/ui/Text.h"
#include "screenkit/ButtonPress.h"
#include "screenkit/ScreenLanguage.h"
#include "screenkit/UiSound.h"

namespace {

// The frame's open and close actions on the panel; each stops the other.
constexpr int kFrameActionTag = 0x9090;

}  // namespace

// A hidden child of the panel that lives and dies with it: when the scene's
// tree destroys the panel the dialog hears of it and drops its pointers.
class PopUpBase::PanelLink : public eng::Node {
public:
    explicit PanelLink(PopUpBase* dialog) : owner(dialog) {
        setName("PopUpLink");
        setVisible(false);
    }
    ~PanelLink() override {
        if (owner != nullptr) owner->Forget();
    }
    // Not owned. The dialog sets it to null when it is destroyed or binds to another panel, so the
    // link never calls a dialog that is gone or has moved on.
    PopUpBase* owner;
};

PopUpBase::PopUpBase(std::string panelName) : PopUpBase(std::move(panelName), Style{}) {}

PopUpBase::PopUpBase(std::string panelName, Style style) : _panelName(std::move(panelName)), _style(style) {}

PopUpBase::~PopUpBase() {
    if (_link != nullptr) _link->owner = nullptr;
    // The closing animation calls back into this dialog: it must not outlive it.
    if (_panel != nullptr) _panel->stopActionByTag(kFrameActionTag);
}

// Also clears _closing: the callback that would have done so disappears with the panel, and a flag
// left set would block the next panel's buttons.
void PopUpBase::Forget() {
    _panel = nullptr;
    _link = nullptr;
    _closing = false;
}

// A panel already in the scene wins. Otherwise the style's layout file, if there is one, is loaded
// and the panel is moved from it into the scene.
eng::Layout* PopUpBase::FindPanel(eng::Node* root) {
    if (auto* panel = root->getChildByName<eng::Layout>(_panelName)) return panel;
    if (_style.panelFile == nullptr) return nullptr;
    eng::LayoutResult file = eng::LayoutLoader::load(_style.panelFile);
    if (!file) {
        eng::logMessage(file.error);
        return nullptr;
    }
    auto* found = file.root->getChildByName<eng::Layout>(_panelName);
    if (found == nullptr) return nullptr;
    // The loaded tree is destroyed when this function returns, so the panel must be taken out of
    // it first. From addChild on, the scene owns it and the dialog holds a plain pointer.
    std::unique_ptr<eng::Node> panel = found->detachFromParent();
    return static_cast<eng::Layout*>(root->addChild(std::move(panel), _style.z));
}

bool PopUpBase::ResourceInit(eng::Node* root) {
    if (_link != nullptr) _link->owner = nullptr;  // the previous scene's panel no longer concerns us
    Forget();
    if (root == nullptr) {
        eng::logMessage("PopUp \"" + _panelName + "\": no layout to bind to");
        return false;
    }
    eng::Layout* panel = FindPanel(root);
    if (panel == nullptr) {
        eng::logMessage(
            "PopUp \"" + _panelName + "\": \"" + root->getName() + "\" has no panel of that name" +
            (_style.panelFile != nullptr ? std::string(" and neither has ") + _style.panelFile : ""));
        return false;
    }
    _panel = panel;
    ScreenLanguage::LocaliseLayout(panel);  // the words on its buttons
    _link = static_cast<PanelLink*>(panel->addChild(std::make_unique<PanelLink>(this)));
    panel->setPositionX(eng::Director::getInstance()->getVisibleSize().width * 0.5f);
    if (_style.modal) {
        panel->setTouchEnabled(true);
        panel->setTouchModal(true);
    }
    BindWidgets();
    return true;
}

void PopUpBase::RaiseToStyleZ() {
    if (_panel != nullptr) _panel->setLocalZOrder(_style.z);
}

void PopUpBase::PlayOpenAnimation() {
    if (_panel == nullptr) return;
    _panel->stopActionByTag(kFrameActionTag);
    _closing = false;
    _panel->setVisible(true);
    _panel->setScale(0.0f);
    auto grow = eng::EaseElasticOut::create(eng::ScaleTo::create(kOpenTime, 1.0f));
    grow->setTag(kFrameActionTag);
    _panel->runAction(std::move(grow));
}

void PopUpBase::PlayHideAnimation() {
    if (_panel == nullptr || !_panel->isVisible() || _closing) return;
    _closing = true;
    RunShrink(kHideTime);
}

void PopUpBase::RetimeHideAnimation(float time) {
    if (_panel == nullptr || !_panel->isVisible() || !_closing) return;
    RunShrink(time);
}

void PopUpBase::RunShrink(float time) {
    auto shrink = eng::Sequence::create(eng::EaseBackIn::create(eng::ScaleTo::create(time, 0.0f)),
                                        eng::CallFuncN::create([this](eng::Node* node) { Unvisible(node); }));
    shrink->setTag(kFrameActionTag);
    _panel->stopActionByTag(kFrameActionTag);
    _panel->runAction(std::move(shrink));
}

void PopUpBase::SetOpenPopUp() {
    if (_panel == nullptr) return;
    PlayOpenAnimation();
    // By now the panel is visible and not closing, so an override of ResetUI can rely on IsOpen()
    // being true.
    ResetUI();
}

void PopUpBase::SetHidePopUp() {
    PlayHideAnimation();
}

bool PopUpBase::GetIsVisible() const {
    return _panel != nullptr && _panel->isVisible();
}

bool PopUpBase::IsOpen() const {
    return GetIsVisible() && !_closing;
}

void PopUpBase::Unvisible(eng::Node* node) {
    if (node == nullptr) return;
    node->setVisible(false);
    // The flag describes this dialog's own panel, so hiding another node through this function
    // leaves it alone.
    if (node == _panel) _closing = false;
}

void PopUpBase::ButtonPopUpTouch(eng::Node* sender, eng::TouchEventType phase) {
    // Receives every touch phase, even while the dialog is closing, and lets only a completed
    // release through.
    if (!ButtonReleased(sender, phase, _style.pressScale)) return;
    // A dialog on its way out takes no more orders: a quick second tap
    // on "yes" must not sell or buy twice.
    if (_closing) return;
    if (_style.clickSound) UiSound::PlayClick();
    const std::string name = sender->getName();  // the action may remove the button
    SetPopUpBtn(name);
}

eng::Node* PopUpBase::TryFind(std::string_view path) const {
    if (_panel == nullptr) return nullptr;
    // Text with a slash is tried as a path first. If that fails, or there is no slash, the whole
    // text is searched for as a node name.
    eng::Node* node = path.find('/') != std::string_view::npos ? _panel->findByPath(path) : nullptr;
    return node != nullptr ? node : eng::NodeInspector::findByName(_panel, path);
}

eng::Node* PopUpBase::Find(std::string_view path) const {
    if (_panel == nullptr) return nullptr;
    eng::Node* node = TryFind(path);
    if (node == nullptr) eng::logMessage("PopUp \"" + _panelName + "\" has no \"" + std::string(path) + "\"");
    return node;
}

void PopUpBase::LogWrongType(std::string_view path) const {
    eng::logMessage("PopUp \"" + _panelName + "\": \"" + std::string(path) +
                    "\" is not of the type the dialog needs");
}

eng::Button* PopUpBase::BindButton(std::string_view path) {
    return BindButton(
        path, [this](eng::Node* sender, eng::TouchEventType phase) { ButtonPopUpTouch(sender, phase); });
}

eng::Button* PopUpBase::BindButton(std::string_view path, eng::Widget::TouchListener listener) {
    auto* button = FindAs<eng::Button>(path);
    if (button != nullptr) button->addTouchEventListener(std::move(listener));
    return button;
}

eng::Text* PopUpBase::BindText(std::string_view path, TextTable table, int line) {
    eng::Text* label = BindLabel(path);
    // The text is fetched once, at binding; a later change of language shows after the next
    // ResourceInit.
    if (label != nullptr) label->setString(LanguageData::getInstance().GetLine(table, line));
    return label;
}

eng::Text* PopUpBase::BindLabel(std::string_view path) {
    auto* label = FindAs<eng::Text>(path);
    ScreenLanguage::LocaliseFont(label);
    return label;
}

namespace {

// Whether `a` is drawn after (over) `b`: at the first ancestor they share,
// the branch holding `a` comes later in the draw order, or `b` holds `a`.
bool DrawnOver(const eng::Node* a, const eng::Node* b) {
    std::vector<const eng::Node*> aChain;
    std::vector<const eng::Node*> bChain;
    for (const eng::Node* n = a; n != nullptr; n = n->getParent()) aChain.push_back(n);
    for (const eng::Node* n = b; n != nullptr; n = n->getParent()) bChain.push_back(n);
    auto ai = aChain.rbegin();
    auto bi = bChain.rbegin();
    if (*ai != *bi) return false;  // different trees: no order
    while (std::next(ai) != aChain.rend() && std::next(bi) != bChain.rend() &&
           *std::next(ai) == *std::next(bi)) {
        ++ai;
        ++bi;
    }
    const eng::Node* shared = *ai;
    if (std::next(ai) == aChain.rend()) return false;  // `a` holds `b`: `b` is drawn over it
    if (std::next(bi) == bChain.rend()) return true;   // `b` holds `a`
    const eng::Node* aBranch = *std::next(ai);
    const eng::Node* bBranch = *std::next(bi);
    for (const eng::Node* child : shared->getChildren()) {
        if (child == aBranch) return false;
        if (child == bBranch) return true;
    }
    return false;
}

}  // namespace

PopUpBase* PopUpBase::GetTopOpen(std::initializer_list<PopUpBase*> dialogs) {
    PopUpBase* top = nullptr;
    for (PopUpBase* dialog : dialogs) {
        if (dialog == nullptr || !dialog->IsOpen()) continue;
        if (top == nullptr || DrawnOver(dialog->_panel, top->_panel)) top = dialog;
    }
    return top;
}

bool PopUpBase::AnyVisible(std::initializer_list<PopUpBase*> dialogs) {
    for (const PopUpBase* dialog : dialogs) {
        if (dialog != nullptr && dialog->GetIsVisible()) return true;
    }
    return false;
}

PopUpBase* PopUpBase::HideTopOpen(std::initializer_list<PopUpBase*> dialogs) {
    PopUpBase* top = GetTopOpen(dialogs);
    if (top != nullptr) top->SetHidePopUp();
    return top;
}
