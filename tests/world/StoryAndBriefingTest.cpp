// Story events and the stage briefing on the real world map: the story
// before the first battle and its loan team, the story after a win moving
// the chain, a missing story skipped as if told, the name filled in as
// typed, the team slots and their start rule, the picker's filter and the
// tower floors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <algorithm>
#include <cmath>

#include "app/AppDelegate.h"
#include "data/EventClass.h"
#include "data/LanguageData.h"
#include "dialogs/NamePopUp.h"
#include "engine/core/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextField.h"
#include "shop/ShopPopUp.h"
#include "tests/app/PointerHandExpect.h"
#include "tests/world/WorldFixture.h"
#include "world/EventPopUp.h"
#include "world/EventStory.h"
#include "world/StageMyUnitPopUp.h"
#include "world/StagePopUp.h"

namespace {

class StoryTest : public WorldTest {
protected:
    // Touches the page button until the story has closed (or `limit` pages).
    void ReadStory(int limit = 40) {
        for (int i = 0; i < limit && Visible("Panel_event"); ++i) {
            ASSERT_TRUE(driver.touch(Path("Panel_event/Button_event"), eng::TouchEventType::BEGAN))
                << driver.getLastError();
            driver.touch(Path("Panel_event/Button_event"), eng::TouchEventType::ENDED);
            driver.step(2);
        }
        driver.stepSeconds(0.5f);
    }
    // Stage 1's opening story, touched on to its sixth page: five touches
    // reach it, the sixth asks for the name instead.
    void ReachTheNamingPage() {
        Game().nowStage = 1;
        AddUnit(0, 1);
        Game().SetReadyMission(MISSION_MAIN);
        OpenWorld();
        ASSERT_TRUE(EnterPortal(MISSION_MAIN));
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(driver.touch(Path("Panel_event/Button_event"), eng::TouchEventType::BEGAN));
            driver.step(2);
        }
    }
    // The first shown bubble's text.
    std::string Bubble() const {
        for (int i = 1; i <= 3; ++i) {
            const std::string path = "Panel_event/txtbg" + std::to_string(i);
            if (Visible(path)) return TextOf(path + "/Text_content");
        }
        return "<no bubble>";
    }
};

