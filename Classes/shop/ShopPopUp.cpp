// ShopPopUp: tab switching, the guided-start lock, the paid summon hand-over
// and the notice line. Depends on: PopUpBase, the three tabs, ShopOwner,
// SingletonClass, MyUnitMgr, LanguageData.
#include "shop/ShopPopUp.h"

#include "dialogs/WarningPopUp.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"
#include "profile/MyUnitMgr.h"
#include "progress/GuidedStart.h"
#include "progress/SingletonClass.h"
#include "screenkit/ScreenLanguage.h"
#include "shop/NestTabClass.h"
#include "shop/PackTabClass.h"
#include "shop/ShopOwner.h"
#include "shop/SummonPurchase.h"

namespace {

// Runs the shop dialog: it builds the three tabs, shows one of them at a time, settles a confirmed
// summon and shows short notices. BindWidgets creates the tabs and hands each one this dialog as
// its ShopFrame, so their requests come back here and go on to the owner, which may be null. Every
// tab change passes through SetTabState, which also refreshes the nest and the top bar. A purchase
// goes from SettleSummon, which pays, to SetBuySummon, which starts the summon without checking
// the payment again.
constexpr int kNoticeActionTag = 0x5109;

}  // namespace

ShopPopUp::ShopPopUp() : PopUpBase("Panel_shop") {}

ShopPopUp::~ShopPopUp() = default;

bool ShopPopUp::ResourceInit(eng::Node* root, ShopOwner* shopOwner) {
    // Stored before the base call, so that GetOwner already answers for whatever runs during the
    // binding.
    owner = shopOwner;
    return PopUpBase::ResourceInit(root);
}

bool ShopPopUp::IsGuidedSummonLock() {
    return GuidedStart::IsShopStep();
}

void ShopPopUp::BindWidgets() {
    // The order must follow the SHOP_TAB values 0, 1 and 2, because SetTabState compares each
    // index with the tab.
    tabHighlights = {Find("tap_nest_on"), Find("tap_gold_on"), Find("tap_cash_on")};
    BindButton("Button_close", [this](eng::Node* sender, eng::TouchEventType phase) {
        // The lock is tested ahead of ButtonPopUpTouch, so during the guided step every phase of
        // the touch is dropped, not just the release.
        if (IsGuidedSummonLock()) return;
        ButtonPopUpTouch(sender, phase);
    });
    BindText("Button_close/Text_close", TextTable::Ui, kCloseLabelEntry);
    for (const char* name : {"Button_nest", "Button_gold", "Button_cash"}) {
        BindButton(name,
                   [this](eng::Node* sender, eng::TouchEventType phase) { ButtonTabTouch(sender, phase); });
    }
    notice = Find("notice");
    noticeText = FindAs<eng::Text>("notice/Text_notice");
    if (noticeText) ScreenLanguage::LocaliseFont(noticeText);

    eng::Layout* panel = GetPanel();
    nestTab = std::make_unique<NestTabClass>();
    nestTab->ResourceInit(panel, this);
    goldTab = std::make_unique<GoldTabClass>();
    goldTab->ResourceInit(panel, this);
    cashTab = std::make_unique<CashTabClass>();
    cashTab->ResourceInit(panel, this);
}

void ShopPopUp::SetOpenPopUp() {
    PopUpBase::SetOpenPopUp();
    SetTabState(SHOP_TAB_NEST);
}

void ShopPopUp::SetOpenPopUpOnTab(SHOP_TAB tab) {
    // The nest is selected first and the wanted tab right after it, so SetTabState runs twice and
    // the second call decides what is seen.
    SetOpenPopUp();
    SetTabState(tab);
}

void ShopPopUp::SetTabState(SHOP_TAB tab) {
    // The tabs exist only after BindWidgets, and the calls below use them without a null check, so
    // this test has to stay first.
    if (!IsBound()) return;
    tabState = tab;
    for (std::size_t i = 0; i < tabHighlights.size(); ++i) {
        if (tabHighlights[i]) tabHighlights[i]->setVisible(static_cast<int>(i) == tab);
    }
    // Hiding all three before showing one means the previous tab need not be known, and choosing
    // the current tab again is harmless.
    nestTab->HideTab();
    goldTab->HideTab();
    cashTab->HideTab();
    nestTab->ResetUI();
    switch (tab) {
        case SHOP_TAB_NEST:
            nestTab->ShowTab();
            break;
        case SHOP_TAB_GOLD:
            goldTab->ShowTab();
            break;
        case SHOP_TAB_CASH:
            cashTab->ShowTab();
            break;
    }
    ResetUI();
}

