// The world map headless: portals for the ready missions in their places,
// the waving map and the cut-open city, the total war's three-hour timer, the
// tip once the story is complete, and summons bought from the map's shop.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/core/Director.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/NodeGrid.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "progress/MainMissionGoals.h"
#include "screenkit/PointerHand.h"
#include "shop/NestTabClass.h"
#include "shop/ShopPopUp.h"
#include "tests/world/WorldFixture.h"
#include "units/UnitClass.h"

namespace {

// Six missions are made ready in a shuffled order, with 3VS3 before BRONZE, to show that portals
// follow the missions' own order and not the order of the calls. NORMAL comes last in that order,
// so it is the one left without a portal.
TEST_F(WorldTest, ReadyMissionsBecomePortalsInMissionOrder) {
    AddUnit(0, 5);
    for (int type :
         {MISSION_MAIN, MISSION_SIMULATOR, MISSION_3VS3, MISSION_BRONZE, MISSION_NORMAL, MISSION_1VS1}) {
        Game().SetFirstReadyMission(type);
    }
    OpenWorld();
    // Stops the test on a wrong count, because the loop below reads portals 0 to 4 by index.
    ASSERT_EQ(world->GetPortalCount(), 5);  // the sixth ready mission gets none
    const std::vector<int> types = {MISSION_MAIN, MISSION_SIMULATOR, MISSION_BRONZE, MISSION_3VS3,
                                    MISSION_1VS1};
    // the third is moved in from the right edge and down from the top bar
    const std::vector<eng::Vec2> places = {{320, 568}, {470, 290}, {549, 860}, {150, 280}, {180, 830}};
    for (int k = 0; k < 5; ++k) {
        const PORTAL_ST& portal = world->GetPortal(k);
        EXPECT_EQ(portal.missionType, types[static_cast<std::size_t>(k)]) << k;
        EXPECT_EQ(portal.pos, places[static_cast<std::size_t>(k)]) << k;
        const bool tower = portal.missionType == MISSION_SIMULATOR;
        // Compares two truth values, so it fails both ways: when the tower has a hole and when
        // another portal has none.
        EXPECT_EQ(portal.holeSprite == nullptr, tower) << k;
        EXPECT_EQ(portal.portalAnim == nullptr, tower) << k;
        EXPECT_NE(portal.tagSprite, nullptr) << "every portal, the tower too, has its name plate: " << k;
    }
    // Plates right of the middle are mirrored and anchored at their right.
    EXPECT_TRUE(world->GetPortal(2).tagSprite->isFlippedX());
    // Portal 3 stands at x 150, left of the middle of the 640-wide design, while portal 2 at x 549
    // is right of it; the pair covers both sides of the mirroring.
    EXPECT_FALSE(world->GetPortal(3).tagSprite->isFlippedX());
    EXPECT_EQ(world->GetPortal(0).holeSprite->getPicture(), "res/GameRes/en/2world/portal_big.png");
    EXPECT_EQ(world->GetPortal(0).portalAnim->getSkin(), "big");
    EXPECT_EQ(world->GetPortal(3).portalAnim->getSkin(), "small");

    // The holes cut the city map; the fantasy map waves below it.
    ASSERT_NE(world->GetCityClip(), nullptr);
    // Inverted clipping draws the city everywhere except where the stencil is, which is what turns
    // the stencil's shapes into holes.
    EXPECT_TRUE(world->GetCityClip()->isInverted());
    // One stencil child for each portal with a hole: five portals less the tower makes four.
    EXPECT_EQ(world->GetCityClip()->getStencil()->getChildrenCount(), 4u);
    ASSERT_NE(world->GetFantasyGrid(), nullptr);
    EXPECT_TRUE(world->GetFantasyGrid()->isGridActive());
    // The phase is read before ten more frames run and compared afterwards, so a grid that is
    // active but standing still fails too.
    const float phase = world->GetFantasyGrid()->getWavePhase();
    driver.step(10);
    EXPECT_NE(world->GetFantasyGrid()->getWavePhase(), phase);
}

// The tower keeps the place it has beside a main mission, {470, 290}, although it is now portal 0.
// Places thus belong to the kind of mission and not simply to the portal's index.
TEST_F(WorldTest, ALoneTowerStandsAsideAndTheCentreStaysEmpty) {
    Game().SetFirstReadyMission(MISSION_SIMULATOR);
    OpenWorld();
    ASSERT_EQ(world->GetPortalCount(), 1);
    EXPECT_EQ(world->GetPortal(0).pos, (eng::Vec2{470, 290}));
    // The tower opens its briefing at once, on the tower floor.
    ASSERT_TRUE(Tap("Panel_1/Button_portal0")) << driver.getLastError();
    // Two frames are enough because the tower has no hole that must first grow over the map;
    // EnterPortal waits 1.2 seconds for that with the others.
    driver.step(2);
    EXPECT_TRUE(Visible("Panel_stage"));
    EXPECT_TRUE(Visible("Panel_stage/tower_bg"));
    EXPECT_EQ(Game().battleMapNumber, 100);
}

// Builds the scene by hand because OpenWorld runs for 2.5 seconds, by which time the curtain has
// finished opening and there is nothing left to look at.
TEST_F(WorldTest, TheCurtainOpensOntoTheCityMap) {
    // The recorder has to be in place before drawFrame, as the checks below ask it which nodes
    // that frame painted.
    eng::setRenderer(std::make_unique<eng::RecordingRenderer>());
    auto scene = WorldScene::create();
    world = scene.get();
    eng::Director::getInstance()->runWithScene(std::move(scene));
    driver.stepSeconds(0.7f);  // the black cover is gone, the doors still slide
    // The panel must be visible here for the next checks to mean anything: it is in the tree and
    // shown, yet must paint nothing itself, while its doors are seen moving. A hidden panel would
    // pass the drawing checks for the wrong reason.
    ASSERT_TRUE(Visible("Panel_4"));
    ASSERT_TRUE(eng::drawFrame());
    const eng::RecordingRenderer& frame = *eng::recordingRenderer();
    EXPECT_FALSE(frame.drew(driver.find(Path("Panel_4"))))
        << "the curtain's own panel paints the screen black";
    EXPECT_FALSE(frame.drew(driver.find(Path("Panel_4/Panel_black"))));
    EXPECT_TRUE(frame.drew(driver.find(Path("Panel_5/map_city")))) << "the doors open onto the city";
    // Takes the recorder away again so that it doesn't stay installed for the tests that follow.
    // The frame reference above must not be used after this.
    eng::setRenderer(nullptr);
}

// The main mission is made ready as well, so the tower is portal 1 here and its button is
// Button_portal1.
TEST_F(WorldTest, TheTowerStandsClearOfTheTipButtonUnderItsNamePlate) {
    Game().SetFirstReadyMission(MISSION_MAIN);
    Game().SetFirstReadyMission(MISSION_SIMULATOR);
    OpenWorld();
    ASSERT_EQ(world->GetPortal(1).missionType, MISSION_SIMULATOR);
    const eng::Rect tower = PointerHand::RestingWorldBox(*driver.find(Path("Panel_1/Button_portal1")));
    const eng::Rect tip = PointerHand::RestingWorldBox(*driver.find(Path("Panel_down/Button_tip")));
    // Two boxes are apart when one ends before the other begins on at least one axis. Edges that
    // just touch count as apart.
    const bool apart = tower.getMaxX() <= tip.getMinX() || tower.getMinX() >= tip.getMaxX() ||
                       tower.getMaxY() <= tip.getMinY() || tower.getMinY() >= tip.getMaxY();
    EXPECT_TRUE(apart) << "the tower covers the tip button";
    ASSERT_NE(world->GetPortal(1).tagSprite, nullptr);
    EXPECT_TRUE(world->GetPortal(1).tagSprite->isVisible());
    EXPECT_EQ(world->GetPortal(1).tagText->getString(),
              LanguageData::getInstance().GetMissionName(MISSION_SIMULATOR));
    const eng::Rect plate = PointerHand::RestingWorldBox(*world->GetPortal(1).tagSprite);
    // The plate may reach up to 12 units down into the tower's box and still count as standing on
    // top of it.
    EXPECT_GE(plate.getMinY(), tower.getMaxY() - 12.0f) << "the plate stands on the tower";
}

// Each shape starts a new game, since the portals are placed for the screen size in force when the
// map is built. Five missions fill all five places, so each place is tried on each shape.
TEST_F(WorldTest, PortalsAndTheirPlatesStayOnScreenAndUnderTheTopBarOnEveryShape) {
    for (const ScreenShape& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name);
        StartOnScreen(shape);
        for (int type : {MISSION_MAIN, MISSION_SIMULATOR, MISSION_EASY, MISSION_HARD, MISSION_BRONZE}) {
            Game().SetFirstReadyMission(type);
        }
        OpenWorld();
        ASSERT_EQ(world->GetPortalCount(), 5);
        const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
        // The lower edge of the top bar is the highest point a plate may reach. It is measured on
        // the running scene because it moves with the screen's shape.
        const float barBottom = PointerHand::RestingWorldBox(*driver.find(Path("Panel_top"))).getMinY();
        for (int k = 0; k < world->GetPortalCount(); ++k) {
            SCOPED_TRACE(k);
            const PORTAL_ST& portal = world->GetPortal(k);
            const eng::Node* map = portal.portalButton->getParent();
            // Half the width each kind of portal takes up: the tower is the smallest, the main
            // portal the largest. A main portal at world x 320 with a radius of 130 needs the span
            // from 190 to 450 to be on screen.
            const float radius = portal.missionType == MISSION_SIMULATOR ? 75.0f
                                 : portal.missionType == MISSION_MAIN    ? 130.0f
                                                                         : 85.0f;
            // Portal positions are in the map's own coordinates, so they are converted before
            // being compared with the edges of the visible area.
            const eng::Vec2 at = map->convertToWorldSpace(portal.pos);
            EXPECT_GE(at.x - radius, 0.0f) << "cut off on the left";
            EXPECT_LE(at.x + radius, visible.width) << "cut off on the right";
            ASSERT_NE(portal.tagSprite, nullptr);
            // Takes 24 samples ten frames apart. A single look could catch the plate low in its
            // movement and miss the moment when it rises under the bar.
            for (int f = 0; f < 240; f += 10) {  // the plates float: check them through their bob
                const eng::Rect plate = PointerHand::RestingWorldBox(*portal.tagSprite);
                EXPECT_LE(plate.getMaxY(), barBottom) << "the plate slides under the top bar";
                EXPECT_GE(plate.getMinX(), 0.0f);
                EXPECT_LE(plate.getMaxX(), visible.width);
                driver.step(10);
            }
        }
    }
}

