// TownUnitView: sounds and pictures of units, and their town figures.
// Depends on: UnitView, UnitClass, UnitDef, MyUnitMgr, GuidedStart (the figures' lock), TownOwner (the unit
// info), eng::Button, UiSound, eng::audio.
#include "town/TownUnitView.h"

#include <array>

#include "data/UnitDef.h"
#include "engine/services/AudioEngine.h"
#include "engine/ui/Button.h"
#include "profile/MyUnitMgr.h"
#include "progress/GuidedStart.h"
#include "screenkit/UiSound.h"
#include "town/TownOwner.h"
#include "units/UnitClass.h"

namespace {

// The figure's touch as the unit reads it: its phase and the finger's point.
void ForwardTouch(UnitClass& unit, eng::Node* sender, eng::TouchEventType type) {
    auto* widget = dynamic_cast<eng::Widget*>(sender);
    if (!widget) return;
    switch (type) {
        case eng::TouchEventType::BEGAN:
            unit.ButtonUIUnitTouch(sender, FIGURE_TOUCH::BEGAN, widget->getTouchBeganPosition());
            break;
        case eng::TouchEventType::MOVED:
            unit.ButtonUIUnitTouch(sender, FIGURE_TOUCH::MOVED, widget->getTouchMovePosition());
            break;
        case eng::TouchEventType::ENDED:
            unit.ButtonUIUnitTouch(sender, FIGURE_TOUCH::ENDED, widget->getTouchEndPosition());
            break;
        case eng::TouchEventType::CANCELED:
            unit.ButtonUIUnitTouch(sender, FIGURE_TOUCH::CANCELED, widget->getTouchEndPosition());
            break;
    }
}

}  // namespace

void TownUnitView::Install() {
    if (dynamic_cast<TownUnitView*>(&UnitView::Get())) return;
    UnitView::Install(std::make_unique<TownUnitView>());
}

std::string TownUnitView::FigureName(const UnitClass& unit) {
    return "Unit_" + std::to_string(unit.GetMyUnitIndex());
}

std::string TownUnitView::FigurePicture(const UnitClass& unit) {
    const UNIT_ST* def = unit.GetUnitStruct();
    const std::string resName = def ? def->resName : "char" + std::to_string(unit.GetUnitKind() + 1);
    return "res/GameRes/en/common/char/" + resName + "_1.png";
}

void TownUnitView::UnitGained(UnitClass& unit) {
    // Bronze, silver and gold fanfares by evolution stage.
    static constexpr std::array<const char*, 3> kGainSounds = {
        "res/GameRes/sound/bronze.wav", "res/GameRes/sound/silver.wav", "res/GameRes/sound/gold.wav"};
    eng::audio().playEffect(kGainSounds[static_cast<std::size_t>(unit.GetEvolutionStage())]);
}

void TownUnitView::UnitEvolved(UnitClass& unit) {
    // Only while the town lives: after it was left the figure is gone.
    if (unit.townButton && unit.townLayer) {
        if (auto* figure = dynamic_cast<eng::Button*>(unit.townButton))
            figure->loadTextureNormal(FigurePicture(unit));
    }
    eng::audio().playEffect(unit.GetEvolutionStage() == 2 ? "res/GameRes/sound/evo2.wav"
                                                          : "res/GameRes/sound/evo1.wav");
}

std::unique_ptr<eng::Node> TownUnitView::CreateTownFigure(UnitClass& unit) {
    auto figure = eng::Button::create(FigurePicture(unit));
    figure->setName(FigureName(unit));
    figure->setContentSize({kFigureSize, kFigureSize});
    // The figure may outlive its unit by a frame (a sold unit's node is
    // destroyed at the end of the frame), so it finds the unit by id.
    const int id = unit.GetMyUnitIndex();
    figure->addTouchEventListener([id](eng::Node* sender, eng::TouchEventType type) {
        if (UnitClass* owner = MyUnitMgr::getInstance().GetUnitToUnitIndex(id))
            ForwardTouch(*owner, sender, type);
    });
    return figure;
}

bool TownUnitView::TownFiguresLocked() const {
    return GuidedStart::IsShopStep();
}

void TownUnitView::TownFigurePicked(UnitClass& unit) {
    eng::audio().playEffect(unit.GetSoundPath(3));
}

void TownUnitView::TownFigureTapped(UnitClass& unit, bool withSound) {
    if (withSound) UiSound::PlayClick();
    if (auto* town = dynamic_cast<TownOwner*>(unit.townScene)) town->SetOpenInfoPopUp(&unit);
}
