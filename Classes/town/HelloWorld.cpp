// HelloWorld: building, entering, leaving and running the town; its buttons,
// badges, guided start, purchases, selling, sold-unit effect, back key and
// screenshot.
// Depends on: see HelloWorld.h.
#include "town/HelloWorld.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "data/LanguageData.h"
#include "dialogs/GameCenterPopUp.h"
#include "dialogs/OptionPopUp.h"
#include "dialogs/WarningPopUp.h"
#include "dialogs/YesNoPopUp.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"
#include "host/GameSharing.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/GuidedStart.h"
#include "progress/SingletonClass.h"
#include "progress/TownActions.h"
#include "screenkit/ButtonPress.h"
#include "screenkit/PointerHand.h"
#include "screenkit/SceneRegistry.h"
#include "screenkit/ScreenLanguage.h"
#include "screenkit/ScreenLayout.h"
#include "screenkit/ShellRequests.h"
#include "screenkit/UiSound.h"
#include "shop/NestTabClass.h"
#include "shop/ShopPopUp.h"
#include "shop/SummonPurchase.h"
#include "town/BookPopUp.h"
#include "town/FirstEventPopUp.h"
#include "town/InfoPopUp.h"
#include "town/MissionPopUp.h"
#include "town/TownUnitView.h"
#include "units/UnitClass.h"

namespace {

constexpr float kPressedScale = 1.05f;
constexpr int kHandActionTag = 0x7a1;
// Lets ExplainGuidedStep stop its own running fade on the guide text by tag before it starts a new
// one.
constexpr int kGuideActionTag = 0x7a2;
constexpr int kGuideBattleLine = 29;  // message: win the first battle first
constexpr int kGuideShopLine = 30;    // message: summon the first monster first
constexpr float kGuideSeconds = 2.0f;

// The six town buttons with the UI line of their caption.
struct TOWN_BUTTON {
    const char* name;
    int captionLine;
};
// These names are matched in three places: the layout's child nodes, the comparisons in SetBtn and
// the locks in IsButtonLocked. A rename has to reach all of them, or the button stays unbound,
// does nothing or is locked at the wrong step.
constexpr TOWN_BUTTON kTownButtons[] = {
    {"Button_battle", 0}, {"Button_book", 1}, {"Button_quest", 2},
    {"Button_center", 3}, {"Button_shop", 4}, {"Button_option", 5},
};

// A null parent is treated like a missing child: both are logged and give null. Lookups can
// therefore be chained without a check between them, and one missing panel logs a line for each
// child sought in it.
eng::Node* ChildOf(eng::Node* parent, const char* name) {
    eng::Node* child = parent ? parent->getChildByName(name) : nullptr;
    if (!child)
        eng::logMessage(std::string("HelloWorld: \"") + name + "\" missing in " + HelloWorld::kLayout);
    return child;
}

// Hides a badge, or shows it blinking with its count.
void ShowBadge(eng::Node* badge, eng::Text* text, int count) {
    if (!badge) return;
    // The counts are refreshed many times while the town is open. Without this stop each refresh
    // would add another endless blink to the one already running.
    badge->stopAllActions();
    if (count == 0) {
        badge->setVisible(false);
        return;
    }
    badge->setVisible(true);
    // The stopped blink may have left the badge half faded, so it starts again from full opacity.
    badge->setOpacity(255);
    if (text) text->setString(std::to_string(count));
    // One round takes 1.5 seconds: half a second fading out, half a second fading in and half a
    // second of rest.
    badge->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f), eng::DelayTime::create(0.5f))));
}

}  // namespace

std::unique_ptr<eng::Scene> HelloWorld::createScene() {
    return std::make_unique<HelloWorld>();
}

