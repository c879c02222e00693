// TotalwarPopUp: the total war's entry on the world map ("Panel_stage2"): the
// mission's title, description and the total-war level, and a start that
// needs no team (the whole roster fights, four at a time). During the
// scripted first battle the close button does nothing.
// Depends on: PopUpBase, WorldScene, SingletonClass, MyUnitMgr, LanguageData.
#pragma once

#include <string>

#include "dialogs/PopUpBase.h"

class WorldScene;

class TotalwarPopUp : public PopUpBase {
public:
    TotalwarPopUp();

    bool ResourceInit(eng::Node* root, WorldScene* worldMap);
    using PopUpBase::ResourceInit;
    // Standard opening; the level and texts; every owned unit leaves its team slot.
    void SetOpenPopUp();
    void SetPopUpBtn(const std::string& name) override;
    // Starts the world map's closing curtain (nextScene already 2).
    void SetLoadingScene();

private:
    void BindWidgets() override;

    WorldScene* owner = nullptr;
    eng::Text* titleText = nullptr;
    eng::Text* contentText = nullptr;
    eng::Text* levelText = nullptr;
};