// Opening the world map is what checks the timer, so the map is opened anew after each move of the
// clock. The clock function reads the fixture's `now` at each call, so changing that number is
// enough.
TEST_F(WorldTest, TotalWarComesBackOnlyAfterItsTimer) {
    // Sets the flag directly instead of calling SetFirstReadyMission: the mission is unlocked, but
    // whether it is ready is left for the map to decide.
    Game().missions[MISSION_TOTALWAR].isFirstReady = true;
    Game().totalWarTime = now + 100.0;
    OpenWorld();
    EXPECT_FALSE(Game().missions[MISSION_TOTALWAR].isReady);
    EXPECT_EQ(world->GetPortalCount(), 0);

    // One second past the deadline of 100 set above.
    now += 101.0;
    OpenWorld();
    EXPECT_TRUE(Game().missions[MISSION_TOTALWAR].isReady);
    // Offering the mission also sets the next deadline, three hours on: 3 * 3600 = 10800 seconds
    // from the moment the map was opened.
    EXPECT_DOUBLE_EQ(Game().totalWarTime, now + 10800.0);
    ASSERT_EQ(world->GetPortalCount(), 1);
    EXPECT_EQ(world->GetPortal(0).missionType, MISSION_TOTALWAR);

    // Played and gone: not offered again within three hours.
    Game().missions[MISSION_TOTALWAR].isReady = false;
    // One second short of the new deadline, so the mission must still be held back.
    now += 10799.0;
    OpenWorld();
    EXPECT_FALSE(Game().missions[MISSION_TOTALWAR].isReady);
}