// Builds the whole town before it is entered. The order matters: the layout comes first because
// the widgets and dialogs are looked up in it, then the dialogs, then the roster's figures in
// mainPanel. The frame callback is scheduled last, when the objects it uses exist.
HelloWorld::HelloWorld() {
    setName("HelloWorld");
    TownUnitView::Install();

    _root = ScreenLayout::Load(this, kLayout);
    BindWidgets();
    // Needs curtainPanel, which BindWidgets has just found.
    _curtain.Init(curtainPanel);

    // The dialogs, in the order the town builds them.
    infoPopUp = std::make_unique<InfoPopUp>();
    infoPopUp->ResourceInit(_root, this);
    shopPopUp = std::make_unique<ShopPopUp>();
    shopPopUp->ResourceInit(_root, this);
    bookPopUp = std::make_unique<BookPopUp>();
    bookPopUp->ResourceInit(_root);
    gameCenterPopUp = std::make_unique<GameCenterPopUp>();
    gameCenterPopUp->ResourceInit(_root);
    firstEventPopUp = std::make_unique<FirstEventPopUp>();
    firstEventPopUp->ResourceInit(_root);
    optionPopUp = std::make_unique<OptionPopUp>();
    optionPopUp->ResourceInit(_root);
    missionPopUp = std::make_unique<MissionPopUp>();
    missionPopUp->ResourceInit(_root, this);
    InfoTop::getInstance().ResourceInit(_root, this, nullptr);
    YesNoPopUp::getInstance().ResourceInit(_root, this, nullptr);
    WarningPopUp::getInstance().ResourceInit(_root, this, nullptr);

    MyUnitMgr& roster = MyUnitMgr::getInstance();
    // The handler captures this scene, so onExit replaces it with an empty one before the scene
    // goes away.
    roster.SetUnTutorialHandler([this] { UnTutorial(); });
    if (mainPanel) roster.SetMyUnitsSprite(mainPanel, this);

    schedule([this](float dt) { callEveryFrame(dt); }, "callEveryFrame");
    // The hand can be placed now because BindWidgets has stored the battle and shop buttons it
    // points at.
    SetTutoriPic(0, {0.0f, 0.0f});
}

// Covers a town that is destroyed while still registered. The comparison matters when another
// scene has registered itself in the meantime: its registration must not be removed by the old
// town.
HelloWorld::~HelloWorld() {
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    if (roster.GetMainScene() == this) roster.RemoveScene();
}

// A failed lookup or a node of another type leaves a null pointer instead of stopping the town.
// The methods that use these widgets check them first, so a layout with a gap loses that widget
// and keeps the rest.
void HelloWorld::BindWidgets() {
    mainPanel = ScreenLayout::CentrePanel(_root, "Panel_1");
    curtainPanel = ScreenLayout::CentrePanel(_root, "Panel_4");
    eng::Node* buttons = ScreenLayout::CentrePanel(_root, "Panel_3");
    tutorialPanel = ScreenLayout::CentrePanel(_root, "Panel_tutorial");
    tutorialHand = ChildOf(tutorialPanel, "tutorial");
    guideText = dynamic_cast<eng::Text*>(ChildOf(tutorialPanel, "Text_guide"));
    ScreenLanguage::LocaliseFont(guideText);
    deadUnitSprite = dynamic_cast<eng::Sprite*>(ChildOf(mainPanel, "deadchar"));
    dimPanel = ChildOf(mainPanel, "Panel_black");
    // The sold-unit picture and its dimming panel stay hidden until SetDeadUnit shows them.
    if (deadUnitSprite) deadUnitSprite->setVisible(false);
    if (dimPanel) dimPanel->setVisible(false);

    for (const TOWN_BUTTON& entry : kTownButtons) {
        auto* button = dynamic_cast<eng::Button*>(ChildOf(buttons, entry.name));
        // Skips only this entry; the other buttons still get their listener and caption.
        if (!button) continue;
        button->addTouchEventListener(
            [this](eng::Node* sender, eng::TouchEventType type) { ButtonTouch(sender, type); });
        if (auto* caption = button->getChildByName<eng::Text>("Text_name")) {
            ScreenLanguage::LocaliseFont(caption);
            caption->setString(LanguageData::getInstance().GetUi(entry.captionLine));
        }
        // These two are kept because the guided start's hand points at them.
        if (std::string_view(entry.name) == "Button_battle") battleButton = button;
        if (std::string_view(entry.name) == "Button_shop") shopButton = button;
    }
    // Each tuple carries the addresses of two members, so the loop body fills the quest pair first
    // and the shop pair second. The text is sought only inside a badge that was found.
    for (auto [holder, badge, text] : {std::tuple{"Button_quest", &questBadge, &questBadgeText},
                                       std::tuple{"Button_shop", &shopBadge, &shopBadgeText}}) {
        eng::Node* button = buttons ? buttons->getChildByName(holder) : nullptr;
        *badge = ChildOf(button, "number");
        *text = *badge ? (*badge)->getChildByName<eng::Text>("Text_number") : nullptr;
    }
}

