// BookPopUp: the grid of slots, its pop-in and the detail of a chosen kind.
// Depends on: see BookPopUp.h.
#include "town/BookPopUp.h"

#include <memory>

#include "data/UnitDef.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/BlendFunc.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "progress/SingletonClass.h"
#include "screenkit/UiSound.h"
#include "screenkit/UnitCard.h"
#include "units/UnitClass.h"
#include "units/UnitPictures.h"

namespace {

// Builds a grid with a slot button for each unit kind and shows the details of the chosen one.
// BindWidgets collects the detail widgets, calls SetInitScroll once per stage and adds the
// selection marker last. SetOpenPopUp replays the pop-in, tints and counts the slots from the
// current collection flags and picks a first slot. Opening and touching both end in SetSelectUnit,
// which gets the kind back from the slot's tag. The slots and the marker belong to the scroll
// view; the book keeps plain pointers to them.
constexpr float kSlotSize = 106.0f;  // a touchable size whatever the picture
constexpr eng::Color3B kUnownedTint{50, 50, 50};
constexpr float kIllustSlide = 200.0f;
constexpr int kTitleLine = 1;  // the town's "Book" caption

}  // namespace

BookPopUp::BookPopUp() : PopUpBase("Panel_book") {}

// Each pointer in slotButtons is used here, so the scroll view's slots must still be alive when
// the book is destroyed.
BookPopUp::~BookPopUp() {
    // The slots' pop-in runs on nodes of the scene, which may outlive the book by a frame.
    for (eng::Button* slot : slotButtons) slot->stopAllActions();
}

// Index 7 is column 2 of row 1, at x 220 and y 2200 - 110 = 2090. Index 98, the last of 99, is in
// row 19 at y 110, so a slot of 106 points hanging from there ends at y 4. Fewer columns or more
// kinds would need a higher kGridTop.
eng::Vec2 BookPopUp::GridPosition(int index) {
    return {static_cast<float>(index % kColumns) * kSlotPitch,
            kGridTop - static_cast<float>(index / kColumns) * kSlotPitch};
}

std::string BookPopUp::SlotName(int kind) {
    return "Slot_" + std::to_string(kind);
}

void BookPopUp::BindWidgets() {
    BindButton("Button_close");
    BindText("Button_close/Text_close", TextTable::Ui, kCloseLabelEntry);
    BindText("Text_relv_static1", TextTable::Ui, 11);
    BindText("Text_relv_static2", TextTable::Ui, 12);
    BindLabel("Text_name");
    BindLabel("Text_type");
    BindText("Text_title", TextTable::Ui, kTitleLine);
    countText = FindAs<eng::Text>("Text_count");

    // Emptied first so that binding again does not list a widget twice. Only nodes that were found
    // are added, which lets SetShowSelectUnitState use them without a null check.
    detailWidgets.clear();
    for (const char* name : {"charillust", "tierleaf", "type_pic", "Text_name", "Text_type", "Text_hp",
                             "Text_atk", "Text_spd", "Text_dex", "Text_cri", "unit_pic1", "unit_pic2",
                             "Text_static_hp", "Text_static_atk", "Text_static_spd", "Text_static_dex",
                             "Text_static_cri", "Text_relv_static1", "Text_relv_static2"}) {
        if (eng::Node* node = Find(name)) detailWidgets.push_back(node);
    }
    illust = FindAs<eng::Sprite>("charillust");
    // Remembered while the picture stands at its layout position, because every selection moves it
    // away and slides it back here.
    if (illust) illustHomePos = illust->getPosition();

    scrollView = FindAs<eng::ScrollView>("ScrollView_book");
    // Cleared before the early return, so a layout without the scroll view leaves an empty list
    // and SetOpenPopUp then hides the details.
    slotButtons.clear();
    selectMarker = nullptr;
    if (!scrollView) return;
    scrollView->setScrollBarEnabled(false);
    slotCount = 0;
    // slotCount is reset only before this loop, so the stages form one unbroken grid. If the first
    // pass adds 33 slots, the next one goes on at index 33, which is column 3 of row 6, not on a
    // new row.
    for (int stage = 0; stage < 3; ++stage) SetInitScroll(scrollView, stage);

    auto marker = eng::Sprite::create(kSelectMarker);
    marker->setName("selectMarker");
    marker->setAnchorPoint({0.0f, 1.0f});
    marker->setBlendFunc(eng::BlendFunc::additive());
    // The plain pointer is taken before the move, which leaves marker empty. The order value 10
    // draws the marker above the slots, which are added without one.
    selectMarker = marker.get();
    scrollView->addChild(std::move(marker), 10);

    SetShowSelectUnitState(false);
}

void BookPopUp::SetInitScroll(eng::ScrollView* view, int stage) {
    if (!view) return;
    const SingletonClass& game = SingletonClass::getInstance();
    for (int i = 1; i <= UnitDef::kKindCount; ++i) {
        const int kind = i - 1;
        if (UnitClass::StageOfKind(kind) != stage) continue;
        // Picture names count from 1 while kinds count from 0, so kind 0 uses char1slot.png.
        auto slot = eng::Button::create("res/GameRes/en/common/charslot/char" + std::to_string(kind + 1) +
                                        "slot.png");
        slot->setName(SlotName(kind));
        slot->setContentSize({kSlotSize, kSlotSize});
        slot->addTouchEventListener(
            [this](eng::Node* sender, eng::TouchEventType phase) { ButtonUnitTouch(sender, phase); });
        if (game.isMyMon[static_cast<std::size_t>(kind)] == 0) slot->setColor(kUnownedTint);
        // SetOpenPopUp and SetSelectUnit subtract the same base to get the kind back, so the tag
        // must not be used for anything else.
        slot->setTag(kind + kSlotTagBase);
        slot->setAnchorPoint({0.0f, 1.0f});
        slot->setPosition(GridPosition(slotCount));
        slotButtons.push_back(slot.get());
        view->addChild(std::move(slot));
        ++slotCount;
    }
}

