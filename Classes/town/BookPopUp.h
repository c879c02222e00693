// BookPopUp: the collection book of the town. A scrolling grid holds one
// slot for each of the 99 unit kinds (all base forms first, then the first
// evolutions, then the final forms; 5 columns of 110 points), darkened for
// kinds never owned, under its title and the count of kinds owned. It opens
// on the first kind owned; touching a slot shows that kind's catalog data
// and the pictures of its family's two evolved forms. It reads only the catalog and
// the collection flags; it changes nothing.
// Depends on: PopUpBase, UnitDef, SingletonClass (isMyMon), UnitCard,
// LanguageData, engine core actions and ui.
#pragma once

#include <string>
#include <vector>

#include "dialogs/PopUpBase.h"
#include "engine/core/Types.h"

namespace eng {
class Button;
class Node;
class ScrollView;
class Sprite;
class Text;
}  // namespace eng

class BookPopUp : public PopUpBase {
public:
    static constexpr int kColumns = 5;
    static constexpr float kSlotPitch = 110.0f;
    static constexpr float kGridTop = 2200.0f;
    static constexpr int kSlotTagBase = 1000;  // slot tag = kind + 1000
    static constexpr const char* kSelectMarker = "res/GameRes/en/common/charslot/char_slotselect.png";

    BookPopUp();
    ~BookPopUp() override;

    // Where grid index n sits in the scroll view (anchor top-left).
    static eng::Vec2 GridPosition(int index);
    // "Slot_<kind>": the slot's node name.
    static std::string SlotName(int kind);

    // Appends the slots of one evolution stage, kind order.
    void SetInitScroll(eng::ScrollView* view, int stage);
    void SetOpenPopUp();
    void SetShowSelectUnitState(bool shown);
    void SetSelectUnit(int tag, eng::Vec2 position);
    void SetEffect(eng::Node* slot, int row);
    void SetPopUpBtn(const std::string& name) override;
    void ButtonUnitTouch(eng::Node* sender, eng::TouchEventType phase);
    void ResetUI() override {}

    const std::vector<eng::Button*>& GetSlotButtons() const { return slotButtons; }

private:
    void BindWidgets() override;

    std::vector<eng::Node*> detailWidgets;
    eng::Sprite* illust = nullptr;
    eng::Vec2 illustHomePos;
    eng::ScrollView* scrollView = nullptr;
    eng::Text* countText = nullptr;         // "owned / 99"
    std::vector<eng::Button*> slotButtons;  // owned by the scroll view, grid order
    int slotCount = 0;
    eng::Sprite* selectMarker = nullptr;
};