// The unit starts out selected in slot 0, so the check for -1 further down proves that entering
// the total war clears the team. Without this setup the check could pass on a unit that was never
// selected.
TEST_F(WorldTest, TotalWarEntryShowsTheLevelAndStartsWithoutATeam) {
    AddUnit(3, 2)->SetSelectNum(0);
    Game().nowStage = 3;
    // The stage counts from zero and the label from one, so 0 is shown as "Lv.1".
    Game().totalWarStage = 0;
    Game().SetFirstReadyMission(MISSION_TOTALWAR);
    OpenWorld();
    ASSERT_TRUE(EnterPortal(MISSION_TOTALWAR));
    EXPECT_TRUE(Visible("Panel_stage2"));
    EXPECT_EQ(TextOf("Panel_stage2/Text_lv"), "Lv.1");
    EXPECT_EQ(Roster().GetMyUnitList()[0]->GetSelectNum(), -1);
    // Start must work although no unit is selected any more.
    ASSERT_TRUE(Tap("Panel_stage2/Button_start")) << driver.getLastError();
    EXPECT_EQ(Game().nextScene, 2);
}

// At stage 15 the finished main line shows tip 16, one past the stage's own number, and without a
// progress box. An unfinished stage shows the tip of its own number, as the next test checks.
TEST_F(WorldTest, FinishedMainLineHidesTheTipAndSaysTheStoryIsComplete) {
    AddUnit(0, 5);
    Game().nowStage = 15;
    Game().mainMissionType = 4;
    Game().SetFirstReadyMission(MISSION_NORMAL);
    OpenWorld();
    EXPECT_FALSE(Visible("Panel_down/Button_tip"));
    EXPECT_EQ(TextOf("Panel_down/terms_pic/Text_content"),
              WrappedFor("Panel_down/terms_pic/Text_content", LanguageData::getInstance().GetMissionTip(16)));
    // Ordinary missions are still offered after the story ends, so the map keeps something to
    // play.
    ASSERT_EQ(world->GetPortalCount(), 1);
    EXPECT_EQ(world->GetPortal(0).missionType, MISSION_NORMAL);
}