// Runs after the constructor has built everything. A requested dialog opens first, then the quests
// are refreshed, and only then are the badges counted.
void HelloWorld::onEnter() {
    setKeypadEnabled(true);
    _curtain.Arm();

    SingletonClass& game = SingletonClass::getInstance();
    if (game.openTownPopUp == kOpenFirstEvent) {
        // The request is used up before the dialog opens, so the next entry into the town does not
        // open it again.
        game.openTownPopUp = 0;
        if (firstEventPopUp) firstEventPopUp->SetOpenPopUp();
    }
    // The save is written only when the refresh reports a change.
    if (game.CheckQuestRefresh()) PlayerData::getInstance().SaveData();
    CheckQuestNumber();  // after the refresh: the badge counts the quests the board shows
    CheckShopNumber();
    MyUnitMgr::getInstance().SetCheckMainMission();

    eng::audio().stopBackgroundMusic(true);
    eng::audio().playBackgroundMusic("res/GameRes/sound/bgm1.mp3", true);
    GameSharing::startGPS();
}

// Takes the town apart in the reverse direction of its use: the roster lets go of the scene first,
// then the dialogs are destroyed, then the layout is purged. Code that runs later finds null
// dialog pointers, which the methods here test before use.
void HelloWorld::onExit() {
    MyUnitMgr& roster = MyUnitMgr::getInstance();
    roster.SetUnTutorialHandler({});
    if (roster.GetMainScene() == this) roster.RemoveScene();
    // The dialogs must go while the layout nodes still exist, since InfoPopUp's destructor stops
    // actions on nodes of that layout.
    infoPopUp.reset();
    shopPopUp.reset();
    bookPopUp.reset();
    gameCenterPopUp.reset();
    firstEventPopUp.reset();
    optionPopUp.reset();
    missionPopUp.reset();
    ScreenLayout::Purge(this);
    _root = nullptr;
}

void HelloWorld::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::BACK) return;
    UiSound::PlayClick();
    // The dialog on top closes first; with none open, the quit question.
    const std::initializer_list<PopUpBase*> dialogs = {
        bookPopUp.get(),           missionPopUp.get(), gameCenterPopUp.get(), shopPopUp.get(),
        optionPopUp.get(),         infoPopUp.get(),    firstEventPopUp.get(), &WarningPopUp::getInstance(),
        &YesNoPopUp::getInstance()};
    // The portrait choice always has a portrait chosen: back takes it, as its button does.
    if (firstEventPopUp && PopUpBase::GetTopOpen(dialogs) == firstEventPopUp.get()) {
        // Going through the button's own path also saves the choice, which merely hiding the
        // dialog would not do.
        firstEventPopUp->SetPopUpBtn("Button_close");
        return;
    }
    // A press that closed a dialog ends here. If none could be closed but one is still visible,
    // the quit question is held back as well, so it does not open on top of it.
    if (PopUpBase::HideTopOpen(dialogs) != nullptr || PopUpBase::AnyVisible(dialogs)) return;
    YesNoPopUp::getInstance().SetOpenPopUp(POPUP_QUIT);
}

// ---- badges and the guided start ------------------------------------------------

void HelloWorld::CheckQuestNumber() {
    ShowBadge(questBadge, questBadgeText, SingletonClass::getInstance().GetRewordQuest());
}

// Counts what the player can afford right now, so the result changes with each gain or loss of
// gold or cash. CheckShopNumber has to be called after such a change for the badge to follow.
int HelloWorld::GetShopOfferCount() {
    const PlayerData& player = PlayerData::getInstance();
    int offers = 0;
    // The nest offers, each counted once by its price (the two location
    // offers share the cash one's place in the count).
    for (int offer = SummonPurchase::kFirstOffer; offer <= SummonPurchase::kLastOffer; ++offer) {
        const SUMMON_OFFER_ST* entry = SummonPurchase::GetOffer(offer);
        if (!entry) continue;
        // A gold price above 0 decides which currency is compared; otherwise only cash counts.
        // With 500 gold and 10 cash, an offer at 300 gold counts and one at 0 gold and 20 cash
        // does not. Having exactly the price is enough.
        if (entry->gold > 0 ? player.gold >= entry->gold : player.cash >= entry->cash) ++offers;
    }
    return offers;
}

