// WorldScene: building the map and its portals, the per-frame curtain and
// start effect, portal choice, the main-mission tip, the first-battle pointer
// and the world map's summon purchase.
// Depends on: see the header.
#include "world/WorldScene.h"

#include <algorithm>

#include "data/LanguageData.h"
#include "data/StageMgr.h"
#include "dialogs/NamePopUp.h"
#include "dialogs/WarningPopUp.h"
#include "dialogs/YesNoPopUp.h"
#include "engine/core/ActionEase.h"
#include "engine/core/ActionInstant.h"
#include "engine/core/ActionInterval.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Random.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/Layout.h"
#include "engine/ui/NodeGrid.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextWrap.h"
#include "engine/ui/Waves3D.h"
#include "host/GameSharing.h"
#include "profile/MyUnitMgr.h"
#include "profile/PlayerData.h"
#include "progress/MainMissionGoals.h"
#include "progress/SingletonClass.h"
#include "progress/StoryPhase.h"
#include "screenkit/ButtonPress.h"
#include "screenkit/PointerHand.h"
#include "screenkit/SceneRegistry.h"
#include "screenkit/ScreenLanguage.h"
#include "screenkit/ScreenLayout.h"
#include "screenkit/UiSound.h"
#include "shop/NestTabClass.h"
#include "shop/ShopPopUp.h"
#include "shop/SummonPurchase.h"
#include "world/EventPopUp.h"
#include "world/EventStory.h"
#include "world/StageMyUnitPopUp.h"
#include "world/StagePopUp.h"
#include "world/TotalwarPopUp.h"

namespace {

// Builds the world map and drives it from entry to leaving. Build loads the layout, binds the
// dialogs and lets CreatePortal turn ready missions into portals; onEnter then arms the curtain
// that update advances. A portal touch sets the current mission and starts SetPortalEffect, which
// ends in SetPortalBtn, where the mission type decides between story, briefing and total war.
// Closing the briefing or the total war entry leads back through SetPortalEffect with opening
// false. The scene is the dialogs' WorldOwner, so they reach each other, the pointer and the
// closing curtain through it. onExit lets go of the tree first and then of the dialogs that point
// into it.
constexpr const char* kLayoutFile = "WorldScene.csb";
constexpr int kSkipStoryLine = 36;  // message: skip to the end of the story?
constexpr const char* kPortalJson = "res/GameRes/spine/ui/portal.json";
constexpr const char* kPortalAtlas = "res/GameRes/spine/ui/portal.atlas";
constexpr const char* kHoleBig = "res/GameRes/en/2world/portal_big.png";
constexpr const char* kHoleSmall = "res/GameRes/en/2world/portal_small.png";
constexpr const char* kTowerButton = "res/GameRes/en/2world/btn_tower.png";
constexpr const char* kPortalButton = "res/GameRes/en/common/128alpha.png";
constexpr const char* kPlateMain = "res/GameRes/en/2world/mission_main.png";
constexpr const char* kPlateRare = "res/GameRes/en/2world/mission_rare.png";
constexpr const char* kPlate = "res/GameRes/en/2world/mission.png";
constexpr const char* kPlateFont = "res/GameRes/font/font_en_kr.ttf";
constexpr const char* kWorldMusic = "res/GameRes/sound/bgm1.mp3";

// The tower (and a second portal) stands clear of the "?" tip button of the bottom bar.
constexpr eng::Vec2 kTowerPos{470.0f, 290.0f};
// Indexed by the portal's number k. Entry 0 is not read, since the first portal takes the centre
// or the tower's place; the table needs an entry for each further k below kPortalCount.
constexpr std::array<eng::Vec2, 5> kPortalPositions{{{0, 0}, {470, 290}, {550, 900}, {150, 280}, {180, 830}}};
constexpr float kBigRingRadius = 130.0f;  // the portal skeleton's rings: 260 and 170 across
constexpr float kSmallRingRadius = 85.0f;
constexpr float kPlateBob = 10.0f;  // the plates float up to this far up and down
constexpr float kScreenMargin = 6.0f;
constexpr eng::Size kPortalButtonSize{128.0f, 128.0f};
constexpr eng::Size kTowerButtonSize{150.0f, 220.0f};
constexpr eng::Size kPlateSize{240.0f, 110.0f};
// A portal's name keeps inside its plate: a longer one ("メインストーリー") is drawn smaller.
constexpr eng::Size kPlateTextBox{200.0f, 60.0f};
constexpr eng::Size kMainPlateTextBox{178.0f, 60.0f};
// anchored below its own bottom edge: set at the tower's centre, the plate stands on the tower's top
constexpr eng::Vec2 kTowerPlateAnchor{0.5f, -1.0f};
constexpr int kPointerActionTag = 0x1014;
constexpr int kTipHeadingLine = 15;
constexpr int kAccountLine = 34;  // UI table: "Account"
constexpr int kTipCompleteLine = 16;
constexpr int kBackLabelLine = 17;
constexpr int kTipBlinkTag = 0x1011;
constexpr int kTipShowTag = 0x1012;
constexpr int kHoleActionTag = 0x1013;

// Returns null and logs the path when the widget is missing or root is null, so callers still have
// to check the result.
template <class T>
T* FindPath(eng::Node* root, const char* path) {
    auto* node = root ? root->findByPath<T>(path) : nullptr;
    if (node == nullptr) eng::logMessage(std::string(kLayoutFile) + ": no \"" + path + "\"");
    return node;
}

}  // namespace