TEST_F(StoryTest, FirstMainPortalTellsTheStoryThenOpensTheBriefingWithTheLoanTeam) {
    Game().SetFirstReadyMission(MISSION_MAIN);
    OpenWorld();
    EXPECT_TRUE(Visible("Panel_tutorial"));  // pointing at the centre
    EXPECT_FALSE(Visible("Panel_event"));    // no story on entering in phase 0
    ASSERT_TRUE(EnterPortal(MISSION_MAIN));
    EXPECT_TRUE(Visible("Panel_event"));
    EXPECT_FALSE(Visible("Panel_tutorial"));
    ReadStory();
    EXPECT_FALSE(Visible("Panel_event"));
    EXPECT_TRUE(Visible("Panel_stage"));
    ASSERT_EQ(Roster().GetMyUnitCount(), 5);
    std::vector<int> kinds;
    for (const UnitClass* unit : Roster().GetMyUnitList()) {
        kinds.push_back(unit->unitKind);
        EXPECT_EQ(unit->level, EventStory::kLoanLevel);
    }
    EXPECT_EQ(kinds, (std::vector<int>{2, 11, 20, 29, 44}));
    EXPECT_EQ(Game().nowStage, 0);  // a story before a battle moves nothing
    // The pointer shows the first slot where it stands once the briefing has grown.
    driver.stepSeconds(1.0f);
    qh::test::ExpectHandPointsAt(*driver.find(Path("Panel_tutorial/tutorial")),
                                 *driver.find(Path("Panel_stage/Button_unit1")));

    // The close button does nothing during the scripted first battle.
    ASSERT_TRUE(Tap("Panel_stage/Button_close")) << driver.getLastError();
    driver.stepSeconds(0.5f);
    EXPECT_TRUE(Visible("Panel_stage"));
    // The start needs a team; the pointer leads slot by slot.
    ASSERT_TRUE(Tap("Panel_stage/Button_start")) << driver.getLastError();
    EXPECT_EQ(WarningPopUp::getInstance().GetType(), WARNING_NO_TEAM);
    EXPECT_EQ(Game().nextScene, 0);
    driver.stepSeconds(1.0f);
    ASSERT_TRUE(Tap("Panel_warning/Button_yes")) << driver.getLastError();
    driver.stepSeconds(0.5f);
    for (int slot = 0; slot < 4; ++slot) {
        ASSERT_TRUE(Tap("Panel_stage/Button_unit" + std::to_string(slot + 1))) << driver.getLastError();
        driver.stepSeconds(0.6f);
        ASSERT_TRUE(Visible("Panel_myslot"));
        const auto& buttons = world->GetStageMyUnitPopUp()->GetUnitButtons();
        ASSERT_EQ(buttons.size(), static_cast<std::size_t>(5 - slot));
        ASSERT_TRUE(Tap("Panel_myslot/ScrollView_unit/" + buttons[0]->getName())) << driver.getLastError();
        driver.stepSeconds(0.5f);
        EXPECT_FALSE(Visible("Panel_myslot"));
        EXPECT_TRUE(Visible("Panel_stage/Button_unit" + std::to_string(slot + 1) + "/Panel_bg"));
    }
    EXPECT_EQ(StagePopUp::GetTeamCount(), 4);
    EXPECT_TRUE(Visible("Panel_tutorial"));  // now on the start button
    qh::test::ExpectHandPointsAt(*driver.find(Path("Panel_tutorial/tutorial")),
                                 *driver.find(Path("Panel_stage/Button_start")));
    ASSERT_TRUE(Tap("Panel_stage/Button_start")) << driver.getLastError();
    EXPECT_EQ(Game().nextScene, 2);
}

TEST_F(StoryTest, TheFirstPointersFindTheirTargetsOnNarrowAndWideScreens) {
    for (const ScreenShape& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name);
        StartOnScreen(shape);
        Game().SetFirstReadyMission(MISSION_MAIN);
        OpenWorld();
        ASSERT_TRUE(Visible("Panel_tutorial"));
        qh::test::ExpectHandPointsAt(*driver.find(Path("Panel_tutorial/tutorial")),
                                     *driver.find(Path("Panel_1/Button_portal0")));
        ASSERT_TRUE(EnterPortal(MISSION_MAIN));
        ReadStory();
        ASSERT_TRUE(Visible("Panel_stage"));
        driver.stepSeconds(1.0f);
        qh::test::ExpectHandPointsAt(*driver.find(Path("Panel_tutorial/tutorial")),
                                     *driver.find(Path("Panel_stage/Button_unit1")));
    }
}

TEST_F(StoryTest, WonStoryMovesToTheNextStageAndStageOneGivesTheFirstUnitAndTheTown) {
    Game().nowStage = 0;
    Game().mainMissionType = 1;
    OpenWorld();
    ASSERT_TRUE(Visible("Panel_event"));
    ReadStory();
    EXPECT_EQ(Game().nowStage, 1);
    EXPECT_EQ(Game().mainMissionType, 0);
    EXPECT_TRUE(Game().missions[MISSION_MAIN].isReady);
    ASSERT_EQ(Roster().GetMyUnitCount(), 1);
    EXPECT_EQ(Roster().GetMyUnitList()[0]->unitKind, 0);
    EXPECT_EQ(Game().nextScene, 0);  // back to the town
    // The chain was saved at once.
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("nowstage"), 1);
}