// The progress box has two sources, depending on the stage's goal, and each case is set up so that
// the wrong source would give a different number.
TEST_F(WorldTest, MainMissionTipShowsProgressAgainstTheGoal) {
    struct Case {
        int stage, storedCount, unitsOwned;
        const char* box;
    };
    // In the first case no units are owned, so 4 can only come from the stored count. In the
    // second the stored count is 1 but two units are owned, so a box reading 1/3 would mean the
    // roster was not counted again.
    const Case cases[] = {
        {3, 4, 0, " [ 4/5 ]"},  // wins elsewhere: the stored count
        {2, 1, 2, " [ 2/3 ]"},  // the roster as it is now, not as the last visit counted it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        // Starts a fresh game for each case; otherwise units and counts from the case before would
        // be added to this one.
        Reset();
        SetUp();
        Game().nowStage = c.stage;
        Game().mainMissionValueCount = c.storedCount;
        // Gives each unit a different kind, all at level 5.
        for (int k = 0; k < c.unitsOwned; ++k) AddUnit(k, 5);
        OpenWorld();
        EXPECT_TRUE(Visible("Panel_down/Button_tip"));
        EXPECT_EQ(TextOf("Panel_down/terms_pic/Text_content"),
                  WrappedFor("Panel_down/terms_pic/Text_content",
                             LanguageData::getInstance().GetMissionTip(c.stage) + c.box));
    }
}