std::unique_ptr<WorldScene> WorldScene::create() {
    auto scene = std::make_unique<WorldScene>();
    scene->Build();
    return scene;
}

WorldScene::WorldScene() = default;

// Defined here, where the dialogs' types are complete, as their unique_ptr members need in order
// to delete them.
WorldScene::~WorldScene() = default;

bool WorldScene::Build() {
    root = ScreenLayout::Load(this, kLayoutFile);
    if (!root) return false;
    // Panel_1 holds the map and has to be in place before CreatePortal, because PortalRoom
    // converts screen coordinates into that panel's space.
    for (const char* name : {"Panel_1", "Panel_4", "Panel_down", "Panel_5", "Panel_tutorial"}) {
        ScreenLayout::CentrePanel(root, name);
    }
    curtain.Init(root->getChildByName("Panel_4"));

    // Bottom bar.
    backButton = FindPath<eng::Button>(root, "Panel_down/Button_back");
    tipButton = FindPath<eng::Button>(root, "Panel_down/Button_tip");
    tipPanel = FindPath<eng::Node>(root, "Panel_down/terms_pic");
    tipTitle = FindPath<eng::Text>(root, "Panel_down/terms_pic/Text_title");
    tipContent = FindPath<eng::Text>(root, "Panel_down/terms_pic/Text_content");
    auto* backLabel = FindPath<eng::Text>(root, "Panel_down/Button_back/Text_name");
    for (eng::Text* label : {backLabel, tipTitle, tipContent}) ScreenLanguage::LocaliseFont(label);
    if (backLabel) backLabel->setString(LanguageData::getInstance().GetUi(kBackLabelLine));
    for (eng::Button* button : {backButton, tipButton}) {
        if (button) {
            button->addTouchEventListener(
                [this](eng::Node* sender, eng::TouchEventType phase) { ButtonTouch(sender, phase); });
        }
    }
    SingletonClass& game = SingletonClass::getInstance();
    if (tipButton) {
        auto blink = eng::RepeatForever::create(eng::Sequence::create(
            eng::FadeOut::create(0.5f), eng::FadeIn::create(0.5f), eng::DelayTime::create(0.5f)));
        blink->setTag(kTipBlinkTag);
        tipButton->runAction(std::move(blink));
        // The button is offered only while the main mission is not ready. onEnter hides it as well
        // once nowStage has reached kLastMainStage.
        tipButton->setVisible(!game.missions[MISSION_MAIN].isReady);
    }

    // The fantasy map waves inside a grid; the city map is cut open by a stencil.
    mapPanel = root->getChildByName("Panel_1");
    // Stays null when the layout has no map_city. Portals then get no hole, and SetPortalEffect
    // opens the dialog without the growing animation.
    eng::Node* stencil = nullptr;
    if (mapPanel) {
        eng::Node* gridHolder = mapPanel->getChildByName("Node_1");
        eng::Node* fantasy = mapPanel->getChildByName("map_fantasy");
        if (gridHolder && fantasy) {
            auto grid = eng::NodeGrid::create();
            grid->setName("Grid_fantasy");
            fantasyGrid = gridHolder->addChildAs(std::move(grid));
            // The wave action distorts what a NodeGrid draws, so the picture moves from the panel
            // into the grid. detachFromParent hands over ownership, which keeps the node alive
            // during the move.
            fantasyGrid->addChild(fantasy->detachFromParent());
            fantasyGrid->runAction(
                eng::RepeatForever::create(eng::Waves3D::create(20.0f, {10, 10}, 10, 10.0f)));
        }
        if (eng::Node* city = mapPanel->getChildByName("map_city")) {
            auto clip = eng::ClippingNode::create(eng::Node::create());
            clip->setName("Clip_city");
            // Inverted clipping draws the city everywhere except where the stencil has pixels. The
            // stencil starts empty, so the city is whole until CreatePortal adds the hole
            // pictures.
            clip->setInverted(true);
            // Only stencil pixels with an alpha above 0.05 cut, so the transparent edges of a hole
            // picture leave the city untouched.
            clip->setAlphaThreshold(0.05f);
            // Read before the city is detached, so that the clipping node can take over its place
            // in the drawing order.
            const int z = city->getLocalZOrder();
            std::unique_ptr<eng::Node> cityNode = city->detachFromParent();
            cityClip = mapPanel->addChildAs(std::move(clip), z);
            cityClip->addChild(std::move(cityNode));
            stencil = cityClip->getStencil();
            stencil->setName("Stencil_holes");
        }
    }

    tutorialPanel = root->getChildByName("Panel_tutorial");
    tutorialHand = tutorialPanel ? tutorialPanel->getChildByName("tutorial") : nullptr;
    cityPicture = FindPath<eng::Node>(root, "Panel_5/map_city");
    cityBlack = FindPath<eng::Node>(root, "Panel_5/Panel_black");

    // Dialogs, then the shared top bar and dialogs bound to this scene.
    shopPopUp = std::make_unique<ShopPopUp>();
    shopPopUp->ResourceInit(root, this);
    stagePopUp = std::make_unique<StagePopUp>();
    stagePopUp->ResourceInit(root, this);
    totalwarPopUp = std::make_unique<TotalwarPopUp>();
    totalwarPopUp->ResourceInit(root, this);
    myUnitPopUp = std::make_unique<StageMyUnitPopUp>();
    myUnitPopUp->ResourceInit(root, this);
    eventPopUp = std::make_unique<EventPopUp>();
    eventPopUp->ResourceInit(root, this);
    namePopUp = std::make_unique<NamePopUp>();
    namePopUp->ResourceInit(root);
    // These three are shared singletons that are bound anew to this scene's tree. The top bar has
    // to be bound before CreatePortal, since PortalRoom measures its panel to find the upper limit
    // for portals.
    InfoTop::getInstance().ResourceInit(root, nullptr, this);
    YesNoPopUp::getInstance().ResourceInit(root, nullptr, this);
    WarningPopUp::getInstance().ResourceInit(root, nullptr, this);

    // The total war comes back at most once every three hours.
    game.CheckTotalWarTime();
    MyUnitMgr::getInstance().SetCheckMainMission();

    // Runs once per scene and reads each mission's isReady at this moment, which is why the total
    // war's timer and the main mission are checked just above.
    CreatePortal(mapPanel, stencil);
    scheduleUpdate();
    // State 1 makes update return at once; onEnter moves on to state 2.
    curtainState = 1;
    // Needs the portals to exist, because the first pointer target is the button of portal 0.
    SetTutoriPic(0, nullptr);
    selectedPortal = 0;
    return true;
}