TEST_F(StoryTest, ChainEndsAfterTheLastStage) {
    for (int stage : {13, 14}) {
        SCOPED_TRACE(stage);
        Game().nowStage = stage;
        Game().mainMissionType = 1;
        OpenWorld();
        ReadStory();
        EXPECT_EQ(Game().nowStage, stage == 13 ? 14 : 15);
        EXPECT_EQ(Game().mainMissionType, stage == 13 ? 0 : 4);
        EXPECT_EQ(Game().nextScene, 0);
    }
    // No further story in the finished chain.
    OpenWorld();
    EXPECT_FALSE(Visible("Panel_event"));
}

TEST_F(StoryTest, MissingStoryIsSkippedAsIfItHadBeenTold) {
    AddUnit(0, 3);
    EventClass::getInstance().DataInit();  // no story at all
    Game().nowStage = 3;
    Game().mainMissionType = 1;
    OpenWorld();
    EXPECT_FALSE(Visible("Panel_event"));
    EXPECT_EQ(Game().nowStage, 4);
    EXPECT_EQ(Game().mainMissionType, 0);

    // Before a battle the briefing follows at once.
    Game().SetReadyMission(MISSION_MAIN);
    OpenWorld();
    ASSERT_TRUE(EnterPortal(MISSION_MAIN));
    EXPECT_FALSE(Visible("Panel_event"));
    EXPECT_TRUE(Visible("Panel_stage"));

    // A lost story allows the retry.
    Game().mainMissionType = 2;
    OpenWorld();
    EXPECT_EQ(Game().mainMissionType, 3);

    // A skipped story that ends in the town still leaves the map.
    Game().nowStage = 13;
    Game().mainMissionType = 1;
    OpenWorld();
    EXPECT_EQ(Game().nowStage, 14);
    EXPECT_EQ(Game().nextScene, 0);
    driver.stepSeconds(1.0f);
    EXPECT_NE(driver.getScene()->getTypeName(), "WorldScene");
}

TEST_F(StoryTest, TheNameIsFilledInAsTyped) {
    EXPECT_EQ(EventStory::FillName("Hi %s, %s!", "Ann"), "Hi Ann, Ann!");
    EXPECT_EQ(EventStory::FillName("Welcome %s.", "%s%n%d"), "Welcome %s%n%d.");
    EXPECT_EQ(EventStory::FillName("%s", ""), "");
    EXPECT_EQ(EventStory::FillName("no mark", "Ann"), "no mark");

    // On screen: a later page of stage 1's opening names the player.
    Player().userName = "%s%n%d";
    Game().nowStage = 1;
    AddUnit(0, 1);
    Game().SetReadyMission(MISSION_MAIN);
    OpenWorld();
    ASSERT_TRUE(EnterPortal(MISSION_MAIN));
    bool named = false;
    for (int i = 0; i < 30 && Visible("Panel_event"); ++i) {
        if (Bubble().find("%s%n%d") != std::string::npos) named = true;
        ASSERT_TRUE(driver.touch(Path("Panel_event/Button_event"), eng::TouchEventType::BEGAN));
        driver.step(2);
    }
    EXPECT_TRUE(named);
}

