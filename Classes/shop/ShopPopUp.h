// ShopPopUp: the shop dialog ("Panel_shop") with its three tabs: the nest
// with the summon offers, the gold packs and the cash packs. The town and the
// world map each build one from their layout. Opening starts on the nest tab;
// the top bar's gold and cash buttons open it on their tab. The selected
// tab's highlight ("tap_*_on") is the only one shown.
//
// During the guided first summon (stage 1 with one unit owned) the close and
// tab buttons ignore touches, so the new player stays on the nest tab.
// Payment happens in the owner scene (SummonPurchase); SetBuySummon then
// starts the summon in the nest.
// Depends on: PopUpBase, ShopFrame (what its tabs ask), NestTabClass,
// GoldTabClass, CashTabClass, ShopOwner, SingletonClass (location ring),
// GuidedStart.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "dialogs/PopUpBase.h"
#include "engine/core/Types.h"
#include "shop/ShopFrame.h"
#include "shop/SummonPurchase.h"

class CashTabClass;
class GoldTabClass;
class NestTabClass;
class ShopOwner;

namespace eng {
class Node;
}

enum SHOP_TAB {
    SHOP_TAB_NEST = 0,
    SHOP_TAB_GOLD = 1,
    SHOP_TAB_CASH = 2,
};

class ShopPopUp : public PopUpBase, public ShopFrame {
public:
    ShopPopUp();
    ~ShopPopUp() override;

    // Binds the shop to the scene's layout; `owner` is the scene (not owned).
    bool ResourceInit(eng::Node* root, ShopOwner* owner);
    using PopUpBase::ResourceInit;

    // Standard opening on the nest tab.
    void SetOpenPopUp();
    // Opens and switches to the tab (the top bar's gold and cash buttons).
    void SetOpenPopUpOnTab(SHOP_TAB tab);
    void SetTabState(SHOP_TAB tab);
    SHOP_TAB GetTabState() const { return tabState; }
    // Starts the summon of a confirmed, paid offer (1..5) in the nest tab.
    void SetBuySummon(int popUpType);
    // A confirmed offer (1..5), as the town and the world map settle it:
    // pays through SummonPurchase and, when paid, starts the summon in `shop`
    // (may be null); when refused, opens the warning, or refreshes the nest
    // when the place changed. The scene refreshes its own bar on PAID.
    static SummonPurchase::Result SettleSummon(ShopPopUp* shop, int popUpType);
    // Where the nest's first buy button stands (the guided-start hand).
    eng::Vec2 GetBuy1BtnPos() const;
    void SetMainSceneCapture() override;
    // Refreshes the top bar.
    void ResetUI() override;
    void SetPopUpBtn(const std::string& name) override;
    void ButtonTabTouch(eng::Node* sender, eng::TouchEventType phase);

    void ShowNotice(int line) override;

    ShopOwner* GetOwner() const override { return owner; }
    NestTabClass* GetNestTab() const { return nestTab.get(); }
    // While true the close and tab buttons ignore touches (GuidedStart::IsShopStep).
    static bool IsGuidedSummonLock();

private:
    void BindWidgets() override;

    ShopOwner* owner = nullptr;
    SHOP_TAB tabState = SHOP_TAB_NEST;
    std::array<eng::Node*, 3> tabHighlights{};
    eng::Node* notice = nullptr;
    eng::Text* noticeText = nullptr;
    std::unique_ptr<NestTabClass> nestTab;
    std::unique_ptr<GoldTabClass> goldTab;
    std::unique_ptr<CashTabClass> cashTab;
};