// Monsters grow only up to the account level: while the account is below a
// level goal, the box says how far it has come; once it is not, it says nothing more.
TEST_F(WorldTest, LevelGoalTipShowsTheAccountLevelWhileItHoldsTheGoalBack) {
    // The goal level is read from the goal table and the expected text is built from it, so the
    // test still holds when the level is rebalanced.
    Game().nowStage = 13;
    const int goalLevel = MainGoalOf(13).shownLevel;
    const std::string tip = LanguageData::getInstance().GetMissionTip(13) + " [ 0/1 ]";
    // The stored account level counts from zero and the shown one from one. With a goal of 10, for
    // example, 6 is stored and "Lv.7/10" is shown.
    Player().accountLevel = goalLevel - 4;  // shown as goalLevel - 3
    OpenWorld();
    EXPECT_EQ(TextOf("Panel_down/terms_pic/Text_content"),
              WrappedFor("Panel_down/terms_pic/Text_content",
                         tip + "\n" + LanguageData::getInstance().GetUi(34) + " Lv." +
                             std::to_string(goalLevel - 3) + "/" + std::to_string(goalLevel)));
    // One below the goal as stored is the goal itself as shown, so this is the first level at
    // which the extra line must go. For a goal of 10 that is a stored 9.
    Player().accountLevel = goalLevel - 1;
    // Writes the tip again on the open map, as changing the level alone doesn't touch the label.
    world->SetMainMissionContent();
    EXPECT_EQ(TextOf("Panel_down/terms_pic/Text_content"),
              WrappedFor("Panel_down/terms_pic/Text_content", tip));
}

// Both refusals must leave gold and roster exactly as they were, which is why each one checks the
// amounts as well as the kind of warning.
TEST_F(WorldTest, SummonsFromTheMapCheckRosterAndBalanceBeforeTakingAnything) {
    Game().nowStage = 3;
    AddUnit(0, 1);
    OpenWorld();
    // One gold short of the 1000 with which NormalSummonHasNoShareReward buys the same offer.
    Player().gold = 999;
    world->SetBuySummon(1);
    driver.step(2);
    EXPECT_TRUE(Visible("Panel_warning"));
    EXPECT_EQ(WarningPopUp::getInstance().GetType(), WARNING_NO_GOLD);
    EXPECT_EQ(Roster().GetMyUnitCount(), 1);
    EXPECT_EQ(Player().gold, 999);

    while (Roster().GetMyUnitCount() < 20) AddUnit(0, 1);
    // More than enough for offer 3, so a full roster of 20 is the only reason left to refuse. A
    // lack of gold would show the other warning.
    Player().gold = 100000;
    world->SetBuySummon(3);
    EXPECT_EQ(WarningPopUp::getInstance().GetType(), WARNING_ROSTER_FULL);
    EXPECT_EQ(Player().gold, 100000);
    EXPECT_EQ(Roster().GetMyUnitCount(), 20);
}