TEST_F(StoryTest, ThreeSpeakersStandApartOnScreenUnderTheBubbleOverAWholeDimmedScreen) {
    for (const ScreenShape& shape : kScreenShapes) {
        SCOPED_TRACE(shape.name);
        StartOnScreen(shape);
        Game().nowStage = 1;  // stage 1's opening: the player, Maren and Pip
        AddUnit(0, 1);
        Game().SetReadyMission(MISSION_MAIN);
        OpenWorld();
        ASSERT_TRUE(EnterPortal(MISSION_MAIN));
        ASSERT_TRUE(Visible("Panel_event"));
        ASSERT_TRUE(Visible("Panel_event/char3")) << "a story of three speakers";
        const eng::Size screen = eng::Director::getInstance()->getVisibleSize();
        // the dim covers the whole screen at once, top bar and sides included
        const eng::Node* dim = driver.find(Path("Panel_event_dim"));
        ASSERT_TRUE(dim && dim->isVisible());
        const eng::Rect dimBox = PointerHand::RestingWorldBox(*dim);
        EXPECT_LE(dimBox.getMinX(), 0.0f);
        EXPECT_LE(dimBox.getMinY(), 0.0f);
        EXPECT_GE(dimBox.getMaxX(), screen.width);
        EXPECT_GE(dimBox.getMaxY(), screen.height);
        EXPECT_EQ(dim->getScale(), 1.0f) << "it does not grow with the story";
        EXPECT_EQ(TextOf("Panel_event/Text_next"), LanguageData::getInstance().GetMessage(28));

        // as drawn: the story panel has grown by now, each node at its own scale
        const auto drawn = [](const eng::Node& node) {
            const eng::Vec2 a = node.convertToWorldSpace({0.0f, 0.0f});
            const eng::Vec2 b =
                node.convertToWorldSpace({node.getContentSize().width, node.getContentSize().height});
            return eng::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                             std::abs(b.y - a.y)};
        };
        for (int turn = 0; turn < 4; ++turn) {  // a few pages: each speaker in turn is the enlarged one
            driver.stepSeconds(1.2f);           // the speaker has grown
            std::vector<eng::Rect> boxes;
            for (int i = 1; i <= 3; ++i) {
                boxes.push_back(drawn(*driver.find(Path("Panel_event/char" + std::to_string(i)))));
                EXPECT_GE(boxes.back().getMinX(), 0.0f) << "char" << i << " is cut by the screen's edge";
                EXPECT_LE(boxes.back().getMaxX(), screen.width)
                    << "char" << i << " is cut by the screen's edge";
            }
            // neighbours stand apart: at rest they overlap no more than their pictures' clear sides
            for (int i = 0; i + 1 < 3; ++i) {
                const eng::Rect& a = boxes[static_cast<std::size_t>(i)];
                const eng::Rect& b = boxes[static_cast<std::size_t>(i + 1)];
                const float apart = (b.getMinX() + b.getMaxX() - a.getMinX() - a.getMaxX()) * 0.5f;
                EXPECT_GE(apart, 0.8f * std::min(a.size.width, b.size.width)) << "char" << i + 1;
            }
            std::string shown;
            for (int i = 1; i <= 3; ++i) {
                const eng::Node* bubble = driver.find(Path("Panel_event/txtbg" + std::to_string(i)));
                if (!bubble->isVisible()) continue;
                const eng::Rect box = drawn(*bubble);
                for (const eng::Rect& portrait : boxes) {
                    EXPECT_GE(box.getMinY(), portrait.getMaxY()) << "a speaker reaches into the bubble";
                }
                EXPECT_GE(box.getMinX(), 0.0f);
                EXPECT_LE(box.getMaxX(), screen.width);
                shown += std::to_string(i);
            }
            EXPECT_EQ(shown.size(), 1u) << "one bubble at a time";
            ASSERT_TRUE(driver.touch(Path("Panel_event/Button_event"), eng::TouchEventType::BEGAN));
            driver.step(2);
        }
    }
}

TEST_F(StoryTest, AnEmptyNameIsNeverTakenSilently) {
    ReachTheNamingPage();
    ASSERT_TRUE(Visible("Panel_name"));
    driver.stepSeconds(1.0f);
    EXPECT_TRUE(Visible("Panel_name/field_box")) << "the field shows where to type";
    auto* field = driver.findAs<eng::TextField>(Path("Panel_name/TextField"));
    const std::string suggestion = LanguageData::getInstance().GetUi(NamePopUp::kDefaultNameLine);
    EXPECT_EQ(field->getPlaceHolder(), LanguageData::getInstance().GetUi(NamePopUp::kHintLine))
        << "a hint in the player's language";
    for (const char* blank : {"", "   "}) {
        SCOPED_TRACE(std::string("\"") + blank + "\"");
        field->setString(blank);
        ASSERT_TRUE(Tap("Panel_name/Button_close")) << driver.getLastError();
        driver.stepSeconds(0.5f);
        EXPECT_TRUE(Visible("Panel_name")) << "OK on an empty field keeps the dialog";
        EXPECT_TRUE(Player().userName.empty()) << "and names nobody";
        EXPECT_EQ(field->getString(), suggestion) << "the suggestion is now the field's own text";
        EXPECT_TRUE(Visible("Panel_name/Text_hint"));
    }
    // OK again takes the name the player can now see.
    ASSERT_TRUE(Tap("Panel_name/Button_close")) << driver.getLastError();
    driver.stepSeconds(0.5f);
    EXPECT_FALSE(Visible("Panel_name"));
    EXPECT_EQ(Player().userName, suggestion);
}

