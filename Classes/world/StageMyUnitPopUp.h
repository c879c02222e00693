// StageMyUnitPopUp: the unit picker ("Panel_myslot") that slides up over the
// briefing to fill one team slot. It lists the owned units that hold no slot,
// in roster order, five to a row; bronze, silver and gold missions list only
// units of evolution stage 0, 1 or 2 (an empty list is valid). Picking a unit
// puts it into the slot `selectSlot` (the unit there before leaves the team).
// During the scripted first battle the close button does nothing.
// Depends on: WorldPopUp (WorldOwner), SingletonClass, MyUnitMgr, UnitClass,
// UnitDef, UnitPictures, engine/ui (ScrollView, Button, Sprite, Text).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Types.h"
#include "world/WorldOwner.h"

namespace eng {
class Button;
class ScrollView;
}  // namespace eng

class StageMyUnitPopUp : public WorldPopUp {
public:
    static constexpr float kSlideDistance = 1500.0f;
    static constexpr float kInnerHeight = 985.0f;

    StageMyUnitPopUp();

    // Slides up and lists the free units.
    void SetOpenPopUp();
    // Slides down, then hides.
    void SetHidePopUp() override;
    // Not while it slides away.
    bool IsOpen() const override { return GetIsVisible() && !sliding; }
    void SetEffect(eng::Node* button, int i);
    // Puts the unit with this id into the slot being filled; refreshes the briefing.
    void SetSelectUnit(int myUnitIndex, eng::Vec2 pos);
    void ButtonUnitTouch(eng::Node* sender, eng::TouchEventType phase);
    void SetPopUpBtn(const std::string& name) override;

    const std::vector<eng::Button*>& GetUnitButtons() const { return unitButtons; }

private:
    void BindWidgets() override;

    eng::Vec2 restPos;
    eng::ScrollView* scrollView = nullptr;
    std::vector<eng::Button*> unitButtons;  // owned by the scroll view; rebuilt at each opening
    bool sliding = false;
};
