// NestTabClass: the nest offers, the location panel and the summon ceremony.
// Depends on: ShopFrame, GuidedStart, YesNoPopUp, LocationSummon, SummonPurchase,
// MyUnitMgr, UnitClass, PlayerData, SingletonClass, AchivmentSingleton,
// LanguageData, UnitPictures, ScreenLanguage, UiSound, engine actions and skeletons.
#include "shop/NestTabClass.h"

#include <cstdint>
#include <string>

#include "data/LanguageData.h"
#include "data/UnitDef.h"
#include "dialogs/PlaceChooserPopUp.h"
#include "dialogs/YesNoPopUp.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/NodeInspector.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/AchivmentSingleton.h"
#include "progress/GuidedStart.h"
#include "progress/SingletonClass.h"
#include "screenkit/ButtonPress.h"
#include "screenkit/ScreenLanguage.h"
#include "screenkit/UiSound.h"
#include "shop/LocationSummon.h"
#include "shop/ShopFrame.h"
#include "shop/ShopOwner.h"
#include "units/UnitClass.h"
#include "units/UnitPictures.h"

namespace {

constexpr const char* kSummonJson = "res/GameRes/spine/ui/summon.json";
constexpr const char* kSummonAtlas = "res/GameRes/spine/ui/summon.atlas";
constexpr const char* kButtonJson = "res/GameRes/spine/ui/summonbtn.json";
constexpr const char* kButtonAtlas = "res/GameRes/spine/ui/summonbtn.atlas";
constexpr int kShareLine = 48;  // "{unit}", "{stage}" and "{place}" are filled in
// Shared by the opening and the closing sequence, so one stopActionByTag call cancels whichever of
// them is pending on the overlay.
constexpr int kOverlayActionTag = 0x9101;
constexpr int kStageLineBase = 10;  // UI 10..12: base form, 1st evolution, final form
constexpr int kLocationTitleLines[] = {15, 16};
// From here on the line numbers are for GetMessage, while the share, stage and title lines above
// are for GetUi. That is why kStageLineBase and kNoPositionLine can both be 10.
constexpr int kNoPositionLine = 10;
constexpr int kHereLine = 11;
constexpr int kUnavailableLine = 12;
constexpr int kInviteLine = 13;
constexpr int kUsedPlaceLine = 14;
constexpr int kUnreadablePositionLine = 23;
constexpr int kEggNameLine = 25;  // message 25..27: the normal, rare and premium eggs
constexpr uint8_t kUnavailableOpacity = 110;
// Counted in bytes, not characters; see WrapAddress.
constexpr std::size_t kWrapWidth = 20;

// Gives null both when the name is missing and when the widget has another type, and logs the two
// alike. A null parent returns without a log line, so one missing panel does not produce a message
// for every widget expected in it.
template <class T>
T* FindUnder(eng::Node* parent, const std::string& name) {
    if (parent == nullptr) return nullptr;
    auto* node = dynamic_cast<T*>(eng::NodeInspector::findByName(parent, name));
    if (node == nullptr) eng::logMessage("Nest: \"" + parent->getName() + "\" has no \"" + name + "\"");
    return node;
}

// This and SetText accept null, so a widget missing from the layout costs only its own display and
// callers need no checks.
void SetVisible(eng::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

void SetText(eng::Text* label, const std::string& text) {
    if (label) label->setString(text);
}

}  // namespace

// Must run before the other methods, which work on the pointers collected here. The two early
// returns leave a partly usable tab: without "Panel_nest" nothing is bound, and without
// "Panel_summon" the offers work but overlay stays null, which makes SetOpenSummon refuse.
void NestTabClass::ResourceInit(eng::Node* shopPanel, ShopFrame* owner) {
    shop = owner;
    tabPanel = shopPanel ? shopPanel->getChildByName("Panel_nest") : nullptr;
    if (!tabPanel) {
        eng::logMessage("Nest: \"Panel_shop\" has no \"Panel_nest\"");
        return;
    }
    const LanguageData& text = LanguageData::getInstance();
    // The array index is zero-based while widget names and offer numbers start at 1: index 3 is
    // "Button_buy4" and offer 4.
    for (int i = 0; i < kBuyButtonCount; ++i) {
        auto* button = tabPanel->getChildByName<eng::Button>("Button_buy" + std::to_string(i + 1));
        buyButtons[static_cast<std::size_t>(i)] = button;
        if (!button) {
            eng::logMessage("Nest: \"Panel_nest\" has no \"Button_buy" + std::to_string(i + 1) + "\"");
            continue;
        }
        // The listener holds a bare pointer to this object, so the tab must outlive the buttons or
        // at least their touches. All buttons of the tab and the overlay share the one handler,
        // which tells them apart by name.
        button->addTouchEventListener(
            [this](eng::Node* sender, eng::TouchEventType phase) { ButtonPopUpTouch(sender, phase); });
        const SUMMON_OFFER_ST* offer = SummonPurchase::GetOffer(i + 1);
        // An offer with a positive cash price shows that; otherwise its gold price is shown.
        SetText(button->getChildByName<eng::Text>("Text_cost"),
                SingletonClass::thousand_seperator(offer->cash > 0 ? offer->cash : offer->gold));
        if (i >= 3) {
            auto* title = button->getChildByName<eng::Text>("Text_title");
            ScreenLanguage::LocaliseFont(title);
            SetText(title, text.GetUi(kLocationTitleLines[i - 3]));
        } else {
            auto* name = button->getChildByName<eng::Text>("Text_name");
            ScreenLanguage::LocaliseFont(name);
            SetText(name, text.GetMessage(kEggNameLine + i));
        }
    }
    // Copied once, so GetBuy1BtnPos keeps returning the layout position even if the button is
    // moved later.
    if (buyButtons[0]) buy1Pos = buyButtons[0]->getPosition();

    if (eng::Node* holder = tabPanel->getChildByName("Node_suummon")) {
        auto anim = eng::SkeletonAnimation::createWithJsonFile(kButtonJson, kButtonAtlas, 1.0f);
        anim->setPosition(0.0f, 0.0f);
        // The holder takes over the skeleton; the member is only a plain pointer to it, valid as
        // long as the holder keeps the child.
        summonButtonAnim = holder->addChildAs(std::move(anim));
        summonButtonAnim->setAnimation(0, "summonbtn", true);
    }

    locationPanel = tabPanel->getChildByName("Panel_location");
    locationText = FindUnder<eng::Text>(locationPanel, "Text_location");
    locationTitle = FindUnder<eng::Text>(locationPanel, "Text_title");
    locationContent = FindUnder<eng::Text>(locationPanel, "Text_content");
    for (eng::Text* label : {locationText, locationTitle, locationContent})
        ScreenLanguage::LocaliseFont(label);
    // The location tile opens the desktop place chooser where the host offers one.
    placeButton = FindUnder<eng::Button>(locationPanel, "Button_place");
    if (placeButton) {
        placeButton->addTouchEventListener(
            [this](eng::Node* sender, eng::TouchEventType phase) { ButtonPopUpTouch(sender, phase); });
        auto* label = placeButton->getChildByName<eng::Text>("Text_place");
        ScreenLanguage::LocaliseFont(label);
        SetText(label, text.GetUi(PlaceChooserPopUp::kOpenLabelLine));
    }

    // shopPanel cannot be null at this point: a null one leaves tabPanel null and has already
    // returned above.
    eng::Node* root = shopPanel->getParent();
    overlay = root ? root->getChildByName<eng::Layout>("Panel_summon") : nullptr;
    if (!overlay) {
        eng::logMessage("Nest: the layout has no \"Panel_summon\"");
        return;
    }
    // Centres the overlay's position on the visible width, for example x = 480 on a width of 960.
    overlay->setPositionX(eng::Director::getInstance()->getVisibleSize().width * 0.5f);
    overlay->setTouchEnabled(true);
    overlay->setTouchModal(true);
    if (eng::Node* holder = overlay->getChildByName("Node_1")) {
        summonAnim =
            holder->addChildAs(eng::SkeletonAnimation::createWithJsonFile(kSummonJson, kSummonAtlas, 1.0f));
        // Skin and animation "none" are the resting state; SetCloseSummonState1 puts the skeleton
        // back into it after each ceremony.
        summonAnim->setSkin("none");
        summonAnim->setAnimation(0, "none", false);
    }
    whitePanel = overlay->getChildByName("Panel_white");
    // Widgets that are not found leave their card slot null, and UnitCard::Fill skips null slots.
    // The picture and the leaf are looked up under the overlay, the remaining slots under
    // "hatch_info".
    card.illust = FindUnder<eng::Sprite>(overlay, "charillust");
    card.tierLeaf = FindUnder<eng::Sprite>(overlay, "tierleaf");
    hatchInfo = overlay->getChildByName("hatch_info");
    closeButton = FindUnder<eng::Button>(overlay, "Button_summon_close");
    shareButton = FindUnder<eng::Button>(overlay, "Button_share");
    shareReward = shareButton ? shareButton->getChildByName("share_reward") : nullptr;
    card.nameText = FindUnder<eng::Text>(hatchInfo, "Text_name");
    skillLock1 = FindUnder<eng::Sprite>(hatchInfo, "skilllock_1");
    skillLock2 = FindUnder<eng::Sprite>(hatchInfo, "skilllock_2");
    card.tierPic = FindUnder<eng::Sprite>(hatchInfo, "tier_pic");
    card.typePic = FindUnder<eng::Sprite>(hatchInfo, "type_pic");
    card.typeText = FindUnder<eng::Text>(hatchInfo, "Text_atktype");
    card.hpText = FindUnder<eng::Text>(hatchInfo, "Text_hp");
    card.atkText = FindUnder<eng::Text>(hatchInfo, "Text_atk");
    card.spdText = FindUnder<eng::Text>(hatchInfo, "Text_spd");
    card.dexText = FindUnder<eng::Text>(hatchInfo, "Text_dex");
    card.criText = FindUnder<eng::Text>(hatchInfo, "Text_cri");
    card.typeCaption = FindUnder<eng::Text>(hatchInfo, "Text_static_type");
    card.atkCaption = FindUnder<eng::Text>(hatchInfo, "Text_static_atktype");
    auto* closeLabel = closeButton ? closeButton->getChildByName<eng::Text>("Text_close") : nullptr;
    SetText(closeLabel, text.GetUi(13));
    for (eng::Text* label : {card.nameText, card.typeText, card.typeCaption, card.atkCaption, closeLabel}) {
        ScreenLanguage::LocaliseFont(label);
    }
    for (eng::Button* button : {closeButton, shareButton}) {
        if (!button) continue;
        button->addTouchEventListener(
            [this](eng::Node* sender, eng::TouchEventType phase) { ButtonPopUpTouch(sender, phase); });
    }
    if (shareReward) {
        // Both moves go to absolute positions derived from this one, so the bobbing, 10 units down
        // and back within a second, does not drift however often it repeats.
        const eng::Vec2 rest = shareReward->getPosition();
        shareReward->runAction(eng::RepeatForever::create(eng::Sequence::create(
            eng::EaseBackIn::create(eng::MoveTo::create(0.5f, {rest.x, rest.y - 10.0f})),
            eng::EaseBackOut::create(eng::MoveTo::create(0.5f, rest)))));
    }
}

// Refreshes on every showing, because the stored position and the used places may have changed
// while the tab was hidden.
void NestTabClass::ShowTab() {
    SetVisible(tabPanel, true);
    ResetUI();
}

void NestTabClass::HideTab() {
    SetVisible(tabPanel, false);
}

// Replaces spaces in place, so the length stays the same and a long stretch without spaces is not
// cut. In "12 Long Example Street Springfield" the spaces at 2, 7 and 15 stay, the one at 22
// becomes the break, and the next break needs a space beyond 42.
std::string NestTabClass::WrapAddress(const std::string& address) {
    std::string wrapped = address;
    std::size_t last = 0;
    for (std::size_t at = 0; at < wrapped.size(); ++at) {
        if (wrapped[at] == ' ' && at > last + kWrapWidth) {
            wrapped[at] = '\n';
            last = at;
        }
    }
    return wrapped;
}

// Starts at index 3, so the three egg offers stay available whatever the position is.
void NestTabClass::SetLocationOffersEnabled(bool enabled) {
    for (int i = 3; i < kBuyButtonCount; ++i) {
        eng::Button* button = buyButtons[static_cast<std::size_t>(i)];
        if (!button) continue;
        button->setEnabled(enabled);
        // dimmed with its price and title: an offer that cannot be bought must not look like one
        button->setOpacity(enabled ? 255 : kUnavailableOpacity);
    }
}

// Decides whether this place can be summoned from and shows the outcome. The unit computed here
// only proves that the position can be read and is then dropped; SetCheckLocationSummon computes
// it again from the same stored texts.
void NestTabClass::ResetUI() {
    SetLocationOffersEnabled(true);
    const SingletonClass& game = SingletonClass::getInstance();
    const LanguageData& text = LanguageData::getInstance();
    LOCATION_UNIT_ST unit;
    // Stays -1 when nothing speaks against the summon; otherwise it holds the message line that
    // gives the reason.
    int refusal = -1;
    // Tested first because GetUnitFromText also fails on an empty text, and the player would then
    // be told the position is unreadable instead of absent. An empty longitude beside a filled
    // latitude does count as unreadable.
    if (game.gpsLatitude.empty()) {
        refusal = kNoPositionLine;
    } else if (!LocationSummon::GetUnitFromText(game.gpsLatitude, game.gpsLongitude, unit)) {
        refusal = kUnreadablePositionLine;
    } else if (!game.CheckSameLocation()) {
        refusal = kUsedPlaceLine;
    }
    if (refusal >= 0) {
        SetText(locationTitle, text.GetMessage(kUnavailableLine));
        eng::setWrappedString(locationContent, text.GetMessage(refusal));
        SetText(locationText, "");
        // Undoes the enabling at the top of the method, so every path leaves the two location
        // offers in a defined state.
        SetLocationOffersEnabled(false);
    } else {
        SetText(locationTitle, text.GetMessage(kHereLine));
        eng::setWrappedString(locationContent, text.GetMessage(kInviteLine));
        // The stored address stays as the host sent it (the share text uses
        // it); only the label gets the line breaks.
        SetText(locationText, WrapAddress(game.gpsAddress));
    }
    SetVisible(placeButton, PlaceChooserPopUp::IsOffered());
    if (shop && shop->GetOwner()) shop->GetOwner()->ResetTopBar();
}

// Works from the stored position alone. When it cannot be read, the method returns before the
// achievement check and before the roster is touched, so a failure leaves no trace but the log
// line.
UnitClass* NestTabClass::SetCheckLocationSummon() {
    SingletonClass& game = SingletonClass::getInstance();
    LOCATION_UNIT_ST unit;
    if (!LocationSummon::GetUnitFromText(game.gpsLatitude, game.gpsLongitude, unit)) {
        eng::logMessage("Nest: the position \"" + game.gpsLatitude + "\", \"" + game.gpsLongitude +
                        "\" cannot be read; no location summon");
        return nullptr;
    }
    // Uses the result class, 0 to 8, rather than the stage derived from it, since several classes
    // share one stage: 0 to 2 give stage 0, 3 to 6 stage 1, 7 and 8 stage 2.
    AchivmentSingleton::getInstance().CheckLocationSummonClass(unit.resultClass);
    return MyUnitMgr::getInstance().CreateMyUnit(unit.kind, 0, true, unit.tier, unit.hpRate, unit.attackRate,
                                                 unit.speedRate, unit.delTurnRate, unit.criticalRate,
                                                 unit.passive1, unit.passive2);
}

// Creates the unit, prepares the texts and pictures, then starts the timed opening that ends in
// SetSummonState1. A null result means no ceremony was started.
UnitClass* NestTabClass::SetOpenSummon(SUMMON_TYPE type) {
    // Checked before anything is created, so a layout without the overlay does not add a unit that
    // could never be presented.
    if (!overlay) return nullptr;
    // Kept in a member because SetSummonState1 runs later from the action and still needs the
    // type, for the skin and for the looping animation.
    summonType = type;
    SingletonClass& game = SingletonClass::getInstance();
    UnitClass* unit = nullptr;
    if (type == SUMMON_LOCATION) {
        unit = SetCheckLocationSummon();
        // Counted only once the unit exists; an unreadable position adds nothing to the count.
        if (unit) AchivmentSingleton::getInstance().AddUnitSummonCount();
    } else {
        // Eggs draw a random kind and otherwise use fixed values: tier 2, all five rates 1.0 and
        // no passives (-1). The argument order is the same as in the location call.
        unit = MyUnitMgr::getInstance().CreateMyUnit(SummonPurchase::GetRandomSummonKind(type), 0, false, 2,
                                                     1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1, -1);
    }
    if (!unit) {
        eng::logMessage("Nest: the summon made no unit; the ceremony is not shown");
        return nullptr;
    }
    // A new summon may arrive while the previous overlay is still shrinking. Stopping the tagged
    // action keeps the old closing callback from hiding the new ceremony, and the scale is
    // restored because the shrink may have left it anywhere between 1 and 0.
    closing = false;
    overlay->stopActionByTag(kOverlayActionTag);
    overlay->setScale(1.0f);
    overlay->setVisible(true);

    const LanguageData& text = LanguageData::getInstance();
    const int stage = unit->GetEvolutionStage();
    // A unit without a catalog entry gets an empty name in the share text.
    const std::string unitName = unit->GetUnitStruct() ? unit->GetUnitStruct()->name : std::string();
    // Filled slot by slot: a name or an address is never read as a format.
    game.shareMessage =
        LanguageData::FillSlots(text.GetUi(kShareLine), {{"{unit}", unitName},
                                                         {"{stage}", text.GetUi(kStageLineBase + stage)},
                                                         {"{place}", game.gpsAddress}});

    // Filled before the opening starts, so the widgets already hold the new unit's values when
    // SetSummonState1 shows them.
    FillOverlay(*unit);
    // The visibility of this node doubles as the record that a reward is due: SetShare pays only
    // while it is visible. A base-stage unit therefore pays nothing.
    SetVisible(shareReward, stage > 0);
    if (shop && shop->GetOwner()) shop->GetOwner()->ReSetMyChracters();

    if (summonAnim) {
        summonAnim->setSkin(AnimSkin());
        // Plays once without looping; SetSummonState1 switches to the matching loop.
        summonAnim->setAnimation(0, type == SUMMON_LOCATION ? "open_summon" : "open_hatch", false);
    }
    auto opening = eng::Sequence::create(eng::DelayTime::create(kOpenTime),
                                         eng::CallFunc::create([this] { SetSummonState1(); }));
    // The tag lets SetCloseSummon cancel a pending opening.
    opening->setTag(kOverlayActionTag);
    overlay->runAction(std::move(opening));
    if (shop && shop->GetOwner()) shop->GetOwner()->ResetTopBar();
    // Saved while the opening still plays, so the unit does not depend on the player watching the
    // ceremony to its end.
    PlayerData::getInstance().SaveData();
    return unit;
}

const char* NestTabClass::AnimSkin() const {
    switch (summonType) {
        case SUMMON_NORMAL:
            return "normal";
        case SUMMON_RARE:
            return "rare";
        case SUMMON_PREMIUM:
            return "premium";
        case SUMMON_LOCATION:
            return "summon";
    }
    // Reached only by a value outside the four enumerators.
    return "normal";
}

// The two passive pictures are not part of the shared card and are set separately. A passive of
// -1, meaning none, is passed on to UnitPictures::Passive as well.
void NestTabClass::FillOverlay(const UnitClass& unit) {
    UnitCard::Fill(card, unit);
    UnitCard::SetPicture(skillLock1, UnitPictures::Passive(unit.passive1));
    UnitCard::SetPicture(skillLock2, UnitPictures::Passive(unit.passive2));
}

// Runs when the opening delay of 1.5 seconds is over: shows the unit and its buttons, switches the
// skeleton to its loop and fades the white panel away.
void NestTabClass::SetSummonState1() {
    // The casts give all list elements one type; without them the mix of node, sprite and button
    // pointers could not form an initializer list.
    for (eng::Node* node :
         {whitePanel, static_cast<eng::Node*>(card.illust), static_cast<eng::Node*>(card.tierLeaf), hatchInfo,
          static_cast<eng::Node*>(closeButton), static_cast<eng::Node*>(shareButton)}) {
        SetVisible(node, true);
    }
    if (summonAnim) {
        summonAnim->setSkin(AnimSkin());
        summonAnim->setAnimation(0, summonType == SUMMON_LOCATION ? "loop_summon" : "loop_hatch", true);
    }
    if (whitePanel) {
        // An earlier fade ends at opacity 0, so the panel has to be made opaque again before it
        // can fade once more.
        whitePanel->setOpacity(255);
        // Hiding the panel after the half-second fade takes it out of the scene instead of leaving
        // it there fully transparent.
        whitePanel->runAction(
            eng::Sequence::create(eng::FadeOut::create(0.5f),
                                  eng::CallFuncN::create([this](eng::Node* node) { Unvisible(node); })));
    }
}

// Ignores calls while the overlay is hidden or already closing, so a second tap on the close
// button cannot restart the shrink.
void NestTabClass::SetCloseSummon() {
    if (!overlay || !overlay->isVisible() || closing) return;
    closing = true;
    // Without this, closing during the first 1.5 seconds would leave the opening callback pending,
    // and it could show the unit's widgets in the middle of the shrink.
    overlay->stopActionByTag(kOverlayActionTag);
    auto shrink = eng::Sequence::create(eng::EaseBackIn::create(eng::ScaleTo::create(kCloseTime, 0.0f)),
                                        eng::CallFunc::create([this] { SetCloseSummonState1(); }));
    shrink->setTag(kOverlayActionTag);
    overlay->runAction(std::move(shrink));
}

// Brings everything back to the state the next SetOpenSummon expects. The child widgets are hidden
// one by one as well, because that method shows only the overlay and leaves them to
// SetSummonState1.
void NestTabClass::SetCloseSummonState1() {
    for (eng::Node* node :
         {static_cast<eng::Node*>(overlay), whitePanel, static_cast<eng::Node*>(card.illust),
          static_cast<eng::Node*>(card.tierLeaf), hatchInfo, static_cast<eng::Node*>(closeButton),
          static_cast<eng::Node*>(shareButton), shareReward}) {
        SetVisible(node, false);
    }
    if (summonAnim) {
        summonAnim->setSkin("none");
        summonAnim->setAnimation(0, "none", false);
    }
    if (whitePanel) {
        // The fade can outlast the closing: closing 0.1 seconds after the unit appears ends at
        // 0.4, while the fade runs until 0.5. Stopped first, it cannot lower the opacity set on
        // the next line.
        whitePanel->stopAllActions();
        whitePanel->setOpacity(255);
    }
    // The shrink ended at scale 0, which would keep the overlay invisible even when shown.
    if (overlay) overlay->setScale(1.0f);
    closing = false;
}

void NestTabClass::SetShare() {
    // The button is hidden by the first share, so a repeated call stops here and the reward is
    // paid at most once per summon.
    if (!shareButton || !shareButton->isVisible()) return;
    if (shareReward && shareReward->isVisible()) {
        PlayerData::getInstance().AddCash(1);
        if (shop && shop->GetOwner()) shop->GetOwner()->ResetTopBar();
    }
    // Both are hidden before the capture is requested below, and hiding the reward also clears the
    // record that it is due.
    SetVisible(shareButton, false);
    SetVisible(shareReward, false);
    if (shop) shop->SetMainSceneCapture();
}

// Takes the node as a parameter to fit CallFuncN, which passes the node that ran the action.
void NestTabClass::Unvisible(eng::Node* node) {
    SetVisible(node, false);
}

// Routes a button name to its action; unknown names do nothing. The buy buttons only open the
// confirmation with the offer number, 1 to 5, and no summon starts here.
void NestTabClass::SetPopUpBtn(const std::string& name) {
    for (int i = 0; i < kBuyButtonCount; ++i) {
        if (name == "Button_buy" + std::to_string(i + 1)) {
            YesNoPopUp::getInstance().SetOpenPopUp(i + 1);
            return;
        }
    }
    if (name == "Button_place")
        PlaceChooserPopUp::getInstance().Open(tabPanel, [this] { ResetUI(); });
    else if (name == "Button_summon_close")
        SetCloseSummon();
    else if (name == "Button_share")
        SetShare();
}

// Called for every touch phase of every button bound in ResourceInit. The order matters: the
// guided step is checked before ButtonReleased, so a blocked button gives neither press feedback
// nor a click sound. The parent test limits the block to buttons directly in the tab, which leaves
// the overlay's close and share buttons working during the guided step.
void NestTabClass::ButtonPopUpTouch(eng::Node* sender, eng::TouchEventType phase) {
    if (sender == nullptr) return;
    // The guided first summon: only the first offer answers.
    if (GuidedStart::IsShopStep() && sender->getName() != "Button_buy1" && sender->getParent() == tabPanel) {
        return;
    }
    // Other phases end here; only a completed press goes on to the sound and the action.
    if (!ButtonReleased(sender, phase, 1.05f)) return;
    UiSound::PlayClick();
    const std::string name = sender->getName();
    SetPopUpBtn(name);
}