TEST_F(StoryTest, StageOneStoryWaitsForANameOnItsSixthPage) {
    ReachTheNamingPage();
    EXPECT_EQ(world->GetEventPopUp()->GetPage(), EventPopUp::kNamingPage);
    EXPECT_TRUE(Visible("Panel_event"));
    ASSERT_TRUE(Visible("Panel_name"));
    driver.stepSeconds(1.0f);
    ASSERT_TRUE(driver.typeText(Path("Panel_name/TextField"), "Mira")) << driver.getLastError();
    ASSERT_TRUE(Tap("Panel_name/Button_close")) << driver.getLastError();
    driver.stepSeconds(0.5f);
    EXPECT_EQ(Player().userName, "Mira");
    ASSERT_TRUE(driver.touch(Path("Panel_event/Button_event"), eng::TouchEventType::BEGAN));
    driver.step(2);
    EXPECT_EQ(world->GetEventPopUp()->GetPage(), EventPopUp::kNamingPage + 1);
}

TEST_F(StoryTest, PickerListsOnlyTheStageABronzeSilverOrGoldMissionAdmits) {
    Game().nowStage = 3;
    for (int kind : {0, 1, 2, 3, 4, 6}) AddUnit(kind, 1);
    for (int type : {MISSION_BRONZE, MISSION_SILVER, MISSION_GOLD, MISSION_NORMAL}) {
        SCOPED_TRACE(type);
        Game().missions = {};
        for (std::size_t i = 0; i < Game().missions.size(); ++i)
            Game().missions[i].missionType = static_cast<int>(i);
        Game().SetFirstReadyMission(type);
        OpenWorld();
        ASSERT_TRUE(EnterPortal(type));
        ASSERT_TRUE(Visible("Panel_stage"));
        ASSERT_TRUE(Tap("Panel_stage/Button_unit1")) << driver.getLastError();
        driver.stepSeconds(0.5f);
        std::vector<int> kinds;
        for (const eng::Button* button : world->GetStageMyUnitPopUp()->GetUnitButtons()) {
            kinds.push_back(Roster().GetUnitToUnitIndex(button->getTag())->unitKind);
        }
        const std::vector<int> expected = type == MISSION_BRONZE   ? std::vector<int>{0, 3, 6}
                                          : type == MISSION_SILVER ? std::vector<int>{1, 4}
                                          : type == MISSION_GOLD   ? std::vector<int>{2}
                                                                   : std::vector<int>{0, 1, 2, 3, 4, 6};
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, expected);
    }
}

