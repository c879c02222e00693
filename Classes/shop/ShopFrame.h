// ShopFrame: what a tab of the shop (the nest, the gold and cash packs) asks
// of the dialog that holds it, so that no tab needs ShopPopUp's class.
// Depends on: ShopOwner.
#pragma once

class ShopOwner;

class ShopFrame {
public:
    virtual ~ShopFrame() = default;
    // The scene that built the shop (may be null).
    virtual ShopOwner* GetOwner() const = 0;
    // Screenshot and share through the owner.
    virtual void SetMainSceneCapture() = 0;
    // Shows message entry `line` on the shop's notice for a moment.
    virtual void ShowNotice(int line) = 0;
};