// Follows one summon from payment through the hatching and the card to sharing and closing. The
// steps build on each other: the card appears only after the hatching, and the reward can be
// checked only while the panel is open.
TEST_F(WorldTest, PremiumSummonShowsTheCeremonyAndPaysTheShareRewardOnce) {
    Game().nowStage = 3;
    AddUnit(0, 1);
    OpenWorld();
    // Exactly the price, so the balance must come down to 0 and not merely shrink.
    Player().gold = 30000;
    Player().cash = 0;
    world->SetBuySummon(3);
    EXPECT_EQ(Player().gold, 0);
    ASSERT_EQ(Roster().GetMyUnitCount(), 2);
    // A remainder of 2 holds for kinds 2, 5, 8 and so on. The normal summon is held to remainder 0
    // in the next test, so the two offers draw from separate groups.
    EXPECT_EQ(Roster().GetMyUnitList()[1]->unitKind % 3, 2);
    EXPECT_TRUE(Visible("Panel_summon"));
    // The card must stay hidden while the hatching plays, or it would give the result away; 1.6
    // seconds later it is up.
    EXPECT_FALSE(Visible("Panel_summon/hatch_info"));
    driver.stepSeconds(1.6f);
    EXPECT_TRUE(Visible("Panel_summon/hatch_info"));
    // The card is the hatched unit's, captions included.
    const UnitClass& hatched = *Roster().GetMyUnitList()[1];
    // Stands in the order of the AttackType values, because the label check below uses the type as
    // the index.
    const char* const typeNames[] = {"Melee", "Ranged", "Jump", "Missile"};
    EXPECT_EQ(TextOf("Panel_summon/hatch_info/Text_name"), hatched.GetUnitStruct()->name);
    EXPECT_EQ(TextOf("Panel_summon/hatch_info/Text_hp"), std::to_string(hatched.hp));
    EXPECT_EQ(TextOf("Panel_summon/hatch_info/Text_atk"), std::to_string(hatched.attack));
    EXPECT_EQ(TextOf("Panel_summon/hatch_info/Text_cri"), std::to_string(hatched.critical));
    EXPECT_EQ(TextOf("Panel_summon/hatch_info/Text_atktype"), typeNames[hatched.GetUnitStruct()->AttackType]);
    EXPECT_EQ(TextOf("Panel_summon/hatch_info/Text_static_type"), "Tier");
    EXPECT_EQ(TextOf("Panel_summon/hatch_info/Text_static_atktype"), "Attack type");
    EXPECT_TRUE(Visible("Panel_summon/Button_share/share_reward"));
    EXPECT_NE(Game().shareMessage.find("Quillhaven"), std::string::npos) << Game().shareMessage;

    ASSERT_TRUE(Tap("Panel_summon/Button_share")) << driver.getLastError();
    // Cash was set to 0 above, so the reward is exactly 1.
    EXPECT_EQ(Player().cash, 1);
    EXPECT_FALSE(Visible("Panel_summon/Button_share"));
    // Sharing hid the button, so a second tap finds nothing to press and returns false. The cash
    // check after it shows that the reward was not paid again.
    EXPECT_FALSE(Tap("Panel_summon/Button_share"));
    EXPECT_EQ(Player().cash, 1);

    ASSERT_TRUE(Tap("Panel_summon/Button_summon_close")) << driver.getLastError();
    // The panel needs a moment to close and is checked only once that time has passed.
    driver.stepSeconds(0.5f);
    EXPECT_FALSE(Visible("Panel_summon"));
}

// The counterpart of the premium summon: the share button is there and can be tapped, but it shows
// no reward and leaves cash alone.
TEST_F(WorldTest, NormalSummonHasNoShareReward) {
    Game().nowStage = 3;
    AddUnit(0, 1);
    OpenWorld();
    Player().gold = 1000;
    world->SetBuySummon(1);
    driver.stepSeconds(1.6f);
    // Kinds 0, 3, 6 and so on, against remainder 2 for the premium offer.
    EXPECT_EQ(Roster().GetMyUnitList()[1]->unitKind % 3, 0);
    EXPECT_FALSE(Visible("Panel_summon/Button_share/share_reward"));
    ASSERT_TRUE(Tap("Panel_summon/Button_share")) << driver.getLastError();
    EXPECT_EQ(Player().cash, 0);
}

