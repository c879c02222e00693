// StageMyUnitPopUp: the list of free units, picking one, sliding in and out.
// Depends on: see the header.
#include "world/StageMyUnitPopUp.h"

#include "data/UnitDef.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "profile/MyUnitMgr.h"
#include "progress/SingletonClass.h"
#include "screenkit/UiSound.h"
#include "units/UnitClass.h"
#include "units/UnitPictures.h"

namespace {

constexpr const char* kLevelFont = "res/GameRes/font/font_en_kr.ttf";
constexpr int kSlideTag = 0x1031;
constexpr int kPopTag = 0x1032;
constexpr int kPerRow = 5;
constexpr float kColumnStep = 105.0f;
constexpr float kRowStep = 166.0f;
constexpr eng::Size kButtonSize{98.0f, 120.0f};

// Which evolution stage a mission kind admits, or -1 for any.
int StageFilter(int missionType) {
    // A silver mission gives 1, so only units of evolution stage 1 are listed; any kind without a
    // case of its own gives -1, which the caller treats as no filter.
    switch (missionType) {
        case MISSION_BRONZE:
            return 0;
        case MISSION_SILVER:
            return 1;
        case MISSION_GOLD:
            return 2;
        default:
            return -1;
    }
}

}  // namespace

StageMyUnitPopUp::StageMyUnitPopUp()
    : WorldPopUp("Panel_myslot", Style{kLargePressScale, true, 100, nullptr}) {}

void StageMyUnitPopUp::BindWidgets() {
    // Taken once, while the panel stands in its layout place. Every slide is computed from it, so
    // an interrupted slide cannot shift the resting place.
    restPos = GetPanel()->getPosition();
    BindButton("Button_close", [this](eng::Node* sender, eng::TouchEventType phase) {
        // Returns before ButtonPopUpTouch, so in stage 0 the frame gets no phase of the touch at
        // all.
        if (SingletonClass::getInstance().nowStage == 0) return;
        ButtonPopUpTouch(sender, phase);
    });
    BindText("Button_close/Text_close", TextTable::Ui, kCloseLabelEntry);
    scrollView = FindAs<eng::ScrollView>("ScrollView_unit");
    if (scrollView) scrollView->setScrollBarEnabled(false);
    unitButtons.clear();
}

void StageMyUnitPopUp::SetOpenPopUp() {
    eng::Layout* panel = GetPanel();
    if (!panel) return;
    // Opening may interrupt a slide-out. Stopping it drops the callback that would hide the panel
    // again, and since that callback also clears the sliding flag, the flag is reset by hand on
    // the next line.
    panel->stopActionByTag(kSlideTag);
    sliding = false;
    panel->setVisible(true);
    panel->setScale(1.0f);
    panel->setPosition(restPos.x, restPos.y - kSlideDistance);
    auto slide = eng::EaseExponentialOut::create(eng::MoveTo::create(0.3f, restPos));
    slide->setTag(kSlideTag);
    panel->runAction(std::move(slide));

    // The list holds bare pointers to buttons owned by the scroll view, so it is emptied before
    // the children are removed.
    unitButtons.clear();
    if (!scrollView) return;
    scrollView->removeAllChildren();
    scrollView->setInnerContainerSize({scrollView->getContentSize().width, kInnerHeight});
    scrollView->jumpToTop();
    const MISSION_ST* mission = SingletonClass::getInstance().GetNowPlayMission();
    // Without a current mission the kind falls back to MISSION_MAIN, which has no stage filter.
    const int filter = StageFilter(mission ? mission->missionType : MISSION_MAIN);
    int n = 0;
    for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
        if (unit->GetSelectNum() != UnitClass::kNoTeamSlot) continue;
        if (filter >= 0 && unit->GetEvolutionStage() != filter) continue;
        const UNIT_ST* def = unit->GetUnitStruct();
        auto button = eng::Button::create(UnitPictures::Slot(unit->unitKind));
        button->setContentSize(kButtonSize);
        button->setName("unit_" + std::to_string(unit->GetMyUnitIndex()));
        // The tag carries the unit's index; ButtonUnitTouch reads it back to know which unit was
        // picked.
        button->setTag(unit->GetMyUnitIndex());
        // Anchored at the upper left corner, so the grid position below is that corner and rows
        // run downward from kInnerHeight.
        button->setAnchorPoint({0.0f, 1.0f});
        button->addTouchEventListener(
            [this](eng::Node* sender, eng::TouchEventType phase) { ButtonUnitTouch(sender, phase); });

        // Without a unit definition the maximum passed is one above the level, so the two values
        // never coincide.
        auto level =
            eng::Text::create(UnitPictures::Level(unit->level, def ? def->maxLevel : unit->level + 1, false),
                              kLevelFont, 25.0f);
        level->setAnchorPoint({1.0f, 0.0f});
        level->setPosition(95.0f, -3.0f);
        level->enableOutline({0, 0, 0, 255}, 2);
        button->addChild(std::move(level));
        auto tier = eng::Sprite::create(UnitPictures::Tier(unit->tier));
        tier->setAnchorPoint({0.5f, 0.5f});
        tier->setScale(0.8f);
        tier->setPosition(50.0f, 90.0f);
        button->addChild(std::move(tier));
        auto skill1 = eng::Sprite::create(UnitPictures::Passive(unit->passive1));
        skill1->setScale(0.5f);
        skill1->setAnchorPoint({0.0f, 1.0f});
        skill1->setPosition(0.0f, -4.0f);
        button->addChild(std::move(skill1));
        auto skill2 = eng::Sprite::create(UnitPictures::Passive(unit->passive2));
        skill2->setScale(0.5f);
        skill2->setAnchorPoint({1.0f, 1.0f});
        skill2->setPosition(98.0f, -4.0f);
        button->addChild(std::move(skill2));

        // Counts listed units, not roster places, so skipped units leave no gaps. The eighth
        // button has n = 7: column 2, row 1, hence x = 2 * 105 + 12 = 222 and y = 985 - 166 = 819.
        button->setPosition(static_cast<float>(n % kPerRow) * kColumnStep + 12.0f,
                            kInnerHeight - static_cast<float>(n / kPerRow) * kRowStep);
        // Ownership passes to the scroll view here; from now on only the returned pointer may be
        // used.
        eng::Button* placed = scrollView->addChildAs(std::move(button));
        unitButtons.push_back(placed);
        SetEffect(placed, n);
        ++n;
    }
}