TEST_F(StoryTest, SlotsFillFromTheFirstAndATouchedFullSlotIsReplaced) {
    Game().nowStage = 3;
    for (int kind : {0, 3, 6, 9, 12}) AddUnit(kind, 1);
    Game().SetFirstReadyMission(MISSION_NORMAL);
    OpenWorld();
    ASSERT_TRUE(EnterPortal(MISSION_NORMAL));
    const auto pick = [this](const std::string& slotButton) {
        ASSERT_TRUE(Tap("Panel_stage/" + slotButton)) << driver.getLastError();
        driver.stepSeconds(0.6f);
        const auto& buttons = world->GetStageMyUnitPopUp()->GetUnitButtons();
        ASSERT_FALSE(buttons.empty());
        ASSERT_TRUE(Tap("Panel_myslot/ScrollView_unit/" + buttons[0]->getName())) << driver.getLastError();
        driver.stepSeconds(0.5f);
    };
    pick("Button_unit3");  // the first free slot is slot 0
    pick("Button_unit1");  // slot 0 is held: its unit is replaced
    pick("Button_unit4");  // next free: slot 1
    int inTeam = 0;
    for (const UnitClass* unit : Roster().GetMyUnitList()) inTeam += unit->GetSelectNum() >= 0 ? 1 : 0;
    EXPECT_EQ(inTeam, 2);
    EXPECT_TRUE(Visible("Panel_stage/Button_unit1/Panel_bg"));
    EXPECT_TRUE(Visible("Panel_stage/Button_unit2/Panel_bg"));
    EXPECT_FALSE(Visible("Panel_stage/Button_unit3/Panel_bg"));

    // Closing and reopening the briefing empties the team.
    ASSERT_TRUE(Tap("Panel_stage/Button_close")) << driver.getLastError();
    driver.stepSeconds(1.2f);
    EXPECT_FALSE(Visible("Panel_stage"));
    ASSERT_TRUE(EnterPortal(MISSION_NORMAL));
    EXPECT_EQ(StagePopUp::GetTeamCount(), 0);
}

TEST_F(StoryTest, SkillTipsShowTheirPassiveInTheirOwnPanel) {
    ASSERT_TRUE(OpenNormalBriefing());
    const LanguageData& text = LanguageData::getInstance();
    StagePopUp& briefing = *world->GetStagePopUp();
    briefing.ShowSkillTip(5);
    briefing.ShowSkillTip2(7);
    EXPECT_EQ(TextOf("Panel_stage/infobg/Text_title"), text.GetPassiveName(5));
    EXPECT_EQ(TextOf("Panel_stage/infobg2/Text_title"), text.GetPassiveName(7));
    const std::string& description = text.GetPassiveContent(7);
    EXPECT_EQ(TextOf("Panel_stage/infobg2/Text_content"), description.substr(0, description.find('*')));
    briefing.ShowSkillTip(-1);  // no passive: the tip keeps what it shows
    EXPECT_EQ(TextOf("Panel_stage/infobg/Text_title"), text.GetPassiveName(5));
}

TEST_F(StoryTest, TowerFloorsAreBrowsedUpToTheBestFloorOnly) {
    Game().nowStage = 3;
    AddUnit(0, 1);
    Game().towerStage = 2;
    Game().towerMaxStage = 2;
    Game().SetFirstReadyMission(MISSION_SIMULATOR);
    OpenWorld();
    ASSERT_TRUE(EnterPortal(MISSION_SIMULATOR));
    EXPECT_EQ(TextOf("Panel_stage/Text_stage"), "Floor 3");
    EXPECT_FALSE(Visible("Panel_stage/Button_right"));
    EXPECT_TRUE(Visible("Panel_stage/Button_left"));
    for (int expected : {2, 1}) {
        ASSERT_TRUE(Tap("Panel_stage/Button_left")) << driver.getLastError();
        EXPECT_EQ(TextOf("Panel_stage/Text_stage"), "Floor " + std::to_string(expected));
        EXPECT_EQ(Game().missions[MISSION_SIMULATOR].monCount, expected);
    }
    EXPECT_FALSE(Visible("Panel_stage/Button_left"));
    EXPECT_TRUE(Visible("Panel_stage/Button_right"));
    for (int i = 0; i < 5 && Visible("Panel_stage/Button_right"); ++i) {
        ASSERT_TRUE(Tap("Panel_stage/Button_right")) << driver.getLastError();
    }
    EXPECT_EQ(Game().towerStage, 2);
    EXPECT_FALSE(Visible("Panel_stage/Button_right"));
}

}  // namespace