void BookPopUp::SetOpenPopUp() {
    if (!GetPanel()) return;
    PlayOpenAnimation();
    // The delay grows by row, so the grid appears from the top down. Row 19 waits 0.5 + 0.08 * 19
    // = 2.02 seconds before its half second of scaling.
    for (std::size_t n = 0; n < slotButtons.size(); ++n)
        SetEffect(slotButtons[n], static_cast<int>(n) / kColumns);
    // the collection as it is now: a kind summoned since the town was built is bright too
    const SingletonClass& game = SingletonClass::getInstance();
    int owned = 0;
    eng::Button* first = nullptr;
    for (eng::Button* slot : slotButtons) {
        const int kind = slot->getTag() - kSlotTagBase;
        // The range is tested before the flag is read, so a tag that stands for no kind counts as
        // not owned instead of reading outside the array.
        const bool mine = kind >= 0 && kind < static_cast<int>(game.isMyMon.size()) &&
                          game.isMyMon[static_cast<std::size_t>(kind)] != 0;
        slot->setColor(mine ? eng::Color3B{255, 255, 255} : kUnownedTint);
        if (mine) ++owned;
        if (mine && first == nullptr) first = slot;
    }
    if (countText) countText->setString(std::to_string(owned) + " / " + std::to_string(slotButtons.size()));
    // the book opens on a kind of the player's own (else the first), never on an empty half
    if (first == nullptr && !slotButtons.empty()) first = slotButtons.front();
    if (first != nullptr) {
        SetSelectUnit(first->getTag(), first->getPosition());
    } else {
        SetShowSelectUnitState(false);
    }
}

void BookPopUp::SetEffect(eng::Node* slot, int row) {
    if (!slot) return;
    // Opening the book again during the pop-in would otherwise leave two sequences scaling the
    // same slot. The zero scale then keeps the slot unseen during its delay.
    slot->stopAllActions();
    slot->setScale(0.0f);
    slot->runAction(eng::Sequence::create(eng::DelayTime::create(0.5f + 0.08f * static_cast<float>(row)),
                                          eng::EaseElasticOut::create(eng::ScaleTo::create(0.5f, 1.0f))));
}

void BookPopUp::SetShowSelectUnitState(bool shown) {
    for (eng::Node* node : detailWidgets) node->setVisible(shown);
    if (selectMarker) selectMarker->setVisible(shown);
}

void BookPopUp::ButtonUnitTouch(eng::Node* sender, eng::TouchEventType phase) {
    if (!sender || phase != eng::TouchEventType::ENDED) return;
    UiSound::PlayClick();
    SetSelectUnit(sender->getTag(), sender->getPosition());
}

void BookPopUp::SetSelectUnit(int tag, eng::Vec2 position) {
    const int kind = tag - kSlotTagBase;
    const UNIT_ST* entry = UnitDef::getInstance().GetUnitIndex(kind);
    // Leaves before anything is changed, so a tag without a catalog entry keeps the previous
    // selection and its details on screen.
    if (!entry) return;
    // Kinds 48, 49 and 50 all give family 16, so each of them shows the same two evolved pictures,
    // 49 and 50.
    const int family = kind / 3;
    SetShowSelectUnitState(true);
    // The marker has the same top-left anchor and parent as the slots, so a slot at (220, 2090)
    // puts it at (215, 2095), 5 points out to the left and above.
    if (selectMarker) selectMarker->setPosition({position.x - 5.0f, position.y + 5.0f});

    UNIT_CARD card;
    card.illust = illust;
    card.tierLeaf = FindAs<eng::Sprite>("tierleaf");
    card.typePic = FindAs<eng::Sprite>("type_pic");
    card.nameText = FindAs<eng::Text>("Text_name");
    card.typeText = FindAs<eng::Text>("Text_type");
    card.hpText = FindAs<eng::Text>("Text_hp");
    card.atkText = FindAs<eng::Text>("Text_atk");
    card.spdText = FindAs<eng::Text>("Text_spd");
    card.dexText = FindAs<eng::Text>("Text_dex");
    card.criText = FindAs<eng::Text>("Text_cri");
    UnitCard::Fill(card, *entry);
    UnitCard::SetPicture(FindAs<eng::Sprite>("unit_pic1"), UnitPictures::Illust(3 * family + 1));
    UnitCard::SetPicture(FindAs<eng::Sprite>("unit_pic2"), UnitPictures::Illust(3 * family + 2));

    if (illust) {
        // A quick second touch can come while the last slide is still running. Stopping it keeps
        // two moves from pulling at the picture, and starting from illustHomePos rather than the
        // current position keeps it from drifting.
        illust->stopAllActions();
        illust->setPosition({illustHomePos.x - kIllustSlide, illustHomePos.y});
        illust->setOpacity(0);
        // Both actions run together: the picture is fully visible after 0.3 seconds and settles at
        // its home position after 0.7.
        illust->runAction(
            eng::Spawn::create(eng::FadeIn::create(0.3f),
                               eng::EaseElasticOut::create(eng::MoveTo::create(0.7f, illustHomePos))));
    }
}

void BookPopUp::SetPopUpBtn(const std::string& name) {
    if (name == "Button_close") SetHidePopUp();
}
