// TotalwarPopUp: the total war's entry on the world map ("Panel_stage2"): the
// mission's title, description and the total-war level, and a start that
// needs no team (the whole roster fights, four at a time). During the
// scripted first battle the close button does nothing.
// Depends on: WorldPopUp (WorldOwner), SingletonClass, MyUnitMgr, LanguageData.
#pragma once

#include <string>

#include "world/WorldOwner.h"

class TotalwarPopUp : public WorldPopUp {
public:
    TotalwarPopUp();

    // Standard opening; the level and texts; every owned unit leaves its team slot.
    void SetOpenPopUp();
    void SetPopUpBtn(const std::string& name) override;
    // Starts the world map's closing curtain (nextScene already 2).
    void SetLoadingScene();

private:
    void BindWidgets() override;

    eng::Text* titleText = nullptr;
    eng::Text* contentText = nullptr;
    eng::Text* levelText = nullptr;
};