namespace {

TEST_F(StoryTest, DamagedStoriesNeitherCrashNorStallTheChain) {
    AddUnit(0, 3);
    EventClass& events = EventClass::getInstance();
    events.DataInit();
    EVENT_ST empty;  // a story without pages: skipped
    empty.Stage = 3;
    empty.EventType = 1;
    empty.PageCount = 0;
    events.AddDefaultEvent(empty);
    EVENT_ST odd;  // speakers out of range: the nearest portrait speaks
    odd.Stage = 4;
    odd.EventType = 0;
    odd.UnitNum = 7;
    odd.Unit1Number = 99;
    odd.PageCount = 2;
    odd.PageUnitNumber[0] = 5;
    odd.PageUnitNumber[1] = -3;
    odd.contents = {"%s? %s!", "bye"};
    events.AddDefaultEvent(odd);
    Player().userName = "Ann";

    Game().nowStage = 3;
    Game().mainMissionType = 1;
    OpenWorld();
    EXPECT_FALSE(Visible("Panel_event"));
    EXPECT_EQ(Game().nowStage, 4);

    Game().SetReadyMission(MISSION_MAIN);
    OpenWorld();
    ASSERT_TRUE(EnterPortal(MISSION_MAIN));
    ASSERT_TRUE(Visible("Panel_event"));
    EXPECT_EQ(Bubble(), "Ann? Ann!");
    EXPECT_TRUE(Visible("Panel_event/txtbg3"));
    EXPECT_FALSE(Visible("Panel_event/char3"));
    ReadStory();
    EXPECT_TRUE(Visible("Panel_stage"));
}

}  // namespace

namespace {

TEST_F(StoryTest, LostFirstBattleIsToldThenRetriedWithTheLoanTeamAgain) {
    Game().SetFirstReadyMission(MISSION_MAIN);
    Game().mainMissionType = 2;  // the result took the loan team back
    OpenWorld();
    ASSERT_TRUE(Visible("Panel_event"));
    ReadStory();
    EXPECT_EQ(Game().mainMissionType, 3);
    EXPECT_EQ(Game().nowStage, 0);
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("mainmissiontype"), 3);
    // The pointer shows the centre of the map again.
    EXPECT_TRUE(Visible("Panel_tutorial"));
    qh::test::ExpectHandPointsAt(*driver.find(Path("Panel_tutorial/tutorial")),
                                 *driver.find(Path("Panel_1/Button_portal0")));

    ASSERT_TRUE(EnterPortal(MISSION_MAIN));
    ASSERT_TRUE(Visible("Panel_event"));  // the story before the retry
    ReadStory();
    EXPECT_TRUE(Visible("Panel_stage"));
    EXPECT_EQ(Roster().GetMyUnitCount(), 5);
}

}  // namespace

