// PlaceChooserPopUp: where a desktop player says they are ("Panel_place").
// A phone knows its position; a desktop host instead lists a few real cities
// (host methods "getPlaceCount", "getPlaceName", "getChosenPlace",
// "choosePlace"), and the city chosen here becomes the position the nest's
// location summon reads, as if the player had travelled there. On a host
// without the list the chooser is not offered (IsOffered() is false) and the
// buttons that open it stay hidden.
//
// One dialog shared by the scenes that open it (options, the nest's location
// tile): Open() binds it to the scene of the panel it is opened from. The
// chosen city's position reaches the game a frame later, on the host's queue;
// the callback given to Open() runs once the dialog has closed, by when it
// has arrived, so the opener can refresh what shows the position.
// Depends on: PopUpBase, engine/host (HostActivity), engine/core (actions).
#pragma once

#include <array>
#include <functional>
#include <string>

#include "dialogs/PopUpBase.h"

class PlaceChooserPopUp : public PopUpBase {
public:
    static constexpr int kMaxPlaces = 8;   // buttons in the panel; a longer list is cut
    static constexpr int kTitleLine = 45;  // UI table: the title; 46 is the opening buttons' label
    static constexpr int kOpenLabelLine = 46;

    static PlaceChooserPopUp& getInstance();
    // The running host lists places to choose from.
    static bool IsOffered();

    // Opens over the scene that `from` (any node of it) belongs to.
    void Open(eng::Node* from, std::function<void()> onClosed = {});
    void ResetUI() override;
    void SetPopUpBtn(const std::string& name) override;
    void SetHidePopUp() override;

private:
    PlaceChooserPopUp();
    void BindWidgets() override;

    std::array<eng::Button*, kMaxPlaces> _buttons{};
    std::array<eng::Text*, kMaxPlaces> _labels{};
    std::array<eng::Node*, kMaxPlaces> _marks{};
    std::function<void()> _onClosed;
};