// Goes through the missions in list order and numbers the ready ones from 0, up to kPortalCount.
// The number k is the index into portals, the button's tag and the end of its name;
// ButtonPortalTouch finds the portal again by the tag. The tower gets a button and a name plate
// only, other missions also a hole and an animated ring.
void WorldScene::CreatePortal(eng::Node* map, eng::Node* stencil) {
    portalCount = 0;
    if (!map) return;
    SingletonClass& game = SingletonClass::getInstance();
    const LanguageData& text = LanguageData::getInstance();
    const eng::Size mapSize = map->getContentSize();
    const eng::Vec2 centre{mapSize.width * 0.5f, mapSize.height * 0.5f};
    const eng::Rect room = PortalRoom(*map);
    // If the tower is the first ready mission it still stands at kTowerPos, and portal 1 takes the
    // free centre. With the main mission first, that one takes the centre and the tower keeps its
    // own place.
    bool towerTookCentre = false;
    for (const MISSION_ST& mission : game.missions) {
        if (portalCount == kPortalCount) break;
        if (!mission.isReady) continue;
        const int k = portalCount++;
        PORTAL_ST& portal = portals[static_cast<std::size_t>(k)];
        // Starts from an empty entry, so parts that are not made for this mission stay null;
        // SetPortalEffect relies on that.
        portal = PORTAL_ST{};
        portal.missionType = mission.missionType;
        portal.name = text.GetMissionName(mission.missionType);
        const bool tower = mission.missionType == MISSION_SIMULATOR;
        if (tower) {
            portal.pos = kTowerPos;
            towerTookCentre = k == 0;
        } else if (k == 0 || (k == 1 && towerTookCentre)) {
            portal.pos = centre;
        } else {
            portal.pos = kPortalPositions[static_cast<std::size_t>(k)];
        }
        // Corrected before anything is created, because button, hole, ring and plate all take
        // their place from portal.pos.
        portal.pos = KeepOnScreen(portal.pos, room, tower, mission.missionType == MISSION_MAIN);

        auto button = eng::Button::create(tower ? kTowerButton : kPortalButton);
        button->setContentSize(tower ? kTowerButtonSize : kPortalButtonSize);
        button->setName("Button_portal" + std::to_string(k));
        button->setTag(k);
        button->setPosition(portal.pos);
        button->addTouchEventListener(
            [this](eng::Node* sender, eng::TouchEventType phase) { ButtonPortalTouch(sender, phase); });
        if (tower) {
            portal.portalButton = map->addChildAs(std::move(button), 150);
            // its name on a plate standing on top of it
            auto plate = eng::Sprite::create(kPlate);
            plate->setContentSize(kPlateSize);
            // The anchor's y of -1 lifts the plate by its own height: its lower edge comes 110
            // above the tower's centre, which is half of the button's 220.
            plate->setAnchorPoint(kTowerPlateAnchor);
            plate->setPosition(portal.pos);
            auto label = eng::Text::create(portal.name, kPlateFont, 36.0f);
            label->setPosition(kPlateSize.width * 0.5f, 55.0f);
            label->setContentSize(kPlateTextBox);
            label->setTextColor({67, 67, 67, 255});
            ScreenLanguage::LocaliseFont(label.get());
            portal.tagText = plate->addChildAs(std::move(label));
            portal.tagSprite = map->addChildAs(std::move(plate), 200);
            // Leaves portalAnim and holeSprite null. SetPortalEffect therefore keeps the tower
            // visible and opens its briefing without a growing hole.
            continue;
        }
        const bool main = mission.missionType == MISSION_MAIN;
        if (stencil) {
            auto hole = eng::Sprite::create(main ? kHoleBig : kHoleSmall);
            hole->setPosition(portal.pos);
            portal.holeSprite = stencil->addChildAs(std::move(hole), 2);
        }
        auto anim = eng::SkeletonAnimation::createWithJsonFile(kPortalJson, kPortalAtlas, 1.0f);
        anim->setPosition(portal.pos);
        // The drawing order on the map is ring at 100, touch button at 150 and name plates at 200,
        // so a plate is never covered by a neighbouring ring.
        portal.portalAnim = map->addChildAs(std::move(anim), 100);
        portal.portalAnim->setSkin(main ? "big" : "small");
        portal.portalAnim->setAnimation(0, "portal", true);
        portal.portalButton = map->addChildAs(std::move(button), 150);

        // A range test on the enumerators: a mission type placed between MISSION_EASY and
        // MISSION_SILVER gets the rare look as well.
        const bool rare = mission.missionType >= MISSION_EASY && mission.missionType <= MISSION_SILVER;
        auto plate = eng::Sprite::create(main ? kPlateMain : (rare ? kPlateRare : kPlate));
        plate->setContentSize(kPlateSize);
        plate->setPosition(portal.pos);
        // A portal in the right half of the map has its plate spread to the left, any other to the
        // right, so plates reach towards the middle. The anchor puts the matching lower corner on
        // the portal's centre.
        const bool mirrored = portal.pos.x > mapSize.width * 0.5f;
        plate->setFlippedX(mirrored);
        plate->setAnchorPoint(mirrored ? eng::Vec2{1.0f, 0.0f} : eng::Vec2{0.0f, 0.0f});
        auto label = eng::Text::create(portal.name, kPlateFont, 36.0f);
        // Flipping turns only the plate's picture, not the label, so the label's x is mirrored by
        // hand: 240 - 109 = 131.
        if (main) {
            // The main plate's star stands in its top corner (left once mirrored): the name keeps clear of
            // it.
            label->setPosition(mirrored ? 131.0f : 109.0f, 63.0f);
            label->setContentSize(kMainPlateTextBox);
        } else {
            label->setPosition(120.0f, 55.0f);
            label->setContentSize(kPlateTextBox);
        }
        const eng::Color3B colour =
            main ? eng::Color3B{181, 60, 1} : (rare ? eng::Color3B{25, 39, 83} : eng::Color3B{67, 67, 67});
        label->setTextColor({colour.r, colour.g, colour.b, 255});
        ScreenLanguage::LocaliseFont(label.get());
        portal.tagText = plate->addChildAs(std::move(label));
        portal.tagSprite = map->addChildAs(std::move(plate), 200);
    }
    // Started after the loop, when all plates exist and portalCount is final.
    SetMovePotal();
}