namespace {

class StoryBackKeyTest : public StoryTest {
protected:
    // The main portal of stage 2: its story before the battle is open.
    void OpenStoryBeforeABattle(int stage) {
        Game().nowStage = stage;
        AddUnit(0, 1);
        Game().SetReadyMission(MISSION_MAIN);
        OpenWorld();
        ASSERT_TRUE(EnterPortal(MISSION_MAIN));
        ASSERT_TRUE(Visible("Panel_event"));
        driver.stepSeconds(1.0f);
    }
    void Back() {
        driver.pressBack();
        driver.stepSeconds(1.0f);
    }
};

// Back in a story never leaves the map: it asks, "no" goes on reading where
// the story was, "yes" ends the story as if told (the briefing follows).
TEST_F(StoryBackKeyTest, BackDuringAStoryAsksThenSkipsToItsEnd) {
    OpenStoryBeforeABattle(2);
    ASSERT_TRUE(driver.touch(Path("Panel_event/Button_event"), eng::TouchEventType::BEGAN));
    driver.step(2);
    const int page = world->GetEventPopUp()->GetPage();
    Back();
    ASSERT_TRUE(Visible("Panel_yesno"));
    EXPECT_EQ(TextOf("Panel_yesno/Text_content"), LanguageData::getInstance().GetMessage(36));
    EXPECT_TRUE(Visible("Panel_event"));
    Back();  // back over the question answers no
    EXPECT_FALSE(Visible("Panel_yesno"));
    EXPECT_TRUE(Visible("Panel_event"));
    EXPECT_EQ(world->GetEventPopUp()->GetPage(), page);

    Back();
    ASSERT_TRUE(Tap("Panel_yesno/Button_yes")) << driver.getLastError();
    driver.stepSeconds(1.5f);
    EXPECT_FALSE(Visible("Panel_event"));
    EXPECT_TRUE(Visible("Panel_stage")) << "the story before a battle ends in its briefing";
    EXPECT_EQ(driver.getScene()->getTypeName(), "WorldScene");
    EXPECT_EQ(Game().nextScene, 0);
    EXPECT_FALSE(Visible("Panel_4")) << "no curtain toward the town";
}

// The naming story: a skip before the name has been given stops on the
// naming page with the name dialog; back there asks again, and "yes" takes
// the name as the dialog's own button would, then ends the story.
TEST_F(StoryBackKeyTest, SkippingTheNamingStoryStillAsksTheName) {
    OpenStoryBeforeABattle(1);
    Back();
    ASSERT_TRUE(Tap("Panel_yesno/Button_yes")) << driver.getLastError();
    driver.stepSeconds(1.0f);
    EXPECT_TRUE(Visible("Panel_event"));
    EXPECT_EQ(world->GetEventPopUp()->GetPage(), EventPopUp::kNamingPage);
    ASSERT_TRUE(Visible("Panel_name"));

    ASSERT_TRUE(driver.typeText(Path("Panel_name/TextField"), "Mira")) << driver.getLastError();
    Back();
    ASSERT_TRUE(Visible("Panel_yesno"));
    ASSERT_TRUE(Tap("Panel_yesno/Button_yes")) << driver.getLastError();
    driver.stepSeconds(1.5f);
    EXPECT_EQ(Player().userName, "Mira");
    EXPECT_FALSE(Visible("Panel_name"));
    EXPECT_FALSE(Visible("Panel_event"));
    EXPECT_TRUE(Visible("Panel_stage"));
    EXPECT_EQ(driver.getScene()->getTypeName(), "WorldScene");
}

// On the map the back key closes what is drawn on top first: the unit
// picker before the briefing under it, the warning before the shop.
TEST_F(StoryBackKeyTest, BackClosesThePickerBeforeTheBriefingAndTheWarningBeforeTheShop) {
    ASSERT_TRUE(OpenNormalBriefing());
    ASSERT_TRUE(Tap("Panel_stage/Button_unit1")) << driver.getLastError();
    driver.stepSeconds(0.6f);
    ASSERT_TRUE(Visible("Panel_myslot"));
    Back();
    EXPECT_FALSE(Visible("Panel_myslot"));
    EXPECT_TRUE(Visible("Panel_stage"));
    Back();
    EXPECT_FALSE(Visible("Panel_stage"));

    world->GetShop()->SetOpenPopUp();
    driver.stepSeconds(1.0f);
    Player().gold = 0;
    world->SetBuySummon(POPUP_SUMMON_NORMAL);
    driver.stepSeconds(1.0f);
    ASSERT_TRUE(Visible("Panel_warning"));
    Back();
    EXPECT_FALSE(Visible("Panel_warning"));
    EXPECT_TRUE(Visible("Panel_shop"));
    Back();
    EXPECT_FALSE(Visible("Panel_shop"));
    EXPECT_EQ(Game().nextScene, 0);
    EXPECT_FALSE(Visible("Panel_4"));
    Back();  // nothing left open: now back leaves for the town
    EXPECT_TRUE(Visible("Panel_4"));
}

}  // namespace
