// TownUnitView: the game's view of units (installed as the UnitView). It
// plays the fanfare of a gained unit and the evolution sound, gives a live
// town figure the picture of its new form, builds the touchable figures of
// the town and plays their sounds, and asks the town to open the unit info
// when a figure is tapped.
// Depends on: UnitView, UnitClass, MyUnitMgr (figures find their unit by id),
// TownOwner (the unit info), engine/ui (Button), UiSound, the audio engine.
#pragma once

#include <memory>
#include <string>

#include "units/UnitView.h"

class TownUnitView : public UnitView {
public:
    // Figures are this big whatever their picture, so a missing picture can
    // still be touched.
    static constexpr float kFigureSize = 120.0f;

    // Installs the game's view unless it is the one in force (start-up and
    // the town both call it).
    static void Install();

    // "Unit_<id>": the figure's node name, for tests and the tree dump.
    static std::string FigureName(const UnitClass& unit);
    // "res/GameRes/en/common/char/<resName>_1.png" of the unit's kind.
    static std::string FigurePicture(const UnitClass& unit);

    void UnitGained(UnitClass& unit) override;
    void UnitEvolved(UnitClass& unit) override;
    std::unique_ptr<eng::Node> CreateTownFigure(UnitClass& unit) override;
    // While the guided start points at the shop.
    bool TownFiguresLocked() const override;
    void TownFigurePicked(UnitClass& unit) override;
    void TownFigureTapped(UnitClass& unit, bool withSound) override;
};
