// UnitView: what units and the roster ask of the screens. The rule layer
// never builds widgets, swaps pictures or names sounds; it tells the view
// what happened to a unit and the game layer decides how that looks and
// sounds (town/UnitPresentation installs the game's view). Until a view is
// installed a silent one answers, so the model runs the same in tools and tests.
// Depends on: engine/core (Node, Vec2).
#pragma once

#include <memory>

#include "engine/core/Node.h"

class UnitClass;

class UnitView {
public:
    virtual ~UnitView() = default;

    // The view in force; a silent one until Install() is called.
    static UnitView& Get();
    // Replaces the view; null brings back the silent one.
    static void Install(std::unique_ptr<UnitView> view);

    // A new unit joined the roster and the gain is worth a fanfare (not for
    // the tutorial's first units).
    virtual void UnitGained(UnitClass& /*unit*/) {}
    // The unit has just evolved into its current kind; a live town figure
    // must show the new form.
    virtual void UnitEvolved(UnitClass& /*unit*/) {}

    // The unit's touchable figure for the town, its touches bound to
    // UnitClass::ButtonUIUnitTouch. Null when the view draws no figures.
    virtual std::unique_ptr<eng::Node> CreateTownFigure(UnitClass& /*unit*/) { return nullptr; }
    // True while the screens hold every figure still (the guided start points
    // elsewhere): touches on a figure are ignored.
    virtual bool TownFiguresLocked() const { return false; }
    // The player picked the figure up.
    virtual void TownFigurePicked(UnitClass& /*unit*/) {}
    // The player tapped the figure (no drag): the town opens the unit's info.
    // `withSound` is false when the system took the touch away.
    virtual void TownFigureTapped(UnitClass& /*unit*/, bool /*withSound*/) {}
};
