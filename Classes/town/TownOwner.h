// TownOwner: what the town's unit-info and quest dialogs, and the roaming
// figures' view, ask of the scene that holds them, so that none of them needs
// the town scene's class.
// Depends on: the engine's Vec2.
#pragma once

#include "engine/core/Types.h"

class UnitClass;

class TownOwner {
public:
    virtual ~TownOwner() = default;
    // The quest button's badge: how many rewards wait.
    virtual void CheckQuestNumber() = 0;
    // The shop button's badge.
    virtual void CheckShopNumber() = 0;
    // The sold unit's farewell effect where its figure stood.
    virtual void SetDeadUnit(int unitKind, eng::Vec2 position) = 0;
    // A picture of the screen for sharing.
    virtual void SetCapture() = 0;
    // A roaming figure was tapped: the unit's info opens.
    virtual void SetOpenInfoPopUp(UnitClass* unit) = 0;
};