// Pops the buttons in one after another: each waits at scale 0 for 0.1 seconds plus 0.03 per
// place, so the first starts after 0.1 and the eleventh after 0.4 seconds.
void StageMyUnitPopUp::SetEffect(eng::Node* button, int i) {
    if (!button) return;
    button->stopActionByTag(kPopTag);
    button->setScale(0.0f);
    auto pop = eng::Sequence::create(eng::DelayTime::create(static_cast<float>(i) * 0.03f + 0.1f),
                                     eng::EaseElasticOut::create(eng::ScaleTo::create(0.5f, 1.0f)));
    pop->setTag(kPopTag);
    button->runAction(std::move(pop));
}

void StageMyUnitPopUp::SetHidePopUp() {
    eng::Layout* panel = GetPanel();
    // The sliding test keeps a second call from restarting the slide; IsOpen already answers false
    // during it, although the panel is still visible.
    if (!panel || !panel->isVisible() || sliding) return;
    sliding = true;
    panel->stopActionByTag(kSlideTag);
    // The panel stays visible until the slide has finished; only then does the callback clear the
    // flag and hide it.
    auto slide = eng::Sequence::create(
        eng::EaseExponentialIn::create(eng::MoveTo::create(0.2f, {restPos.x, restPos.y - kSlideDistance})),
        eng::CallFuncN::create([this](eng::Node* node) {
            sliding = false;
            Unvisible(node);
        }));
    slide->setTag(kSlideTag);
    panel->runAction(std::move(slide));
}

void StageMyUnitPopUp::SetSelectUnit(int myUnitIndex, eng::Vec2 /*pos*/) {
    const int slot = SingletonClass::getInstance().selectSlot;
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    UnitClass* picked = roster.GetUnitToUnitIndex(myUnitIndex);
    // An unknown index returns before anything is changed, so the slot keeps its unit.
    if (!picked) return;
    // The slot is emptied before the new unit takes it, so no two units hold the same slot. The
    // briefing is refreshed only after both steps and therefore shows the finished team.
    for (UnitClass* unit : roster.GetMyUnitList()) {
        if (unit->GetSelectNum() == slot) unit->SetSelectNum(UnitClass::kNoTeamSlot);
    }
    picked->SetSelectNum(slot);
    if (owner) owner->ResetUI();
    SetHidePopUp();
}

void StageMyUnitPopUp::ButtonUnitTouch(eng::Node* sender, eng::TouchEventType phase) {
    // Only a completed touch picks a unit, and touches during the slide-out are dropped, so one
    // opening cannot fill the slot twice.
    if (sender == nullptr || phase != eng::TouchEventType::ENDED || sliding) return;
    UiSound::PlayClick();
    SetSelectUnit(sender->getTag(), sender->getPosition());
}

void StageMyUnitPopUp::SetPopUpBtn(const std::string& name) {
    // The stage 0 rule is repeated here because a press given by name does not pass through the
    // button's own handler.
    if (name == "Button_close" && SingletonClass::getInstance().nowStage != 0) SetHidePopUp();
}