// Gives the area for portals in the map's own coordinates. The screen's corners are converted into
// map space and the top is lowered to the bottom edge of the top bar when there is one.
eng::Rect WorldScene::PortalRoom(const eng::Node& map) const {
    // what the screen shows of the map, under the top bar
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    eng::Vec2 low = map.convertToNodeSpace({0.0f, 0.0f});
    eng::Vec2 high = map.convertToNodeSpace({visible.width, visible.height});
    if (const eng::Node* bar = InfoTop::getInstance().GetPanel()) {
        const eng::Rect box = PointerHand::RestingWorldBox(*bar);
        high.y = std::min(high.y, map.convertToNodeSpace({0.0f, box.getMinY()}).y);
    }
    // The width loses two margins because x has already moved in by one. The height loses one, at
    // the top; the lower edge has no margin.
    return {low.x + kScreenMargin, low.y, high.x - low.x - 2.0f * kScreenMargin,
            high.y - low.y - kScreenMargin};
}

// Moves a position only as far as needed. In a room from x = 6 to 714, a small ring with radius 85
// is kept between 91 and 629.
eng::Vec2 WorldScene::KeepOnScreen(eng::Vec2 pos, const eng::Rect& room, bool tower, bool main) {
    // the whole ring (or tower) inside the screen's sides, the plate with its float under the top bar
    const float halfWidth =
        tower ? kTowerButtonSize.width * 0.5f : (main ? kBigRingRadius : kSmallRingRadius);
    // Height needed above the portal's centre: 110 + 110 = 220 for the tower with its plate on
    // top, and 110 for a ring, whose plate starts at the centre.
    const float plateTop = tower ? kTowerButtonSize.height * 0.5f + kPlateSize.height : kPlateSize.height;
    // std::clamp requires an upper bound that is not below the lower one. The max ensures that
    // when the room is narrower than the portal, and the left limit wins then.
    pos.x = std::clamp(pos.x, room.getMinX() + halfWidth,
                       std::max(room.getMinX() + halfWidth, room.getMaxX() - halfWidth));
    // Only the top is limited. kPlateBob is taken off as well, so the plate stays under the bar at
    // the highest point of its float.
    pos.y = std::min(pos.y, room.getMaxY() - plateTop - kPlateBob);
    return pos;
}