// Pay has already taken the price when PAID comes back, so the summon must be started once for
// each PAID. With a null shop the payment still happens and the result is still returned, but no
// summon is opened here.
SummonPurchase::Result ShopPopUp::SettleSummon(ShopPopUp* shop, int popUpType) {
    const SummonPurchase::Result result = SummonPurchase::Pay(popUpType);
    switch (result) {
        case SummonPurchase::Result::PAID:
            if (shop) shop->SetBuySummon(popUpType);
            break;
        case SummonPurchase::Result::ROSTER_FULL:
            WarningPopUp::getInstance().SetOpenPopUp(WARNING_ROSTER_FULL);
            break;
        case SummonPurchase::Result::NOT_ENOUGH: {
            // The warning names the currency the offer is priced in.
            const SUMMON_OFFER_ST* offer = SummonPurchase::GetOffer(popUpType);
            // Offer 4 costs 3 cash and opens the cash warning; offer 5 has a cash price of 0 and
            // opens the gold one.
            WarningPopUp::getInstance().SetOpenPopUp(offer && offer->cash > 0 ? WARNING_NO_CASH
                                                                              : WARNING_NO_GOLD);
            break;
        }
        case SummonPurchase::Result::NO_PLACE:
            // The place changed or broke while the question was open: the
            // nest now says why, and nothing was taken.
            if (shop && shop->GetNestTab()) shop->GetNestTab()->ResetUI();
            break;
        case SummonPurchase::Result::NOT_AN_OFFER:
            break;
    }
    return result;
}

void ShopPopUp::SetBuySummon(int popUpType) {
    if (!IsBound()) return;
    const SUMMON_OFFER_ST* offer = SummonPurchase::GetOffer(popUpType);
    if (!offer) return;
    if (offer->summonType == SUMMON_LOCATION) {
        // The place is recorded only after Pay has tested it. The nest is refreshed afterwards,
        // because the record can change whether a location summon is still on offer.
        SingletonClass::getInstance().AddLocation();
        nestTab->SetOpenSummon(SUMMON_LOCATION);
        nestTab->ResetUI();
    } else {
        nestTab->SetOpenSummon(offer->summonType);
    }
    if (owner) owner->AfterSummonBought();
}

eng::Vec2 ShopPopUp::GetBuy1BtnPos() const {
    return nestTab ? nestTab->GetBuy1BtnPos() : eng::Vec2{};
}

void ShopPopUp::SetMainSceneCapture() {
    if (owner) owner->SetCapture();
}

void ShopPopUp::ResetUI() {
    if (owner) owner->ResetTopBar();
}

void ShopPopUp::SetPopUpBtn(const std::string& name) {
    if (name == "Button_close") SetHidePopUp();
}

void ShopPopUp::ButtonTabTouch(eng::Node* sender, eng::TouchEventType phase) {
    // This handler is bound directly, without ButtonPopUpTouch, so it filters the phase and the
    // guided lock itself.
    if (sender == nullptr || phase != eng::TouchEventType::ENDED || IsGuidedSummonLock()) return;
    const std::string& name = sender->getName();
    if (name == "Button_nest")
        SetTabState(SHOP_TAB_NEST);
    else if (name == "Button_gold")
        SetTabState(SHOP_TAB_GOLD);
    else if (name == "Button_cash")
        SetTabState(SHOP_TAB_CASH);
}

void ShopPopUp::ShowNotice(int line) {
    if (!notice || !noticeText) return;
    eng::setWrappedString(noticeText, LanguageData::getInstance().GetMessage(line));
    // A notice still running would go on to fade and hide the new one. If a second notice came 1.5
    // seconds after the first, the old fade-out would start only 0.7 seconds into it.
    notice->stopActionByTag(kNoticeActionTag);
    notice->setVisible(true);
    notice->setOpacity(0);
    // The notice lasts 0.2 + 2.0 + 0.5 = 2.7 seconds, and the closing Hide makes the node
    // invisible instead of leaving it there at zero opacity.
    auto show = eng::Sequence::create(eng::FadeIn::create(0.2f), eng::DelayTime::create(2.0f),
                                      eng::FadeOut::create(0.5f), eng::Hide::create());
    // Without this tag the next ShowNotice could not find the sequence to stop it.
    show->setTag(kNoticeActionTag);
    notice->runAction(std::move(show));
}