// The position is set before the map opens, and the panel is read before and after the summon:
// first the place's name, then the message that replaces the offer once the place has been used.
TEST_F(WorldTest, LocationSummonRecordsThePlaceAndLocksTheLocationOffers) {
    Game().nowStage = 3;
    AddUnit(0, 1);
    Game().GetGPS(37.5, 127.0, "Jongno-gu Seoul Special City Republic of Korea");
    OpenWorld();
    world->SetOpenGoldTab();
    // SetOpenGoldTab opens the shop on the gold tab, while the location panel is part of the nest
    // tab, so the tab is switched before its text is read.
    world->GetShop()->SetTabState(SHOP_TAB_NEST);
    driver.step(2);
    // Unlike the labels checked through WrappedFor, this one holds the line break in its own
    // string. The break falls between words.
    EXPECT_EQ(TextOf("Panel_shop/Panel_nest/Panel_location/Text_location"),
              "Jongno-gu Seoul Special\nCity Republic of Korea");
    Player().cash = 3;
    world->SetBuySummon(4);
    ASSERT_EQ(Roster().GetMyUnitCount(), 2);
    EXPECT_EQ(Roster().GetMyUnitList()[1]->unitKind, 9);
    EXPECT_EQ(Roster().GetMyUnitList()[1]->tier, 4);
    EXPECT_EQ(Game().unitSummonCount, 1);
    // The place just used no longer passes the check, and that is what locks the offers below.
    EXPECT_FALSE(Game().CheckSameLocation());
    // Both location offers go by the same place, so buying offer 4 locks offer 5 as well.
    EXPECT_FALSE(driver.findAs<eng::Widget>(Path("Panel_shop/Panel_nest/Button_buy4"))->isEnabled());
    EXPECT_FALSE(driver.findAs<eng::Widget>(Path("Panel_shop/Panel_nest/Button_buy5"))->isEnabled());
    EXPECT_EQ(TextOf("Panel_shop/Panel_nest/Panel_location/Text_content"),
              WrappedFor("Panel_shop/Panel_nest/Panel_location/Text_content",
                         LanguageData::getInstance().GetMessage(14)));
    // The stored address stays as the host sent it.
    EXPECT_EQ(Game().gpsAddress, "Jongno-gu Seoul Special City Republic of Korea");
}

// Only the latitude can't be read as a number; the longitude is valid. One bad half is enough to
// make the whole position unusable.
TEST_F(WorldTest, UnreadablePositionDisablesTheLocationOffersWithAClearMessage) {
    Game().nowStage = 3;
    AddUnit(0, 1);
    Game().gpsLatitude = "not a number";
    Game().gpsLongitude = "127.0";
    OpenWorld();
    world->GetShop()->SetOpenPopUp();
    driver.step(2);
    EXPECT_EQ(TextOf("Panel_shop/Panel_nest/Panel_location/Text_content"),
              WrappedFor("Panel_shop/Panel_nest/Panel_location/Text_content",
                         LanguageData::getInstance().GetMessage(23)));
    EXPECT_FALSE(driver.findAs<eng::Widget>(Path("Panel_shop/Panel_nest/Button_buy4"))->isEnabled());
    // Enough cash to rule out a refusal for lack of money. SetBuySummon is called directly, past
    // the disabled button, so the purchase itself must refuse an unusable position too.
    Player().cash = 10;
    world->SetBuySummon(4);
    EXPECT_EQ(Player().cash, 10);
    EXPECT_EQ(Roster().GetMyUnitCount(), 1);
}

}  // namespace