void WorldScene::SetMovePotal() {
    for (int k = 0; k < portalCount; ++k) {
        PORTAL_ST& portal = portals[static_cast<std::size_t>(k)];
        if (!portal.tagSprite) continue;
        // The largest range equals kPlateBob, the space KeepOnScreen sets aside; raising one calls
        // for raising the other. Random range and pace keep the plates from moving in step.
        const float range = eng::randomFloat(5.0f, 10.0f);
        const float leg = eng::randomFloat(1.0f, 3.0f);
        const eng::Vec2 p = portal.pos;
        // Both moves go to absolute points around portal.pos, so the endless repeat cannot drift.
        // With a range of 8 the plate swings between 8 below and 8 above.
        portal.tagSprite->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::EaseSineInOut::create(eng::MoveTo::create(leg, {p.x, p.y - range})),
                                  eng::EaseSineInOut::create(eng::MoveTo::create(leg, {p.x, p.y + range})))));
    }
}

void WorldScene::onEnter() {
    setKeypadEnabled(true);
    curtainState = 2;
    // Armed before CheckEvent, because a skipped story can make the scene leave from within
    // onEnter.
    curtain.Arm();
    SingletonClass& game = SingletonClass::getInstance();
    if (eventPopUp) eventPopUp->CheckEvent(true);
    SetMainMissionContent();
    // Browsing may have left towerStage below the best floor, so the maximum only ever grows here:
    // 7 and 4 stay 7, while 7 and 8 become 8.
    game.towerMaxStage = std::max(game.towerMaxStage, game.towerStage);
    MyUnitMgr::getInstance().SetSoltingMyUnit();
    eng::audio().stopBackgroundMusic(false);
    eng::audio().playBackgroundMusic(kWorldMusic, true);
    // Already true when nowStage equals kLastMainStage. The blinking is stopped along with hiding
    // the button.
    if (game.nowStage > SingletonClass::kLastMainStage - 1 && tipButton) {
        tipButton->stopActionByTag(kTipBlinkTag);
        tipButton->setVisible(false);
    }
}

void WorldScene::onExit() {
    unscheduleUpdate();
    InfoTop& topBar = InfoTop::getInstance();
    // The top bar is shared, so it is detached only while it still hangs in this scene's tree, and
    // before Purge lets that tree go.
    if (root && topBar.GetPanel() && topBar.GetPanel()->getParent() == root) topBar.Detach();
    ScreenLayout::Purge(this);
    // The dialogs hold pointers into the tree that has just been let go.
    namePopUp.reset();
    eventPopUp.reset();
    myUnitPopUp.reset();
    totalwarPopUp.reset();
    stagePopUp.reset();
    shopPopUp.reset();
    // Marks the tree as gone. The dialog pointers are null from here on as well, and the
    // forwarding methods below test them before use.
    root = nullptr;
}

