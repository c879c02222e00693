// PlaceChooserPopUp: the desktop player's stand-in for travelling; see the header.
#include "dialogs/PlaceChooserPopUp.h"

#include <algorithm>
#include <utility>

#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Node.h"
#include "engine/host/HostActivity.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

// Callers read the answer with std::get_if, so a reply of another type becomes their own fallback
// value instead of an exception.
eng::HostValue askHost(std::string_view name, std::string_view signature, const eng::HostArgs& args = {}) {
    eng::HostActivity* host = eng::HostActivity::getCurrent();
    if (host == nullptr) return {};
    return host->callStaticMethod(name, signature, args);
}

int placeCount() {
    const eng::HostValue count = askHost("getPlaceCount", "()I");
    const int* value = std::get_if<int>(&count);
    // The clamp keeps every index below the size of the widget arrays: a host that reports 12
    // places counts as 8, and -1 counts as 0, which also means the chooser is not offered.
    return value != nullptr ? std::clamp(*value, 0, PlaceChooserPopUp::kMaxPlaces) : 0;
}

int chosenPlace() {
    const eng::HostValue chosen = askHost("getChosenPlace", "()I");
    const int* value = std::get_if<int>(&chosen);
    // -1 equals no slot index, so ResetUI() then shows no check mark.
    return value != nullptr ? *value : -1;
}

std::string placeName(int index) {
    const eng::HostValue name = askHost("getPlaceName", "(I)Ljava/lang/String;", {index});
    const std::string* text = std::get_if<std::string>(&name);
    return text != nullptr ? *text : std::string();
}

// The same name finds the widget in BindWidgets() and is matched against the released button in
// SetPopUpBtn(): index 3 gives "Button_place3" in both.
std::string buttonName(int index) {
    return "Button_place" + std::to_string(index);
}

// The scene's layout root: the top-most ancestor below the scene itself.
eng::Node* layoutRoot(eng::Node* node) {
    // Stops at the node whose parent has no parent: from a button in scene > root > panel > button
    // it climbs to root. Null comes back as null, which ResourceInit() refuses.
    while (node != nullptr && node->getParent() != nullptr && node->getParent()->getParent() != nullptr) {
        node = node->getParent();
    }
    return node;
}

}  // namespace

PlaceChooserPopUp& PlaceChooserPopUp::getInstance() {
    static PlaceChooserPopUp dialog;
    return dialog;
}

PlaceChooserPopUp::PlaceChooserPopUp()
    : PopUpBase("Panel_place", Style{kPressScale, true, 205, kDialogPanelsFile}) {}

bool PlaceChooserPopUp::IsOffered() {
    return placeCount() > 0;
}

void PlaceChooserPopUp::Open(eng::Node* from, std::function<void()> onClosed) {
    // Binding is repeated at each opening because the one shared dialog may still hold another
    // scene's panel. When it fails, the new callback is not stored and will not run.
    if (!IsOffered() || !ResourceInit(layoutRoot(from))) return;
    _onClosed = std::move(onClosed);
    SetOpenPopUp();
}

void PlaceChooserPopUp::BindWidgets() {
    BindText("Text_title", TextTable::Ui, kTitleLine);
    BindText("Text_close", TextTable::Ui, kCloseLabelEntry);
    BindButton("Button_close");
    for (int i = 0; i < kMaxPlaces; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        _buttons[slot] = BindButton(buttonName(i));
        _labels[slot] = BindLabel(buttonName(i) + "/Text_place");
        _marks[slot] = Find(buttonName(i) + "/place_on");
    }
}

void PlaceChooserPopUp::ResetUI() {
    const int count = placeCount();
    const int chosen = chosenPlace();
    for (int i = 0; i < kMaxPlaces; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        if (_buttons[slot] != nullptr) _buttons[slot]->setVisible(i < count);
        if (_labels[slot] != nullptr) _labels[slot]->setString(i < count ? placeName(i) : std::string());
        if (_marks[slot] != nullptr) _marks[slot]->setVisible(i == chosen);
    }
}

void PlaceChooserPopUp::SetPopUpBtn(const std::string& name) {
    if (name == "Button_close") {
        SetHidePopUp();
        return;
    }
    // Only listed places are matched, so a name beyond the host's count does nothing.
    for (int i = 0; i < placeCount(); ++i) {
        if (name == buttonName(i)) {
            askHost("choosePlace", "(I)V", {i});
            // Moves the check mark to the new choice while the panel is still visible and
            // shrinking.
            ResetUI();
            SetHidePopUp();
            return;
        }
    }
}

void PlaceChooserPopUp::SetHidePopUp() {
    // Must be read before the base call, which marks the dialog as closing and so makes IsOpen()
    // false. A second call during the animation then schedules no second callback.
    const bool wasOpen = IsOpen();
    PopUpBase::SetHidePopUp();
    if (!wasOpen || !_onClosed || GetPanel() == nullptr) return;
    // After the closing animation: the new position has come through the host's queue by then.
    auto after = eng::Sequence::create(eng::DelayTime::create(kHideTime), eng::CallFunc::create([this] {
                                           // The member is emptied before the call, so the
                                           // callback runs once and may itself call Open() with a
                                           // new one.
                                           if (auto done = std::exchange(_onClosed, {})) done();
                                       }));
    GetPanel()->runAction(std::move(after));
}