void HelloWorld::CheckShopNumber() {
    ShowBadge(shopBadge, shopBadgeText, GetShopOfferCount());
}

// Outside the two guided steps this does nothing, so it can be called at any time. In the battle
// step the hand points at the battle button whatever `step` says; only the shop step distinguishes
// the shop button (0) from the first buy button (1).
void HelloWorld::SetTutoriPic(int step, eng::Vec2 /*position*/) {
    if (GuidedStart::IsBattleStep()) {
        SetTutorialMove(battleButton);
    } else if (GuidedStart::IsShopStep()) {
        SetTutorialMove(step == 0 ? static_cast<eng::Node*>(shopButton) : GetFirstBuyButton());
    }
}

void HelloWorld::SetTutorialMove(const eng::Node* target) {
    // A target that was not found leaves the hand where it was and the panel's visibility
    // unchanged.
    if (!tutorialPanel || !tutorialHand || !target) return;
    tutorialPanel->setVisible(true);
    PointerHand::PointAt(*tutorialPanel, *tutorialHand, *target, kHandActionTag);
}

void HelloWorld::UnTutorial() {
    // The panel is hidden rather than the hand, because callEveryFrame sets the hand's visibility
    // on every frame and would show it again.
    if (tutorialPanel) tutorialPanel->setVisible(false);
}

// ---- purchases -----------------------------------------------------------------------

void HelloWorld::SetBuySummon(int popupType) {
    if (ShopPopUp::SettleSummon(shopPopUp.get(), popupType) != SummonPurchase::Result::PAID) return;
    InfoTop::getInstance().ResetUI();
    // After the summon: the new unit may meet the open stage's goal.
    MyUnitMgr::getInstance().SetCheckMainMission();
}

void HelloWorld::SetBuyRevoltion(int popupType) {
    if (popupType != POPUP_EVOLVE_FIRST && popupType != POPUP_EVOLVE_SECOND) return;
    // Cash is only taken for a unit that can take this step: one shown in the
    // info dialog, of the stage the question was asked for.
    const UnitClass* unit = infoPopUp ? infoPopUp->GetUnit() : nullptr;
    // The question's type carries the stage: the first evolution was asked for a unit at stage 0,
    // the second for one at stage 1. PayEvolution gets it together with the unit, which may be
    // null here.
    const int askedStage = popupType == POPUP_EVOLVE_FIRST ? 0 : 1;
    const TownActions::Result result = TownActions::PayEvolution(unit, askedStage);
    if (result == TownActions::Result::REFUSED) {
        eng::logMessage("HelloWorld: no unit of evolution stage " + std::to_string(askedStage) +
                        " in the unit info; nothing paid");
        return;
    }
    if (result == TownActions::Result::NOT_ENOUGH) {
        WarningPopUp::getInstance().SetOpenPopUp(WARNING_NO_CASH);
        return;
    }
    InfoTop::getInstance().ResetUI();
    // Starts the ceremony after the payment. The unit changes form in its timed step 1.5 seconds
    // later, or at once when the ceremony panel is missing.
    if (infoPopUp) infoPopUp->SetOpenRevolution();
    MyUnitMgr::getInstance().SetCheckMainMission();
}

void HelloWorld::SellUnit() {
    // InfoPopUp made the same check before it asked the question; it is repeated here because this
    // call is what carries out the sale.
    if (!TownActions::CanSell()) {
        WarningPopUp::getInstance().SetOpenPopUp(WARNING_SELL_LIMIT);
        return;
    }
    if (!infoPopUp) return;
    if (infoPopUp->GetPanel()) infoPopUp->GetPanel()->setVisible(false);
    infoPopUp->SetSellUnit();
    // Redrawn after the sale, so the bar can show what the sale changed.
    InfoTop::getInstance().ResetUI();
    SingletonClass::getInstance().SetCheckMainMissionSell();
}

// ---- calls from the dialogs and the figures --------------------------------------

void HelloWorld::SetOpenGoldTab() {
    if (shopPopUp) shopPopUp->SetOpenPopUpOnTab(SHOP_TAB_GOLD);
}