void WorldScene::update(float /*dt*/) {
    // Leaving (even straight from onEnter, after a skipped story): the
    // opening must not play over the closing curtain.
    if (curtainState == 1 || curtain.IsLeaving()) return;
    // A true result is the signal to play the start effect. The state is copied afterwards, so the
    // next frame sees what this step has reached.
    if (curtain.Update()) RunStartEffect();
    curtainState = curtain.GetState();
}

void WorldScene::RunStartEffect() {
    if (!cityPicture) return;
    // After 0.1 s the picture grows to three times its size in 0.3 s. The black panel goes at 0.4
    // s, before the fade, so the map shows through while the picture disappears until 0.7 s.
    cityPicture->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                                 eng::EaseSineInOut::create(eng::ScaleTo::create(0.3f, 3.0f)),
                                                 eng::CallFunc::create([this] {
                                                     if (cityBlack) cityBlack->setVisible(false);
                                                 }),
                                                 eng::FadeOut::create(0.3f)));
}

// ---- portals ------------------------------------------------------------------------

void WorldScene::ButtonPortalTouch(eng::Node* sender, eng::TouchEventType phase) {
    if (sender == nullptr || phase != eng::TouchEventType::ENDED) return;
    const int index = sender->getTag();
    if (index < 0 || index >= portalCount) return;
    // Has to come before SetPortalEffect: for a portal without a hole that call reaches
    // SetPortalBtn at once, which reads the current mission.
    SingletonClass::getInstance().SetNowPlayMission(portals[static_cast<std::size_t>(index)].missionType);
    UiSound::PlayClick();
    SetPortalEffect(index, true);
}

// With opening true it hides the rings, grows the chosen hole and then opens the dialog through
// SetPortalBtn. With opening false it shows the rings again and shrinks the hole. An index outside
// the existing portals is ignored in both cases.
void WorldScene::SetPortalEffect(int index, bool opening) {
    if (index < 0 || index >= portalCount) return;
    if (opening) {
        selectedPortal = index;
        for (int k = 0; k < portalCount; ++k) {
            PORTAL_ST& portal = portals[static_cast<std::size_t>(k)];
            // The tower has no ring and is passed over, so its button and plate stay visible.
            if (!portal.portalAnim) continue;
            portal.portalAnim->setVisible(false);
            if (portal.tagSprite) portal.tagSprite->setVisible(false);
            if (portal.portalButton) portal.portalButton->setVisible(false);
        }
        eng::Sprite* hole = portals[static_cast<std::size_t>(index)].holeSprite;
        if (!hole) {
            SetPortalBtn(index);
            return;
        }
        // The growing and shrinking actions share one tag, so each ends the other. A close during
        // the growing therefore also drops the SetPortalBtn call still waiting at its end.
        hole->stopActionByTag(kHoleActionTag);
        // The hole grows to 100 times its size in 0.5 s, which cuts away the city map around it;
        // the dialog follows after another 0.5 s.
        auto swallow = eng::Sequence::create(
            eng::EaseExponentialIn::create(eng::ScaleTo::create(0.5f, 100.0f)), eng::DelayTime::create(0.5f),
            eng::CallFunc::create([this, index] { SetPortalBtn(index); }));
        swallow->setTag(kHoleActionTag);
        hole->runAction(std::move(swallow));
        return;
    }
    for (int k = 0; k < portalCount; ++k) {
        PORTAL_ST& portal = portals[static_cast<std::size_t>(k)];
        if (!portal.portalAnim) continue;
        portal.portalAnim->setVisible(true);
        if (portal.tagSprite) portal.tagSprite->setVisible(true);
        if (portal.portalButton) portal.portalButton->setVisible(true);
    }
    // Uses selectedPortal and not index, because the hole to shrink is the one that was grown
    // last.
    if (eng::Sprite* hole = portals[static_cast<std::size_t>(selectedPortal)].holeSprite) {
        hole->stopActionByTag(kHoleActionTag);
        auto restore = eng::EaseExponentialOut::create(eng::ScaleTo::create(1.0f, 1.0f));
        restore->setTag(kHoleActionTag);
        hole->runAction(std::move(restore));
    }
}

