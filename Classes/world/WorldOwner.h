// WorldOwner: what the world map's dialogs (the story, the briefing, its
// unit picker, the total-war entry) ask of the map that holds them, so that
// no dialog needs the scene's class. WorldPopUp is the frame they share: a
// PopUpBase bound to its owner.
// Depends on: PopUpBase.
#pragma once

#include "dialogs/PopUpBase.h"

namespace eng {
class Node;
}

class WorldOwner {
public:
    virtual ~WorldOwner() = default;
    virtual void SetOpenStagePopUp() = 0;
    virtual void SetPortalEffect(int index, bool opening) = 0;
    virtual int GetSelectedPortal() const = 0;
    virtual void SetStageMyUnitOpen() = 0;
    // Refreshes the briefing's team slots.
    virtual void ResetUI() = 0;
    virtual void SetOpenNamePopUp() = 0;
    virtual void SetMainMissionContent() = 0;
    // kind 0: scene built, 1: point at `target`, 2: the centre again after a lost first battle.
    virtual void SetTutoriPic(int kind, const eng::Node* target) = 0;
    virtual void UnTutorial() = 0;
    // Leave for the town.
    virtual void SetMainScene() = 0;
    // The closing curtain, then the loading hub (nextScene already set).
    virtual void SetNextSpine() = 0;
};

class WorldPopUp : public PopUpBase {
public:
    // Binds the dialog to the scene's layout; `worldMap` is the owner (not owned, may be null).
    bool ResourceInit(eng::Node* root, WorldOwner* worldMap) {
        owner = worldMap;
        return PopUpBase::ResourceInit(root);
    }
    using PopUpBase::ResourceInit;

protected:
    using PopUpBase::PopUpBase;

    WorldOwner* owner = nullptr;
};
