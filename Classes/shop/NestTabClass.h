// NestTabClass: the nest, the shop's first tab ("Panel_nest"): five summon
// offers (three random ones and the location summon for cash or gold), the
// location panel that says whether this place can be summoned from, and the
// summon ceremony on the overlay "Panel_summon": the hatch skeleton opens,
// then the new unit's picture and stats show with a close and a share button.
// Sharing a unit above the base stage pays 1 cash, once per summon.
//
// Overlay states: hidden -> opening (1.5 s) -> showing -> closing (0.3 s).
// The unit is created and saved when the opening starts; closing only hides.
// Depends on: ShopFrame (the shop holding it), YesNoPopUp (confirmations), LocationSummon,
// SummonPurchase, MyUnitMgr, UnitClass, PlayerData, SingletonClass,
// AchivmentSingleton (achievements), LanguageData, UnitPictures, UnitCard (the hatched unit),
// engine/skeleton.
#pragma once

#include <array>
#include <string>

#include "engine/core/Types.h"
#include "engine/ui/Widget.h"
#include "screenkit/UnitCard.h"
#include "shop/SummonPurchase.h"

class ShopFrame;
class UnitClass;

namespace eng {
class Button;
class Layout;
class Node;
class SkeletonAnimation;
class Sprite;
class Text;
}  // namespace eng

class NestTabClass {
public:
    static constexpr float kOpenTime = 1.5f;  // hatch opening before the unit shows
    static constexpr float kCloseTime = 0.3f;
    static constexpr int kBuyButtonCount = 5;

    // Finds the tab, the overlay (a child of the shop panel's parent) and
    // their widgets; starts the button animation and the reward bobbing.
    void ResourceInit(eng::Node* shopPanel, ShopFrame* shop);

    // Creates the unit of the summon type and starts the ceremony. Returns
    // the unit, or null when none could be made (nothing is shown then).
    UnitClass* SetOpenSummon(SUMMON_TYPE type);
    void SetSummonState1();
    void SetCloseSummon();
    void SetCloseSummonState1();
    // The location unit for the stored position, created in the roster; null
    // when the position cannot be read.
    UnitClass* SetCheckLocationSummon();

    // Refreshes the location panel and the two location buttons.
    void ResetUI();
    void ShowTab();
    void HideTab();
    eng::Vec2 GetBuy1BtnPos() const { return buy1Pos; }

    void SetPopUpBtn(const std::string& name);
    void ButtonPopUpTouch(eng::Node* sender, eng::TouchEventType phase);
    void Unvisible(eng::Node* node);

    // The address as the location panel shows it: a line break replaces the
    // first space more than 20 bytes after the previous break.
    static std::string WrapAddress(const std::string& address);

private:
    void SetLocationOffersEnabled(bool enabled);
    void FillOverlay(const UnitClass& unit);
    void SetShare();
    const char* AnimSkin() const;

    ShopFrame* shop = nullptr;
    SUMMON_TYPE summonType = SUMMON_NORMAL;
    eng::Node* tabPanel = nullptr;
    std::array<eng::Button*, kBuyButtonCount> buyButtons{};
    eng::Vec2 buy1Pos;
    eng::SkeletonAnimation* summonButtonAnim = nullptr;

    eng::Layout* overlay = nullptr;
    eng::SkeletonAnimation* summonAnim = nullptr;
    eng::Node* whitePanel = nullptr;
    // The hatched unit: "charillust" and "tierleaf" on the overlay, the rest in "hatch_info".
    UNIT_CARD card;
    eng::Node* hatchInfo = nullptr;
    eng::Button* closeButton = nullptr;
    eng::Sprite* skillLock1 = nullptr;
    eng::Sprite* skillLock2 = nullptr;
    eng::Button* shareButton = nullptr;
    eng::Node* shareReward = nullptr;
    bool closing = false;

    eng::Node* locationPanel = nullptr;
    eng::Text* locationText = nullptr;
    eng::Text* locationTitle = nullptr;
    eng::Text* locationContent = nullptr;
    eng::Button* placeButton = nullptr;  // opens the desktop place chooser
};