// Opens the dialog that fits the current mission and settles which battle map will be used. For
// the main mission that map comes from the stage's data; for the others it depends on the tower or
// on the portal's number.
void WorldScene::SetPortalBtn(int index) {
    SingletonClass& game = SingletonClass::getInstance();
    const MISSION_ST* mission = game.GetNowPlayMission();
    if (!mission) return;
    if (mission->missionType == MISSION_MAIN) {
        if (EventStory::IsDue(false, game.mainMissionType)) {
            if (eventPopUp) eventPopUp->CheckEvent(false);
        } else {
            // No story is due before this battle: straight to the briefing,
            // so the swallowed map never waits for a dialog that will not come.
            SetOpenStagePopUp();
        }
        if (game.nowStage == 0) UnTutorial();
        // When there is no data for the stage, battleMapNumber keeps its previous value.
        if (const STAGE_ST* stage = StageMgr::getInstance().GetStageInfo(game.nowStage)) {
            game.battleMapNumber = stage->MapNumber;
        }
        return;
    }
    if (mission->missionType == MISSION_TOTALWAR) {
        if (totalwarPopUp) totalwarPopUp->SetOpenPopUp();
    } else {
        SetOpenStagePopUp();
    }
    // The tower has a fixed map. Otherwise the portal's place decides, not the mission: portal 0
    // draws from 2 to 3, portals 1 and 3 use map 1, and the rest draw from 4 to 5. The draw is
    // repeated each time a portal is opened.
    if (mission->missionType == MISSION_SIMULATOR) {
        game.battleMapNumber = 100;
    } else if (index == 0) {
        game.battleMapNumber = eng::randomInt(2, 3);
    } else if (index == 1 || index == 3) {
        game.battleMapNumber = 1;
    } else {
        game.battleMapNumber = eng::randomInt(4, 5);
    }
}

// ---- dialogs ------------------------------------------------------------------------

void WorldScene::SetOpenStagePopUp() {
    if (stagePopUp) stagePopUp->SetOpenPopUp();
}

void WorldScene::SetStageMyUnitOpen() {
    if (myUnitPopUp) myUnitPopUp->SetOpenPopUp();
}

// Lets the unit picker have the briefing's slots redrawn without the two dialogs knowing each
// other.
void WorldScene::ResetUI() {
    if (stagePopUp) stagePopUp->ResetUI();
}

void WorldScene::SetOpenNamePopUp() {
    // A repeated request while the dialog is visible does not open it a second time.
    if (namePopUp && !namePopUp->GetIsVisible()) namePopUp->SetOpenPopUp();
}

void WorldScene::SetMainMissionContent() {
    SingletonClass& game = SingletonClass::getInstance();
    const LanguageData& text = LanguageData::getInstance();
    // counted before the text is made: the tip shows the roster as it is now
    if (game.nowStage == 2) game.mainMissionValueCount = MyUnitMgr::getInstance().GetMyUnitCount();
    if (tipTitle) tipTitle->setString(text.GetMissionTip(kTipHeadingLine));
    if (tipContent) {
        // Past the last main stage there is no goal left to count, so a closing text takes the
        // place of the progress line.
        if (game.nowStage > SingletonClass::kLastMainStage) {
            eng::setWrappedString(tipContent, text.GetMissionTip(kTipCompleteLine));
        } else {
            const int goal = game.GetMainMissionGoal();
            // A goal of 1 is shown as 0/1 whatever the progress value is; larger goals show their
            // count, as in "[ 3/5 ]".
            const int progress = goal == 1 ? 0 : game.GetMainMissionProgress();
            std::string line = text.GetMissionTip(game.nowStage) + " [ " + std::to_string(progress) + "/" +
                               std::to_string(goal) + " ]";
            // Monsters grow only up to the account level: where that is what holds a level goal
            // back, the box shows how far the account has come.
            const MAIN_GOAL_ST row = MainGoalOf(game.nowStage);
            const int accountLevel = PlayerData::getInstance().accountLevel + 1;
            // accountLevel is stored from 0 and shownLevel is the displayed number, hence the +1
            // above. A stored 8 against a shownLevel of 10 adds "Lv.9/10"; a stored 9 adds
            // nothing.
            if (row.kind == MainGoalKind::UnitsAtLevel && accountLevel < row.shownLevel) {
                line += "\n" + text.GetUi(kAccountLine) + " Lv." + std::to_string(accountLevel) + "/" +
                        std::to_string(row.shownLevel);
            }
            eng::setWrappedString(tipContent, line);
        }
    }
}

void WorldScene::ShowMainMissionTip() {
    if (!tipPanel) return;
    // Touching the button again restarts the tip instead of running two fades at once. A full run
    // takes 2.8 s and leaves the panel transparent.
    tipPanel->stopActionByTag(kTipShowTag);
    tipPanel->setOpacity(0);
    auto show = eng::Sequence::create(eng::FadeIn::create(0.3f), eng::DelayTime::create(2.0f),
                                      eng::FadeOut::create(0.5f));
    show->setTag(kTipShowTag);
    tipPanel->runAction(std::move(show));
}