void HelloWorld::SetOpenCashTab() {
    if (shopPopUp) shopPopUp->SetOpenPopUpOnTab(SHOP_TAB_CASH);
}

void HelloWorld::ResetTopBar() {
    InfoTop::getInstance().ResetUI();
}

void HelloWorld::AfterSummonBought() {
    CheckQuestNumber();
    CheckShopNumber();
}

// Walks from the shop's panel to the nest and then to the button, and gives null as soon as one of
// them is missing. SetTutorialMove accepts that null.
eng::Node* HelloWorld::GetFirstBuyButton() const {
    eng::Node* shopPanel = shopPopUp ? shopPopUp->GetPanel() : nullptr;
    eng::Node* nest = shopPanel ? shopPanel->getChildByName("Panel_nest") : nullptr;
    return nest ? nest->getChildByName("Button_buy1") : nullptr;
}

void HelloWorld::ReSetMyChracters() {
    if (!mainPanel) return;
    // the figures already walking the town keep their places; only a new unit gets one
    for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
        // A figure counts as placed only if its button hangs in this town's mainPanel. One without
        // a button, or with a button under another parent, gets a new figure at a random point.
        if (unit->townButton != nullptr && unit->townButton->getParent() == mainPanel) continue;
        unit->SetMyUnitSprite(mainPanel, UnitClass::RandomTownPoint(), this);
    }
}

void HelloWorld::SetOpenInfoPopUp(UnitClass* unit) {
    if (infoPopUp && unit) infoPopUp->SetOpenPopUp(unit);
}

// Plays the sold-unit effect with two independent sequences. The picture stands for 1 second and
// shrinks during the next half second; the dimming holds for those 1.5 seconds and then fades in
// 0.2. It takes only a kind and a position, so it does not need the unit to stay alive.
void HelloWorld::SetDeadUnit(int unitKind, eng::Vec2 position) {
    if (deadUnitSprite) {
        // A second sale during the effect restarts it from the beginning. The scale and opacity
        // must be set again because a finished run leaves the picture at scale 0.
        deadUnitSprite->stopAllActions();
        deadUnitSprite->setVisible(true);
        deadUnitSprite->setLocalZOrder(1000);
        deadUnitSprite->setScale(2.0f);
        deadUnitSprite->setOpacity(255);
        // Kinds count from 0 and the picture files from 1, so kind 0 loads char1_4.png.
        deadUnitSprite->setTexture("res/GameRes/en/common/char/char" + std::to_string(unitKind + 1) +
                                   "_4.png");
        deadUnitSprite->setPosition(position);
        deadUnitSprite->runAction(eng::Sequence::create(
            eng::DelayTime::create(1.0f), eng::EaseBackIn::create(eng::ScaleTo::create(0.5f, 0.0f)),
            eng::CallFuncN::create([this](eng::Node* node) { Unvisible(node); })));
    }
    if (dimPanel) {
        dimPanel->stopAllActions();
        dimPanel->setVisible(true);
        // One below the picture's 1000, so the dimming covers the town but not the sold unit.
        dimPanel->setLocalZOrder(999);
        // About half of 255. It is set on each call because the closing fade leaves the panel at
        // 0.
        dimPanel->setOpacity(128);
        dimPanel->runAction(
            eng::Sequence::create(eng::DelayTime::create(1.5f), eng::FadeOut::create(0.2f),
                                  eng::CallFuncN::create([this](eng::Node* node) { Unvisible(node); })));
    }
}

std::string HelloWorld::GetScreenshotPath() {
    // Beside the save, the game's own writable folder (the phone's writable
    // path), never wherever the game happened to be started from.
    return (std::filesystem::path(eng::SettingsStore::defaultPath()).parent_path() / kScreenshot).string();
}

void HelloWorld::SetCapture() {
    // The window's renderer writes the picture after its next frame; a
    // headless run has none to write and says so.
    eng::captureScreen(GetScreenshotPath(),
                       [this](bool succeeded, const std::string& path) { afterCaptured(succeeded, path); });
}

// The end of SetCapture, called with the outcome. The share step starts only once a picture has
// been written; a failure is logged and goes no further.
void HelloWorld::afterCaptured(bool succeeded, const std::string& path) {
    if (!succeeded) {
        eng::logMessage("screen shot fail.");
        return;
    }
    eng::logMessage("screen shot : " + path);
    GameSharing::ShowSNS();
}

