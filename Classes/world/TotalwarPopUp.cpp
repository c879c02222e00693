// TotalwarPopUp: opening and the two buttons.
// Depends on: WorldPopUp (WorldOwner), SingletonClass, MyUnitMgr, UnitClass, LanguageData.
#include "world/TotalwarPopUp.h"

#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"
#include "profile/MyUnitMgr.h"
#include "progress/SingletonClass.h"
#include "screenkit/SceneRegistry.h"
#include "units/UnitClass.h"

namespace {

// Opens the total war entry and handles its two buttons. Opening writes the level and the
// mission's texts and takes every owned unit out of its team slot. Start then sets the next scene
// and asks the owner to leave, while close hides the dialog and has the owner bring the portals
// back.
constexpr int kStartLine = 18;
constexpr int kCancelLine = 19;

}  // namespace

TotalwarPopUp::TotalwarPopUp() : WorldPopUp("Panel_stage2", Style{kLargePressScale, true, 100, nullptr}) {}

void TotalwarPopUp::BindWidgets() {
    titleText = BindLabel("Text_title");
    contentText = BindLabel("Text_content");
    levelText = FindAs<eng::Text>("Text_lv");
    BindButton("Button_close");
    BindButton("Button_start");
    BindText("Button_close/Text_cancle", TextTable::Ui, kCancelLine);
    BindText("Button_start/Text_start", TextTable::Ui, kStartLine);
}

void TotalwarPopUp::SetOpenPopUp() {
    PlayOpenAnimation();
    const SingletonClass& game = SingletonClass::getInstance();
    const LanguageData& text = LanguageData::getInstance();
    // totalWarStage counts from 0: a stored 4 is shown as "Lv.5".
    if (levelText) levelText->setString("Lv." + std::to_string(game.totalWarStage + 1));
    if (titleText) titleText->setString(text.GetMissionName(MISSION_TOTALWAR));
    eng::setWrappedString(contentText, text.GetMissionContent(MISSION_TOTALWAR));
    for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList())
        unit->SetSelectNum(UnitClass::kNoTeamSlot);
}

void TotalwarPopUp::SetLoadingScene() {
    if (owner) owner->SetNextSpine();
}

void TotalwarPopUp::SetPopUpBtn(const std::string& name) {
    SingletonClass& game = SingletonClass::getInstance();
    if (name == "Button_start") {
        // The target scene has to be set before SetLoadingScene starts the owner's closing
        // curtain.
        game.nextScene = SceneRegistry::SCENE_BATTLE;
        SetLoadingScene();
    } else if (name == "Button_close") {
        if (game.nowStage == 0) return;
        SetHidePopUp();
        // Without this call the map would keep its portals hidden and the hole grown after the
        // dialog has gone.
        if (owner) owner->SetPortalEffect(owner->GetSelectedPortal(), false);
    }
}