void WorldScene::SetTutoriPic(int kind, const eng::Node* target) {
    if (!tutorialHand) return;
    // Comes before the stage test, so a pointer motion still running ends even when no new one
    // follows.
    tutorialHand->stopAllActions();
    const SingletonClass& game = SingletonClass::getInstance();
    if (game.nowStage != 0) return;
    // the first start's main line is the first portal, at the map's centre
    const eng::Node* mainPortal = portalCount > 0 ? portals[0].portalButton : nullptr;
    // Kinds 0 and 2 point at the first portal only in their own story phase, while kind 1 follows
    // any target the briefing passes. Without portals mainPortal is null, and SetTutorialMove then
    // does nothing.
    if (kind == 0 && game.mainMissionType == StoryPhase::kBefore)
        SetTutorialMove(mainPortal);
    else if (kind == 1)
        SetTutorialMove(target);
    else if (kind == 2 && game.mainMissionType == StoryPhase::kRetry)
        SetTutorialMove(mainPortal);
}

void WorldScene::SetTutorialMove(const eng::Node* target) {
    if (!tutorialPanel || !tutorialHand || !target) return;
    tutorialPanel->setVisible(true);
    PointerHand::PointAt(*tutorialPanel, *tutorialHand, *target, kPointerActionTag);
}

void WorldScene::UnTutorial() {
    // Only the panel is hidden. The hand's action is ended by the next SetTutoriPic, before it
    // points anywhere else.
    if (tutorialPanel) tutorialPanel->setVisible(false);
}

void WorldScene::SetMainScene() {
    // The target has to be set before the curtain starts, since SetNextSpine carries no scene of
    // its own.
    SingletonClass::getInstance().nextScene = SceneRegistry::SCENE_TOWN;
    SetNextSpine();
}

void WorldScene::SetNextSpine() {
    curtain.SetNextSpine();
}

// ---- buttons and keys -----------------------------------------------------------------

void WorldScene::ButtonTouch(eng::Node* sender, eng::TouchEventType phase) {
    // During the first battle the bottom bar does not react, so the player can leave the map only
    // along the scripted path.
    if (sender == nullptr || SingletonClass::getInstance().nowStage == 0) return;
    if (!ButtonReleased(sender, phase, 1.05f)) return;
    UiSound::PlayClick();
    if (sender == backButton)
        SetMainScene();
    else if (sender == tipButton)
        ShowMainMissionTip();
}

void WorldScene::onKeyReleased(eng::KeyCode key) {
    if (key != eng::KeyCode::BACK || SingletonClass::getInstance().nowStage == 0) return;
    UiSound::PlayClick();
    // The list includes the two shared dialogs, so a warning or question lying over another dialog
    // is taken into account by the back key.
    const std::initializer_list<PopUpBase*> dialogs = {
        shopPopUp.get(),  stagePopUp.get(), totalwarPopUp.get(),          myUnitPopUp.get(),
        eventPopUp.get(), namePopUp.get(),  &WarningPopUp::getInstance(), &YesNoPopUp::getInstance()};
    PopUpBase* top = PopUpBase::GetTopOpen(dialogs);
    // A story is never left half told: back offers to skip to its end.
    if (top != nullptr && (top == eventPopUp.get() || top == namePopUp.get())) {
        AskSkipStory();
        return;
    }
    if (top != nullptr) {
        top->SetHidePopUp();
        // Hiding the dialog directly skips its close button's handler, so the portals have to be
        // brought back here.
        if (top == stagePopUp.get() || top == totalwarPopUp.get()) SetPortalEffect(selectedPortal, false);
        return;
    }
    // No dialog is open at this point, but one may still be visible, for instance while closing.
    // The key leaves for the town only when none is.
    if (!PopUpBase::AnyVisible(dialogs)) SetMainScene();
}

void WorldScene::AskSkipStory() {
    // The dialogs are tested when the answer runs, not when the question is asked. The name is
    // settled first, because SkipToEnd finishes the story that asked for it.
    YesNoPopUp::getInstance().Ask(LanguageData::getInstance().GetMessage(kSkipStoryLine), [this] {
        // A name asked for is taken as the name dialog takes it, then the story ends.
        if (namePopUp && namePopUp->IsOpen()) namePopUp->SetPopUpBtn("Button_close");
        if (eventPopUp) eventPopUp->SkipToEnd();
    });
}

// ---- purchases, top bar, sharing ---------------------------------------------------------

void WorldScene::SetBuySummon(int summonType) {
    // The top bar is redrawn only after a purchase that was paid; any other result leaves it as it
    // is.
    if (ShopPopUp::SettleSummon(shopPopUp.get(), summonType) == SummonPurchase::Result::PAID) ResetTopBar();
}

void WorldScene::SetOpenGoldTab() {
    if (shopPopUp) shopPopUp->SetOpenPopUpOnTab(SHOP_TAB_GOLD);
}

void WorldScene::SetOpenCashTab() {
    if (shopPopUp) shopPopUp->SetOpenPopUpOnTab(SHOP_TAB_CASH);
}

void WorldScene::ResetTopBar() {
    InfoTop::getInstance().ResetUI();
}

void WorldScene::SetCapture() {
    GameSharing::ShowSNS();
}