// ---- frame, buttons, curtain ----------------------------------------------------------

void HelloWorld::callEveryFrame(float dt) {
    MyUnitMgr::getInstance().UIUpdate(dt);
    if (missionPopUp) missionPopUp->CheckTime(dt);
    _curtain.Update();
    ShellRequests::CheckCloudReload();  // a finished cloud load restarts at the intro
    // The guided start's hand sits above every dialog (it must point into the
    // shop), but not above the portrait choice, whose buttons it would cover.
    if (tutorialHand) tutorialHand->setVisible(!(firstEventPopUp && firstEventPopUp->GetIsVisible()));
}

// In each guided step a single button stays usable: battle in the first, shop in the second.
// Outside both steps nothing is locked.
bool HelloWorld::IsButtonLocked(const std::string& name) const {
    if (GuidedStart::IsBattleStep()) return name != "Button_battle";
    if (GuidedStart::IsShopStep()) return name != "Button_shop";
    return false;
}

void HelloWorld::ButtonTouch(eng::Node* sender, eng::TouchEventType type) {
    if (!sender) return;
    if (IsButtonLocked(sender->getName())) {
        // One touch sends several events, so the explanation waits for the end of the touch and
        // appears once. A locked button returns before ButtonReleased and never reaches SetBtn.
        if (type == eng::TouchEventType::ENDED) ExplainGuidedStep();
        return;
    }
    if (ButtonReleased(sender, type, kPressedScale)) SetBtn(sender->getName());
}

void HelloWorld::ExplainGuidedStep() {
    if (!guideText) return;
    // Reached only from a locked button, so when it is not the battle step it is the shop step.
    const int line = GuidedStart::IsBattleStep() ? kGuideBattleLine : kGuideShopLine;
    eng::setWrappedString(guideText, LanguageData::getInstance().GetMessage(line));
    // Touching a locked button again drops the running fade, so the text stays for a full two
    // seconds after the latest touch. Otherwise the older fade would hide it early.
    guideText->stopActionByTag(kGuideActionTag);
    guideText->setVisible(true);
    guideText->setOpacity(255);
    auto fade = eng::Sequence::create(eng::DelayTime::create(kGuideSeconds), eng::FadeOut::create(0.4f),
                                      eng::CallFuncN::create([this](eng::Node* node) { Unvisible(node); }));
    // The tag must be set before the action is moved into runAction, since `fade` no longer holds
    // it afterwards.
    fade->setTag(kGuideActionTag);
    guideText->runAction(std::move(fade));
}

// Carries out a released town button by its name. A name that matches none of the six plays the
// click and does nothing else.
void HelloWorld::SetBtn(const std::string& name) {
    UiSound::PlayClick();
    if (name == "Button_book") {
        if (bookPopUp) bookPopUp->SetOpenPopUp();
    } else if (name == "Button_quest") {
        if (missionPopUp) missionPopUp->SetOpenPopUp();
    } else if (name == "Button_center") {
        if (gameCenterPopUp) gameCenterPopUp->SetOpenPopUp();
    } else if (name == "Button_shop") {
        if (shopPopUp) shopPopUp->SetOpenPopUp();
        // Comes after the shop has opened, so the hand can move on from the shop button to the buy
        // button inside it. Outside the guided shop step the call has no effect.
        SetTutoriPic(1, {0.0f, 0.0f});
    } else if (name == "Button_option") {
        if (optionPopUp) optionPopUp->SetOpenPopUp();
    } else if (name == "Button_battle") {
        // The destination is stored before the curtain starts, so it is already known when the
        // scene change comes.
        SingletonClass::getInstance().nextScene = SceneRegistry::SCENE_WORLD;
        SetNextSpine();
    }
}

// Serves as the last step of the fades. The node keeps the opacity 0 that the fade left, so
// whoever shows it again has to reset the opacity first.
void HelloWorld::Unvisible(eng::Node* node) {
    if (node) node->setVisible(false);
}

void HelloWorld::SetStartUpSpine() {
    _curtain.SetStartUpSpine();
}

void HelloWorld::SetNextSpine() {
    _curtain.SetNextSpine();
}
