// ShopOwner: what the shop asks of the scene that built it. The town passes
// itself (badges, roaming figures, screenshot); the world map answers only the
// top-bar refresh and shares without a screenshot.
// Depends on: nothing.
#pragma once

class ShopOwner {
public:
    virtual ~ShopOwner() = default;
    // Refresh the top bar's currencies and roster count (InfoTop::ResetUI).
    virtual void ResetTopBar() {}
    // A summon was bought: the town refreshes its shop and quest badges.
    virtual void AfterSummonBought() {}
    // A unit was gained: the town rebuilds its roaming figures.
    virtual void ReSetMyChracters() {}
    // Screenshot and share the last summon's message (the town); the world
    // map has no town to capture.
    virtual void SetCapture() {}
    // True for the town (badges and screenshots exist there).
    virtual bool IsTownOwner() const { return false; }
};