namespace {

// Each press of the back key does one thing: it closes the shop, then the briefing beneath it, and
// only with no dialog left does it leave the map.
TEST_F(WorldTest, BackKeyClosesTheFirstOpenDialogThenLeavesForTheTown) {
    ASSERT_TRUE(OpenNormalBriefing());
    world->GetShop()->SetOpenPopUp();
    ASSERT_TRUE(Visible("Panel_shop"));
    ASSERT_TRUE(Visible("Panel_stage"));
    driver.pressBack();
    driver.stepSeconds(0.5f);
    EXPECT_FALSE(Visible("Panel_shop"));
    EXPECT_TRUE(Visible("Panel_stage"));
    driver.pressBack();
    // Closing the briefing takes longer than closing the shop, since the map has to come back as
    // well. The wait is the one EnterPortal uses on the way in.
    driver.stepSeconds(1.2f);
    EXPECT_FALSE(Visible("Panel_stage"));
    EXPECT_TRUE(world->GetPortal(0).portalAnim->isVisible());  // the map is given back
    // The next scene is already 0 before the last press, so this number alone can't show that the
    // map is being left. The closing curtain checked at the end does.
    EXPECT_EQ(Game().nextScene, 0);
    driver.pressBack();
    EXPECT_EQ(Game().nextScene, 0);
    EXPECT_TRUE(Visible("Panel_4"));  // the closing curtain towards the town
}

// On a fresh profile with the main mission ready, both ways out of the map are shut, the key and
// the button.
TEST_F(WorldTest, BackKeyAndMapButtonsDoNothingDuringTheFirstMainMission) {
    Game().SetFirstReadyMission(MISSION_MAIN);
    OpenWorld();
    // Set to something other than 0, the value that leaving for the town goes with. If either
    // press did leave, the 1 would be overwritten and the check below would notice.
    Game().nextScene = 1;
    driver.pressBack();
    // The tap itself must succeed: the button is there and takes the press, but nothing comes of
    // it.
    ASSERT_TRUE(Tap("Panel_down/Button_back")) << driver.getLastError();
    driver.stepSeconds(0.5f);
    EXPECT_EQ(Game().nextScene, 1);
    EXPECT_FALSE(Visible("Panel_4"));
}

// Runs the same world in Japanese, whose font and longer names put the labels to a harder test
// than English does.
class JapaneseWorldTest : public WorldTest {
protected:
    // The order matters. The base SetUp resets everything and loads the tables in English; after
    // that the tables are dropped, the language is changed and they are loaded again. Changing the
    // language after the second load would leave the English texts in place.
    void SetUp() override {
        WorldTest::SetUp();
        // The tables of the device language are read once per process: read them again in Japanese.
        GameDataLoader::ResetForTests();
        eng::setCurrentLanguage(eng::LanguageType::JAPANESE);
        ASSERT_TRUE(GameDataLoader::LoadAll("res/GameRes/"));
    }
};

// Looks at two kinds of label: the portal's plate, which the scene makes for each portal, and the
// back button's caption, which comes from the layout.
TEST_F(JapaneseWorldTest, LabelsTakeTheJapaneseFontAtTheLayoutsSize) {
    AddUnit(0, 1);
    Game().nowStage = 3;
    Game().SetFirstReadyMission(MISSION_NORMAL);
    OpenWorld();
    const eng::Text* plate = world->GetPortal(0).tagText;
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getFontName(), "res/GameRes/font/font_jp.ttf");
    // Changing the font must not change the size: the plate's text is still set at 36.
    EXPECT_FLOAT_EQ(plate->getFontSize(), 36.0f);
    EXPECT_EQ(driver.findAs<eng::Text>(Path("Panel_down/Button_back/Text_name"))->getFontName(),
              "res/GameRes/font/font_jp.ttf");
    EXPECT_EQ(TextOf("Panel_down/Button_back/Text_name"), LanguageData::getInstance().GetUi(17));
}

// Uses the five missions that get a portal in ReadyMissionsBecomePortalsInMissionOrder, so each
// place has a plate to measure.
TEST_F(JapaneseWorldTest, EveryPortalsNameStaysInsideItsPlate) {
    AddUnit(0, 5);
    for (int type : {MISSION_MAIN, MISSION_SIMULATOR, MISSION_BRONZE, MISSION_3VS3, MISSION_1VS1}) {
        Game().SetFirstReadyMission(type);
    }
    OpenWorld();
    ASSERT_EQ(world->GetPortalCount(), 5);
    for (int k = 0; k < world->GetPortalCount(); ++k) {
        const PORTAL_ST& portal = world->GetPortal(k);
        ASSERT_NE(portal.tagText, nullptr) << k;
        SCOPED_TRACE(portal.tagText->getString());
        // The layout holds the text as it is drawn after fitting, so its width and font size can
        // be smaller than those the label was set to. The label's own size would not show whether
        // the name fits.
        const eng::FittedText& drawn = portal.tagText->getLayout();
        // A margin of 20 on each side of the plate, clear of its edge and the main plate's star.
        EXPECT_LE(drawn.size.width, portal.tagSprite->getContentSize().width - 40.0f);
        // The name must fit by being drawn smaller and not by wrapping: a second line would meet
        // the width limit but not suit the plate.
        EXPECT_EQ(drawn.lines.size(), 1u);
    }
    // "メインストーリー" is longer than the plate at the plates' size, so it is drawn smaller.
    EXPECT_LT(world->GetPortal(0).tagText->getLayout().fontSize, 36.0f);
}

}  // namespace
