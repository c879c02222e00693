// The town end to end, headless, through the real scenes and dialogs: the
// way in from a fresh store, the guided-start gates, buying, selling,
// evolving and upgrading with their warnings, the back key's order, the
// quest board's clock and the book's grid.
#include <filesystem>
#include <functional>
#include <string>

#include "TownFixture.h"
#include "data/UnitDef.h"
#include "dialogs/GameCenterPopUp.h"
#include "dialogs/OptionPopUp.h"
#include "engine/render/Renderer.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/SettingsStore.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "shop/ShopPopUp.h"
#include "tests/app/PointerHandExpect.h"
#include "town/BookPopUp.h"
#include "town/FirstEventPopUp.h"
#include "town/MissionPopUp.h"

namespace {

// Plays the town headless: a case launches the game, shapes the profile, enters the town and taps
// nodes by their layout path. Results are read back from labels, node visibility, the profile
// singletons, the settings store and the recorded sounds. Because the profile is global, a case
// can change gold, cash or stage directly between two taps. Animations advance only when a case
// steps time, so the cases step past the curtain and past a dialog's opening before they tap what
// lies there.
constexpr const char* kClick = "res/GameRes/sound/button1.wav";

class TownFlowTest : public TownFixture {
protected:
    // Panel and hand are checked apart, because the panel can be visible while its hand is hidden,
    // as it is behind the portrait choice. The target must name an existing node, since it is
    // dereferenced.
    void ExpectHandAt(const std::string& target) {
        EXPECT_TRUE(Visible("Panel_tutorial"));
        EXPECT_TRUE(Visible("Panel_tutorial/tutorial"));
        qh::test::ExpectHandPointsAt(*Node("Panel_tutorial/tutorial"), *Node(target));
    }
};

// This case calls Launch and walks the real route in place of EnterTown, which jumps straight to
// the town and would bypass the title and loading scenes.
TEST_F(TownFlowTest, FreshStartReachesTheTownThroughTitleAndHub) {
    Launch();
    StepSeconds(2.6f);
    ASSERT_EQ(SceneName(), "TitleScene");
    StepSeconds(1.3f);
    ASSERT_EQ(Game().openTownPopUp, HelloWorld::kOpenFirstEvent)
        << "the first start readies the main mission";
    EXPECT_TRUE(Game().missions[MISSION_MAIN].isReady);
    // Tap takes the full path here; TapIn would put "MainScene/" in front and look in the wrong
    // scene.
    ASSERT_TRUE(Tap("TitleScene/Panel_1/Button_1")) << driver.getLastError();
    ASSERT_TRUE(StepUntilScene("LoadingScene"));
    ASSERT_TRUE(StepUntilScene("HelloWorld"));

    // Entering: the first-event dialog opens, the quests refresh at once
    // (a first start has questTime 0) and the profile is saved, town music.
    EXPECT_EQ(Game().openTownPopUp, 0);
    EXPECT_TRUE(Visible("Panel_event")) << "the portrait choice of a new game";
    // questTime is the moment of the next refresh, not of the last one: 10800 s, or 3 hours, after
    // the test's clock. The line below finds the same value in the store, so entering has already
    // saved it.
    EXPECT_DOUBLE_EQ(Game().questTime, kWallClock + 10800.0);
    EXPECT_DOUBLE_EQ(eng::SettingsStore::getInstance().getDoubleForKey("questTime"), kWallClock + 10800.0);
    EXPECT_EQ(eng::recordingAudio()->currentMusic(), "res/GameRes/sound/bgm1.mp3");

    // The curtain covers the town until "close" has played.
    EXPECT_TRUE(Visible("Panel_4"));
    // A false result means that the tap did not reach the button, because the curtain lies over
    // it.
    EXPECT_FALSE(TapIn("Panel_3/Button_battle"));
    StepSeconds(kCurtainTime);
    EXPECT_FALSE(Visible("Panel_4"));
    EXPECT_EQ(Town()->GetCurtainState(), 0);
    // Button captions and the top bar come from the texts.
    EXPECT_EQ(TextOf("Panel_3/Button_battle/Text_name"), LanguageData::getInstance().GetUi(0));
    // A new save starts with 1500 gold; later cases count on it when they add a sale or a reward
    // to the starting balance.
    EXPECT_EQ(TextOf("Panel_top/top_gold/Text_gold"), "1,500");
    EXPECT_EQ(TextOf("Panel_top/top_account/Text_lv"), "Lv.1");
    EXPECT_EQ(TextOf("Panel_top/top_space/Text_space"), "0/20");
}

TEST_F(TownFlowTest, TheGuidedHandStaysOffThePortraitChoiceUntilItCloses) {
    // The request has to be set before the town is entered, because entering consumes it and puts
    // it back to 0.
    EnterTown([] { Game().openTownPopUp = HelloWorld::kOpenFirstEvent; });
    ASSERT_TRUE(Visible("Panel_event"));
    ASSERT_TRUE(Visible("Panel_tutorial")) << "the first start points at the battle";
    EXPECT_FALSE(Visible("Panel_tutorial/tutorial")) << "the hand would cover the portraits";
    ASSERT_TRUE(TapIn("Panel_event/Button_close")) << driver.getLastError();
    // Longer than the 0.3 s closing animation, after which the dialog is really hidden.
    StepSeconds(0.5f);
    ASSERT_FALSE(Visible("Panel_event"));
    EXPECT_TRUE(Visible("Panel_tutorial/tutorial"))
        << "and points at the battle again once the choice is made";
}

TEST_F(TownFlowTest, EnteringAgainWithinThreeHoursDoesNotRefreshTheQuests) {
    EnterTown([] {
        // A time still 100 s ahead means the refresh is not due. Had it run, questTime would have
        // moved to 10800 s ahead and the count of 3 would be back at 0.
        Game().questTime = kWallClock + 100.0;
        Game().quests[0].questCount = 3;
    });
    EXPECT_DOUBLE_EQ(Game().questTime, kWallClock + 100.0);
    EXPECT_EQ(Game().quests[0].questCount, 3);
}

TEST_F(TownFlowTest, GuidedStartLetsOnlyTheBattleButtonReactAtStageZero) {
    EnterTown([] { Game().nowStage = 0; });
    eng::recordingAudio()->clear();
    for (const char* locked :
         {"Button_book", "Button_quest", "Button_center", "Button_shop", "Button_option"}) {
        // Press and release are sent apart so that the scale can be read while the finger is down:
        // a live button grows to 1.05, a locked one stays at 1.
        ASSERT_TRUE(driver.touch(Path(std::string("Panel_3/") + locked), eng::TouchEventType::BEGAN));
        EXPECT_FLOAT_EQ(Node(std::string("Panel_3/") + locked)->getScale(), 1.0f) << locked;
        driver.touch(Path(std::string("Panel_3/") + locked), eng::TouchEventType::ENDED);
    }
    EXPECT_EQ(EffectsPlayed(kClick), 0);
    EXPECT_FALSE(Visible("Panel_book"));
    EXPECT_FALSE(Visible("Panel_mission"));
    // but not silently: the town says, briefly, what it waits for
    EXPECT_TRUE(Visible("Panel_tutorial/Text_guide"));
    // Only the first 12 characters are compared, so line breaks put in further along to fit the
    // label do not matter.
    EXPECT_EQ(TextOf("Panel_tutorial/Text_guide").substr(0, 12),
              LanguageData::getInstance().GetMessage(29).substr(0, 12));
    StepSeconds(2.6f);
    EXPECT_FALSE(Visible("Panel_tutorial/Text_guide"));
    // The top bar's shop buttons are locked too.
    ASSERT_TRUE(driver.touch(Path("Panel_top/top_gold/Button_gold"), eng::TouchEventType::BEGAN));
    EXPECT_FLOAT_EQ(Node("Panel_top/top_gold/Button_gold")->getScale(), 1.0f);
    driver.touch(Path("Panel_top/top_gold/Button_gold"), eng::TouchEventType::ENDED);

    // The hand points at the battle button, which leads to the world map.
    EXPECT_TRUE(Visible("Panel_tutorial"));
    ExpectHandAt("Panel_3/Button_battle");
    ASSERT_TRUE(driver.touch(Path("Panel_3/Button_battle"), eng::TouchEventType::BEGAN));
    EXPECT_FLOAT_EQ(Node("Panel_3/Button_battle")->getScale(), 1.05f);
    ASSERT_TRUE(driver.touch(Path("Panel_3/Button_battle"), eng::TouchEventType::ENDED));
    EXPECT_EQ(EffectsPlayed(kClick), 1);
    // The destination is fixed on release, while the scene itself changes only after the curtain
    // has closed; until then the town is still the running scene.
    EXPECT_EQ(Game().nextScene, SceneRegistry::SCENE_WORLD);
    EXPECT_TRUE(Visible("Panel_4")) << "the curtain covers the way out";
    ASSERT_TRUE(StepUntilScene("LoadingScene"));
}

TEST_F(TownFlowTest, GuidedStartLetsOnlyTheShopReactWithTheGiftedUnit) {
    // The unit can be created only inside the setup function, after Launch has loaded the content,
    // so the pointer is filled in through the captured reference.
    UnitClass* gifted = nullptr;
    EnterTown([&gifted] {
        Game().nowStage = 1;
        gifted = AddUnit(0);
    });
    ExpectHandAt("Panel_3/Button_shop");
    eng::recordingAudio()->clear();
    // The tap succeeds although the button is locked: the touch arrives and the town ignores it.
    // The lock therefore has to be proved by its effects, here the missing scene change and the
    // missing click.
    ASSERT_TRUE(TapIn("Panel_3/Button_battle"));
    EXPECT_EQ(Game().nextScene, 0) << "the battle button is locked now";
    EXPECT_EQ(EffectsPlayed(kClick), 0);

    // The gifted unit's figure ignores touches while the hand points at the shop.
    ASSERT_TRUE(TapFigure(gifted));
    StepPastAnimation();
    EXPECT_FALSE(Visible("Panel_Info"));
    // The figure's own sound is checked too, since a figure that reacts plays it when it is picked
    // up.
    EXPECT_EQ(EffectsPlayed(gifted->GetSoundPath(3)), 0);

    ASSERT_TRUE(TapIn("Panel_3/Button_shop"));
    EXPECT_EQ(EffectsPlayed(kClick), 1);
    EXPECT_TRUE(Visible("Panel_shop"));
    StepPastAnimation();
    // The hand moves on to the nest's first buy button, where the grown shop shows it.
    ExpectHandAt("Panel_shop/Panel_nest/Button_buy1");

    // The first summon ends the pointing.
    MyUnitMgr::getInstance().CreateMyUnit(3, 0, false, 2, 1, 1, 1, 1, 1, -1, -1);
    // No time is stepped after CreateMyUnit, so the pointing has to end within that call and not
    // on a later frame.
    EXPECT_FALSE(Visible("Panel_tutorial"));
}

TEST_F(TownFlowTest, BuyingAtTheNestPaysAndTheSummonedUnitWalksTheTown) {
    EnterTown([] {
        Game().nowStage = 3;
        // Keeps the refresh from being due on entering, so the quest states seen below come from
        // the purchase alone.
        Game().questTime = kWallClock + 600.0;
        AddUnit(0);
        AddUnit(3);
    });
    PlayerData::getInstance().gold = 1500;
    // 1500 gold reaches only the first offer at 1000; the other gold offers start at 3000, and the
    // cash offer needs 3 cash.
    EXPECT_EQ(TextOf("Panel_3/Button_shop/number/Text_number"), "1");
    // The top bar's gold button opens the shop on its gold tab.
    ASSERT_TRUE(TapIn("Panel_top/top_gold/Button_gold"));
    EXPECT_TRUE(Visible("Panel_shop"));
    EXPECT_EQ(Town()->GetShopPopUp()->GetTabState(), SHOP_TAB_GOLD);
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_shop/Button_nest"));
    ASSERT_TRUE(TapIn("Panel_shop/Panel_nest/Button_buy1")) << driver.getLastError();
    ASSERT_TRUE(YesNoPopUp::getInstance().GetIsVisible());
    EXPECT_EQ(YesNoPopUp::getInstance().GetType(), POPUP_SUMMON_NORMAL);
    StepPastAnimation();
    // The places are noted after the last long step and compared right after the purchase, so
    // ordinary roaming has no time to move a figure in between.
    std::vector<std::pair<UnitClass*, eng::Vec2>> walking;
    for (UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) {
        walking.emplace_back(unit, unit->townButton->getPosition());
    }
    ASSERT_TRUE(TapIn("Panel_yesno/Button_yes"));
    for (const auto& [unit, at] : walking) {
        EXPECT_EQ(unit->townButton->getPosition(), at) << "a summon made a roaming figure jump elsewhere";
    }
    EXPECT_EQ(Gold(), 500);
    EXPECT_EQ(TextOf("Panel_top/top_gold/Text_gold"), "500");
    // State 1 is a reward that waits to be collected; collecting it moves the state to 2. The
    // badge counts the quests in state 1.
    EXPECT_EQ(Game().quests[1].questState, 1) << "the daily summon quest counts";
    EXPECT_TRUE(Visible("Panel_3/Button_quest/number")) << "its reward waits: the quest badge shows";
    // 1500 - 1000 leaves 500, less than the cheapest offer, so the badge disappears instead of
    // showing 0.
    EXPECT_FALSE(Visible("Panel_3/Button_shop/number")) << "500 gold pays for no offer";
    StepSeconds(8.0f);  // the summon's show
    ASSERT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 3);
    // New units are appended to the list, so the summoned one is the last.
    UnitClass* summoned = MyUnitMgr::getInstance().GetMyUnitList().back();
    // A normal summon gives a base form, which is stage 0.
    EXPECT_EQ(summoned->GetEvolutionStage(), 0);
    EXPECT_EQ(EffectsPlayed("res/GameRes/sound/bronze.wav"), 1) << "a base form's fanfare";
    EXPECT_NE(Node("Panel_1/" + TownUnitView::FigureName(*summoned)), nullptr)
        << "the new unit roams the town";
    EXPECT_EQ(TextOf("Panel_top/top_space/Text_space"), "3/20");
}

TEST_F(TownFlowTest, NestTilesShowTheirEggNameAndCurrencyAndDimWhenUnavailable) {
    EnterTown([] {
        Game().nowStage = 3;
        AddUnit(0);
        AddUnit(3);
    });
    ASSERT_TRUE(TapIn("Panel_3/Button_shop"));
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_shop/Button_nest"));
    struct Tile {
        const char* button;
        const char* egg;  // nullptr: a location tile
        int nameLine;
        const char* currency;
    };
    // The egg column also selects the branch below: a tile with an egg is a random offer, and null
    // marks the two location offers, which depend on a position.
    const Tile tiles[] = {
        {"Button_buy1", "res/GameRes/en/5shop/egg_normal.png", 25, "res/GameRes/en/common/icon_gold.png"},
        {"Button_buy2", "res/GameRes/en/5shop/egg_rare.png", 26, "res/GameRes/en/common/icon_gold.png"},
        {"Button_buy3", "res/GameRes/en/5shop/egg_premium.png", 27, "res/GameRes/en/common/icon_gold.png"},
        {"Button_buy4", nullptr, 0, "res/GameRes/en/common/icon_cash.png"},
        {"Button_buy5", nullptr, 0, "res/GameRes/en/common/icon_gold.png"},
    };
    for (const Tile& t : tiles) {
        const std::string at = std::string("Panel_shop/Panel_nest/") + t.button;
        SCOPED_TRACE(at);
        EXPECT_TRUE(Visible(at + "/currency"));
        EXPECT_EQ(dynamic_cast<eng::Sprite*>(Node(at + "/currency"))->getPicture(), t.currency);
        EXPECT_FALSE(TextOf(at + "/Text_cost").empty());
        if (t.egg != nullptr) {
            EXPECT_TRUE(Visible(at + "/egg"));
            EXPECT_EQ(dynamic_cast<eng::Sprite*>(Node(at + "/egg"))->getPicture(), t.egg);
            EXPECT_EQ(TextOf(at + "/Text_name"), LanguageData::getInstance().GetMessage(t.nameLine));
        } else {
            // no position yet: the location offers cannot be bought, and look it
            auto* tile = dynamic_cast<eng::Button*>(Node(at));
            // No position has been set in this case so far, which is enough to disable both
            // location tiles whatever the player could pay.
            EXPECT_FALSE(tile->isEnabled());
            EXPECT_LT(tile->getDisplayedOpacity(), 255);
            EXPECT_LT(dynamic_cast<eng::Text*>(Node(at + "/Text_cost"))->getDisplayedOpacity(), 255)
                << "the price dims with its tile";
        }
    }
    // A position arrives: the location tiles are offered at full strength.
    Game().GetGPS(37.5, 127.0, "Jongno-gu Seoul");
    // The position is stored while the nest is already open, so the tab is set once more before
    // the tiles are read again.
    Town()->GetShopPopUp()->SetTabState(SHOP_TAB_NEST);
    Step(2);
    for (const char* button : {"Button_buy4", "Button_buy5"}) {
        auto* tile = dynamic_cast<eng::Button*>(Node(std::string("Panel_shop/Panel_nest/") + button));
        EXPECT_TRUE(tile->isEnabled()) << button;
        EXPECT_EQ(tile->getDisplayedOpacity(), 255) << button;
    }
}

TEST_F(TownFlowTest, SaveAchievementsAndLeaderboardsSayWhatHappened) {
    EnterTown([] { Game().nowStage = 3; });
    const LanguageData& text = LanguageData::getInstance();
    // Save: saved, and where to
    ASSERT_TRUE(TapIn("Panel_3/Button_option"));
    StepPastAnimation();
    EXPECT_FALSE(Visible("Panel_option/Text_status"));
    ASSERT_TRUE(TapIn("Panel_option/Button_save")) << driver.getLastError();
    ASSERT_TRUE(Visible("Panel_option/Text_status"));
    // The expected folder is taken from the open store, so the case does not depend on where the
    // test run keeps its save.
    const std::string saveFolder =
        std::filesystem::path(eng::SettingsStore::getInstance().getPath()).parent_path().string();
    const std::string said = TextOf("Panel_option/Text_status");
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // that the label starts with those ten characters.
    EXPECT_EQ(said.rfind(text.GetMessage(32).substr(0, 10), 0), 0u) << said;
    std::string unwrapped = said;
    // A long path can be wrapped in the label, and a break in its middle would defeat the search;
    // removing the breaks makes it whole again.
    std::erase(unwrapped, '\n');
    EXPECT_NE(unwrapped.find(saveFolder), std::string::npos) << said;
    StepSeconds(5.0f);
    EXPECT_FALSE(Visible("Panel_option/Text_status")) << "a passing line, not a new dialog";
    ASSERT_TRUE(TapIn("Panel_option/Button_close"));
    StepPastAnimation();

    // Achievements and leaderboards: this build has no screen for them
    for (const char* button : {"Button_achive", "Button_leader"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(TapIn("Panel_3/Button_center"));
        StepPastAnimation();
        ASSERT_TRUE(TapIn(std::string("Panel_gamecenter/") + button)) << driver.getLastError();
        ASSERT_TRUE(Visible("Panel_gamecenter/Text_status"));
        std::string shown = TextOf("Panel_gamecenter/Text_status");
        std::erase(shown, '\n');
        std::string expected = text.GetMessage(33);
        // Wrapping may turn a space into a line break, so spaces are dropped on both sides as
        // well: "a b" shown as "a\nb" becomes "ab" either way.
        std::erase(expected, ' ');
        std::erase(shown, ' ');
        EXPECT_EQ(shown, expected);
        ASSERT_TRUE(TapIn("Panel_gamecenter/Button_close"));
        StepPastAnimation();
    }
}

TEST_F(TownFlowTest, BuyingASummonPaysAndCountsOrWarnsWithoutTakingAnything) {
    EnterTown([] {
        Game().nowStage = 3;
        AddUnit(0);
        AddUnit(3);
    });
    PlayerData::getInstance().gold = 1500;
    // The question is opened directly, without going through the shop, so this case covers only
    // the answer and the payment.
    YesNoPopUp::getInstance().SetOpenPopUp(POPUP_SUMMON_NORMAL);
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_yesno/Button_yes")) << driver.getLastError();
    EXPECT_EQ(Gold(), 500);
    EXPECT_EQ(Game().quests[1].questState, 1) << "the daily summon quest counts";
    EXPECT_EQ(TextOf("Panel_top/top_gold/Text_gold"), "500");
    EXPECT_FALSE(WarningPopUp::getInstance().GetIsVisible());
    StepPastAnimation();

    // Not enough gold: the warning, and nothing taken.
    Town()->SetBuySummon(POPUP_SUMMON_NORMAL);
    // The 500 gold left over is short of the price of 1000. SetBuySummon is what the yes button
    // leads to, so calling it skips the question and goes straight to the payment.
    EXPECT_TRUE(WarningPopUp::getInstance().GetIsVisible());
    EXPECT_EQ(WarningPopUp::getInstance().GetType(), WARNING_NO_GOLD);
    EXPECT_EQ(Gold(), 500);
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_warning/Button_yes"));
    StepPastAnimation();

    // The cash summon short of cash says that cash is short, not gold.
    Game().GetGPS(37.5, 127.0, "Seoul");
    // One short of the price of 3. The position set just before matters, because without it the
    // offer would be refused for want of a place and never reach the price.
    PlayerData::getInstance().cash = 2;
    YesNoPopUp::getInstance().SetOpenPopUp(POPUP_SUMMON_LOCATION_CASH);
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_yesno/Button_yes")) << driver.getLastError();
    EXPECT_TRUE(WarningPopUp::getInstance().GetIsVisible());
    EXPECT_EQ(WarningPopUp::getInstance().GetType(), WARNING_NO_CASH);
    EXPECT_EQ(TextOf("Panel_warning/Text_content"), "Not enough cash.");
    EXPECT_EQ(Cash(), 2);
    StepPastAnimation();

    // A full roster refuses before any price.
    while (MyUnitMgr::getInstance().GetMyUnitCount() < MyUnitMgr::kMaxRosterSize) AddUnit(0);
    // More than any offer costs, the dearest being 30000, so the full roster is the only possible
    // reason for the refusal.
    PlayerData::getInstance().gold = 100000;
    Town()->SetBuySummon(POPUP_SUMMON_PREMIUM);
    EXPECT_EQ(WarningPopUp::getInstance().GetType(), WARNING_ROSTER_FULL);
    EXPECT_EQ(Gold(), 100000);
}

TEST_F(TownFlowTest, SellingThroughTheInfoDialogKeepsThreeUnits) {
    UnitClass* sold = nullptr;
    EnterTown([&sold] {
        Game().nowStage = 8;
        AddUnit(0);
        AddUnit(3);
        AddUnit(6);
        sold = AddUnit(2, 10);  // a final form at level 10 sells for 3 x 1300
    });
    // The index is kept because the sale removes the unit; from then on it is looked up by number
    // and the old pointer is not used.
    const int soldId = sold->GetMyUnitIndex();
    ASSERT_TRUE(TapFigure(sold)) << driver.getLastError();
    EXPECT_TRUE(Visible("Panel_Info"));
    StepPastAnimation();
    // Levels are stored from 0 and shown from 1, so the stored level 10 reads as 11.
    EXPECT_EQ(TextOf("Panel_Info/Text_lv"), "Lv.11");
    ASSERT_TRUE(TapIn("Panel_Info/Button_sell"));
    ASSERT_TRUE(YesNoPopUp::getInstance().GetIsVisible());
    EXPECT_EQ(TextOf("Panel_yesno/Text_content"), "3,900 " + LanguageData::getInstance().GetMessage(0));
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_yesno/Button_yes"));

    EXPECT_EQ(MyUnitMgr::getInstance().GetUnitToUnitIndex(soldId), nullptr);
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 3);
    // The starting 1500 plus the price. The store holds the same 5400 further down without any
    // step in between, so the sale saves at once.
    EXPECT_EQ(Gold(), 1500 + 3900);
    EXPECT_EQ(Game().unitSellCount, 1);
    EXPECT_TRUE(Game().missions[MISSION_MAIN].isReady) << "stage 8 asks for one sale";
    EXPECT_FALSE(Visible("Panel_Info"));
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("usergold"), 5400) << "the sale is saved";
    EXPECT_EQ(TextOf("Panel_top/top_space/Text_space"), "3/20");
    // The sold-unit effect: the unit's dying picture over a dimmed town.
    EXPECT_TRUE(Visible("Panel_1/deadchar"));
    EXPECT_TRUE(Visible("Panel_1/Panel_black"));
    // Character pictures are numbered from 1, so kind 2 uses char3; the part after the underscore
    // selects the picture of that character.
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(Node("Panel_1/deadchar"))->getPicture(),
              "res/GameRes/en/common/char/char3_4.png");
    // Long enough for the effect to end and to take both the picture and the dimming away by
    // itself.
    StepSeconds(2.0f);
    EXPECT_FALSE(Visible("Panel_1/deadchar"));
    EXPECT_FALSE(Visible("Panel_1/Panel_black"));

    // With three units left the sale is refused at once, before any question.
    UnitClass* next = MyUnitMgr::getInstance().GetMyUnitList().front();
    ASSERT_TRUE(TapFigure(next));
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_Info/Button_sell"));
    // The limit is checked when the sell button is tapped, not after a yes: with exactly three
    // units the warning takes the place of the question.
    EXPECT_FALSE(YesNoPopUp::getInstance().GetIsVisible()) << "no \"Sell it?\" that cannot be kept";
    EXPECT_EQ(WarningPopUp::getInstance().GetType(), WARNING_SELL_LIMIT);
    EXPECT_TRUE(WarningPopUp::getInstance().GetIsVisible());
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 3);
    EXPECT_EQ(Gold(), 5400);
}

TEST_F(TownFlowTest, EvolvingThroughTheInfoDialogPaysCashAndRunsTheCeremony) {
    UnitClass* unit = nullptr;
    UnitClass* second = nullptr;
    EnterTown([&unit, &second] {
        Game().nowStage = 6;
        // Kinds 3 and 27 are both base forms, being multiples of three, and come from different
        // families. The second one serves the repeat ceremony at the end of the case.
        unit = AddUnit(3, 4);
        second = AddUnit(27, 9);
    });
    const int id = unit->GetMyUnitIndex();
    // One less than the price, so the first attempt must fail and leave the unit as it is.
    PlayerData::getInstance().cash = 2;
    ASSERT_TRUE(TapFigure(unit));
    StepPastAnimation();
    EXPECT_EQ(TextOf("Panel_Info/Button_ev/Text_cost"), "3");
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(Node("Panel_Info/Button_ev/currency"))->getPicture(),
              "res/GameRes/en/common/icon_cash.png")
        << "the price says what it is paid in";
    // Close stands inside the frame, not across its border.
    const eng::Rect frame = Node("Panel_Info/frame")->getBoundingBox();
    const eng::Rect close = Node("Panel_Info/Button_close")->getBoundingBox();
    EXPECT_GE(close.getMinY(), frame.getMinY());
    EXPECT_LE(close.getMaxY(), frame.getMaxY());
    ASSERT_TRUE(TapIn("Panel_Info/Button_ev"));
    EXPECT_EQ(YesNoPopUp::getInstance().GetType(), POPUP_EVOLVE_FIRST);
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_yesno/Button_yes"));
    EXPECT_EQ(WarningPopUp::getInstance().GetType(), WARNING_NO_CASH) << "2 cash is short of 3";
    // The kind is compared after the refusal, since neither the unit nor the ceremony panel may
    // change when the payment fails.
    EXPECT_EQ(unit->GetUnitKind(), 3);
    EXPECT_FALSE(Visible("Panel_revolution"));
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_warning/Button_yes"));
    StepPastAnimation();

    PlayerData::getInstance().cash = 5;
    // An old text is planted here so that the later comparison proves the evolution replaces it;
    // an empty message could not show that.
    Game().shareMessage = "the last summon's text";
    ASSERT_TRUE(TapIn("Panel_Info/Button_ev"));
    StepPastAnimation();
    eng::recordingAudio()->clear();
    ASSERT_TRUE(TapIn("Panel_yesno/Button_yes"));
    EXPECT_EQ(Cash(), 2);
    EXPECT_TRUE(Game().missions[MISSION_MAIN].isReady) << "stage 6 asks for one evolution";
    EXPECT_TRUE(Visible("Panel_revolution"));
    // Payment and change are separate moments: the cash is gone with the tap, the kind changes
    // only during the ceremony.
    EXPECT_EQ(unit->GetUnitKind(), 3) << "the unit evolves when the ceremony turns";
    StepSeconds(1.6f);
    // The same object is still found under the same index, so the unit evolves in place and
    // pointers held by the town and the info dialog stay valid.
    ASSERT_EQ(MyUnitMgr::getInstance().GetUnitToUnitIndex(id), unit);
    EXPECT_EQ(unit->GetUnitKind(), 4);
    EXPECT_GE(unit->passive1, 0);
    EXPECT_EQ(EffectsPlayed("res/GameRes/sound/evo1.wav"), 1);
    // Kind 4 plus 1 gives char5. The button is compared with the same path below, so the roaming
    // figure has changed its picture too.
    EXPECT_EQ(TownUnitView::FigurePicture(*unit), "res/GameRes/en/common/char/char5_1.png");
    EXPECT_EQ(dynamic_cast<eng::Button*>(unit->townButton)->getNormalPicture(),
              TownUnitView::FigurePicture(*unit));
    EXPECT_EQ(TextOf("Panel_revolution/hatch_info/Text_name"), unit->GetUnitStruct()->name);
    // The saved record begins with the unit's index and its kind. Four characters are enough only
    // while the index has a single digit: one digit, a comma, the 4 and a comma.
    EXPECT_EQ(eng::SettingsStore::getInstance().getStringForKey("unittotalvalue0").substr(0, 4),
              std::to_string(id) + ",4,")
        << "the evolution is saved";
    EXPECT_TRUE(Visible("Panel_Info/Node_skill1")) << "the info behind shows the new passive";
    // The dialog behind already offers the next step, from the middle to the final form, which
    // costs 10 and no longer 3.
    EXPECT_EQ(TextOf("Panel_Info/Button_ev/Text_cost"), "10");

    // Sharing: the text tells of this evolution, not of the last summon; the
    // button hides itself and the town takes the screenshot.
    EXPECT_EQ(Game().shareMessage,
              LanguageData::getInstance().GetMessage(35) + " " + unit->GetUnitStruct()->name);
    // The log is captured only from here on, so the line looked for below comes from this share
    // and not from entering the town.
    CaptureLog();
    ASSERT_TRUE(TapIn("Panel_revolution/Button_share"));
    EXPECT_FALSE(Visible("Panel_revolution/Button_share"));
    EXPECT_TRUE(Logged("screen shot fail.")) << "headless: no picture, nothing shared";

    ASSERT_TRUE(TapIn("Panel_revolution/Button_revolution_close"));
    StepSeconds(0.4f);
    EXPECT_FALSE(Visible("Panel_revolution"));

    // A second evolution in the same visit never shows the first unit's card.
    ASSERT_TRUE(TapIn("Panel_Info/Button_close"));
    StepPastAnimation();
    // Exactly the price of a first evolution, so the second ceremony can start without any cash
    // left over.
    PlayerData::getInstance().cash = 3;
    ASSERT_TRUE(TapFigure(second));
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_Info/Button_ev"));
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_yesno/Button_yes"));
    ASSERT_TRUE(Visible("Panel_revolution"));
    // Every frame is checked because old values might show for just a moment. The card is hidden
    // at first, hence the condition; the visibility check after the loop makes sure that the
    // comparison was reached at all.
    for (int f = 0; f < 90; ++f) {
        if (Visible("Panel_revolution/hatch_info")) {
            ASSERT_EQ(TextOf("Panel_revolution/hatch_info/Text_hp"), std::to_string(second->hp))
                << "frame " << f;
        }
        Step();
    }
    EXPECT_TRUE(Visible("Panel_revolution/hatch_info"));
    EXPECT_EQ(TextOf("Panel_revolution/hatch_info/Text_name"), second->GetUnitStruct()->name);
    EXPECT_EQ(TextOf("Panel_revolution/hatch_info/Text_hp"), std::to_string(second->hp));
}

TEST_F(TownFlowTest, UpgradingAPassiveTakesGoldUntilTheLastLevel) {
    UnitClass* unit = nullptr;
    EnterTown([&unit] {
        Game().nowStage = 3;
        // The first slot holds passive 4 at stored level 8, one below the last level, and -1
        // leaves the second slot empty.
        unit =
            MyUnitMgr::getInstance().AddMyUnit(4, 5, 4, -1, 8, 0, 0, 2, 1, 1, 1, 1, 1);  // Fireproof, Lv. 9
    });
    // Below the price of 900 shown on the button, so the first tap has to warn and take nothing.
    PlayerData::getInstance().gold = 500;
    ASSERT_TRUE(TapFigure(unit));
    StepPastAnimation();
    EXPECT_TRUE(Visible("Panel_Info/lock_tier_2")) << "an empty second slot shows its lock";
    EXPECT_FALSE(Visible("Panel_Info/Node_skill2"));
    EXPECT_EQ(TextOf("Panel_Info/Node_skill1/Button_up1/Text_skill_gold"), "900");

    ASSERT_TRUE(TapIn("Panel_Info/Node_skill1/Button_up1"));
    EXPECT_EQ(WarningPopUp::getInstance().GetType(), WARNING_NO_GOLD);
    EXPECT_EQ(unit->passive1Level, 8);
    EXPECT_EQ(Gold(), 500);
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_warning/Button_yes"));
    StepPastAnimation();

    PlayerData::getInstance().gold = 1000;
    ASSERT_TRUE(TapIn("Panel_Info/Node_skill1/Button_up1"));
    // Stored level 9 is the last one: it was reached for 900 of the 1000 gold, and the label names
    // it Lv. 10 because levels are shown from 1.
    EXPECT_EQ(unit->passive1Level, 9);
    EXPECT_EQ(Gold(), 100);
    EXPECT_EQ(TextOf("Panel_top/top_gold/Text_gold"), "100");
    EXPECT_EQ(TextOf("Panel_Info/Node_skill1/Text_atk2"), "MAX");
    // At the last level there is nothing more to buy, so the button is disabled and its price
    // hidden, not merely refused on a tap.
    EXPECT_FALSE(dynamic_cast<eng::Button*>(Node("Panel_Info/Node_skill1/Button_up1"))->isEnabled());
    EXPECT_FALSE(Visible("Panel_Info/Node_skill1/Button_up1/Text_skill_gold"));
    // A chance passive reads as the percentage it is (Fireproof: 30 + 5 x level).
    EXPECT_EQ(TextOf("Panel_Info/Node_skill1/Text_atk1"), InfoPopUp::GetPassiveValueText(4, 9));
    EXPECT_EQ(TextOf("Panel_Info/Node_skill1/Text_skill_name"),
              LanguageData::getInstance().GetPassiveName(4) + " Lv. 10");
}

// Back closes the dialog the player sees on top: the warning over the shop,
// the question over the unit info, each before what lies under it; with
// nothing open, the quit question, which back closes again.
TEST_F(TownFlowTest, BackKeyClosesTheTopDialogFirstThenAsksToQuit) {
    UnitClass* unit = nullptr;
    EnterTown([&unit] {
        Game().nowStage = 3;
        unit = AddUnit(0);
    });
    HelloWorld* town = Town();
    // Each row opens two dialogs and names them by drawing order, which need not be the order in
    // which they were opened.
    struct Case {
        const char* below;
        const char* top;
        std::function<void()> open;
    };
    const Case cases[] = {
        {"Panel_shop", "Panel_warning",
         [town] {
             town->GetShopPopUp()->SetOpenPopUp();
             WarningPopUp::getInstance().SetOpenPopUp(WARNING_NO_GOLD);
         }},
        {"Panel_Info", "Panel_yesno",
         [town, &unit] {
             town->SetOpenInfoPopUp(unit);
             YesNoPopUp::getInstance().SetOpenPopUp(POPUP_SELL);
         }},
        {"Panel_option", "Panel_yesno",  // the question is drawn over the options even when opened first
         [town] {
             YesNoPopUp::getInstance().SetOpenPopUp(POPUP_QUIT);
             town->GetOptionPopUp()->SetOpenPopUp();
         }},
    };
    // Every round ends with nothing open, because the second press closes the lower dialog as
    // well; the next row depends on that.
    for (const Case& c : cases) {
        c.open();
        StepPastAnimation();
        driver.pressBack();
        // Covers the 0.3 s closing animation, so the panel is hidden before it is checked and
        // before the next press.
        StepSeconds(0.4f);
        EXPECT_FALSE(Visible(c.top)) << c.top << " over " << c.below;
        EXPECT_TRUE(Visible(c.below)) << c.below << " stays while " << c.top << " closes";
        driver.pressBack();
        StepSeconds(0.4f);
        EXPECT_FALSE(Visible(c.below));
    }
    // The portrait choice of a new game: back takes the chosen portrait, as its button does.
    PlayerData::getInstance().eventUserNumber = 0;
    town->GetFirstEventPopUp()->SetOpenPopUp();
    StepPastAnimation();
    driver.pressBack();
    StepSeconds(0.4f);
    EXPECT_FALSE(Visible("Panel_event"));
    // The choice starts from 0, so the 1 in the store was written by the back key itself, without
    // a tap on a portrait or a button.
    EXPECT_EQ(eng::SettingsStore::getInstance().getIntegerForKey("eventusernumber"), 1);

    // Forgets the clicks of the dialogs above, so that the count at the end covers only the quit
    // question.
    eng::recordingAudio()->clear();
    driver.pressBack();
    EXPECT_TRUE(Visible("Panel_yesno"));
    EXPECT_EQ(YesNoPopUp::getInstance().GetType(), POPUP_QUIT);
    StepPastAnimation();
    driver.pressBack();
    StepSeconds(0.4f);
    EXPECT_FALSE(Visible("Panel_yesno")) << "back answers the quit question with no";
    // One click when back opens the question and one when back closes it.
    EXPECT_EQ(EffectsPlayed(kClick), 2);
}

TEST_F(TownFlowTest, QuestBoardClockCountsDownToTheRefresh) {
    EnterTown([] { Game().nowStage = 3; });
    ASSERT_TRUE(TapIn("Panel_3/Button_quest"));
    struct Case {
        double left;
        const char* shown;
    };
    // The first row is 7509 s in all and has a different value in each field, so swapped hours,
    // minutes or seconds would show.
    const Case cases[] = {{2 * 3600 + 5 * 60 + 9, "02:05:09"}, {10.0, "00:00:10"}, {10800.0, "03:00:00"}};
    for (const Case& c : cases) {
        Game().questTime = kWallClock + c.left;
        // Stepping lets the board redraw its clock. The test's wall clock does not move with it,
        // which is why the full remaining time is expected and not one second less.
        StepSeconds(1.0f);
        EXPECT_EQ(TextOf("Panel_mission/refresh/Text_time"), c.shown) << c.left;
    }
    // When the clock runs out, the open board refreshes there and then.
    Game().quests[0].questCount = 3;
    // A waiting reward puts a badge on the quest button; the refresh has to remove it together
    // with the quest's progress.
    Game().quests[2].questState = 1;
    // One second in the past, so the next redraw finds the time used up and refreshes while the
    // board stays open.
    Game().questTime = kWallClock - 1.0;
    StepSeconds(1.0f);
    EXPECT_DOUBLE_EQ(Game().questTime, kWallClock + 10800.0);
    EXPECT_DOUBLE_EQ(eng::SettingsStore::getInstance().getDoubleForKey("questTime"), kWallClock + 10800.0);
    EXPECT_EQ(TextOf("Panel_mission/refresh/Text_time"), "03:00:00") << "not frozen at 00:00:01";
    // The progress of 3 set above is back to 0 of 5, and the label on the open board says so
    // without being reopened.
    EXPECT_EQ(TextOf("Panel_mission/Text_content1"),
              LanguageData::getInstance().GetDaliyQuest(4) + "\n[ 0 / 5 ]");
    EXPECT_FALSE(Visible("Panel_3/Button_quest/number")) << "the old reward is gone with its quest";
}

TEST_F(TownFlowTest, QuestBoardPaysAWaitingRewardOnceAndOpensTheBonus) {
    EnterTown([] {
        Game().nowStage = 3;
        Game().questTime = kWallClock + 600.0;  // no refresh on entering
        // State 2 means that the reward has been taken. Quest 1 is then put back to waiting, so
        // two of three are taken and the bonus is one short.
        for (int k = 0; k < 3; ++k) Game().quests[static_cast<std::size_t>(k)].questState = 2;
        Game().quests[1].questState = 1;
        Game().quests[0].questCount = 2;
    });
    EXPECT_TRUE(Visible("Panel_3/Button_quest/number"));
    // Only the waiting reward counts; the two taken ones do not add to the badge.
    EXPECT_EQ(TextOf("Panel_3/Button_quest/number/Text_number"), "1");
    ASSERT_TRUE(TapIn("Panel_3/Button_quest"));
    StepPastAnimation();
    const std::string description = LanguageData::getInstance().GetDaliyQuest(4);
    EXPECT_EQ(TextOf("Panel_mission/Text_content1"), description + "\n[ 2 / 5 ]");
    const std::string bonus = LanguageData::getInstance().GetDaliyQuest(7);
    EXPECT_EQ(TextOf("Panel_mission/Text_content4"), bonus + "\n[ 2 / 3 ]") << "the rewards taken so far";
    EXPECT_EQ(TextOf("Panel_mission/Button_mission1/Text_state"), LanguageData::getInstance().GetUi(25));
    EXPECT_FALSE(dynamic_cast<eng::Button*>(Node("Panel_mission/Button_mission1"))->isEnabled());
    EXPECT_FALSE(dynamic_cast<eng::Button*>(Node("Panel_mission/Button_mission4"))->isEnabled());

    ASSERT_TRUE(TapIn("Panel_mission/Button_mission2"));
    // The reward is 500 gold on top of the starting 1500.
    EXPECT_EQ(Gold(), 2000);
    EXPECT_EQ(Game().quests[1].questState, 2);
    // TapIn fails on a disabled button, unlike on one that the guided start locks, where the touch
    // arrives and is ignored. The reward therefore cannot be taken twice.
    EXPECT_FALSE(TapIn("Panel_mission/Button_mission2")) << "a taken reward's button is disabled";
    // Taking the third reward enables the bonus at once, without closing and reopening the board.
    EXPECT_TRUE(dynamic_cast<eng::Button*>(Node("Panel_mission/Button_mission4"))->isEnabled());
    EXPECT_EQ(TextOf("Panel_mission/Text_content4"), bonus + "\n[ 3 / 3 ]");
    ASSERT_TRUE(TapIn("Panel_mission/Button_mission4"));
    EXPECT_EQ(Cash(), 3);
    EXPECT_FALSE(dynamic_cast<eng::Button*>(Node("Panel_mission/Button_mission4"))->isEnabled());

    ASSERT_TRUE(TapIn("Panel_mission/Button_close"));
    EXPECT_FALSE(Visible("Panel_3/Button_quest/number")) << "closing refreshes the badge";
}

TEST_F(TownFlowTest, BookLaysOutStagesInTurnAndShowsAnySlot) {
    EnterTown([] {
        Game().nowStage = 3;
        // CreateMyUnit is used because the kind must also count as owned in the book; the AddUnit
        // helper touches nothing but the roster.
        MyUnitMgr::getInstance().CreateMyUnit(4, 0, false, 2, 1, 1, 1, 1, 1, -1, -1);
    });
    ASSERT_TRUE(TapIn("Panel_3/Button_book"));
    StepSeconds(3.0f);  // the slots have popped in
    BookPopUp* book = Town()->GetBookPopUp();
    ASSERT_EQ(book->GetSlotButtons().size(), 99u);
    struct Case {
        int kind, index;
        float x, y;
    };
    // The grid lists all base forms first, then the middle and the final ones: index = stage x 33
    // + family. Kind 4 is stage 1 of family 1, so 33 + 1 = 34. Five slots fill a row, 110 apart:
    // index 34 is row 6, column 4, at x = 4 x 110 = 440 and y = 2200 - 6 x 110 = 1540.
    for (const Case& c :
         {Case{0, 0, 0, 2200}, Case{1, 33, 330, 1540}, Case{98, 98, 330, 110}, Case{4, 34, 440, 1540}}) {
        eng::Button* slot = book->GetSlotButtons()[static_cast<std::size_t>(c.index)];
        // The tag carries the kind, not the grid index, with a fixed base added; for kind 1 the
        // two differ, since its index is 33.
        EXPECT_EQ(slot->getTag(), c.kind + BookPopUp::kSlotTagBase) << c.kind;
        EXPECT_EQ(slot->getPosition(), (eng::Vec2{c.x, c.y})) << c.kind;
    }
    // Owned kinds are bright, the others dark.
    EXPECT_EQ(book->GetSlotButtons()[34]->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(book->GetSlotButtons()[0]->getColor(), (eng::Color3B{50, 50, 50}));

    // It opens on the kind owned, under its title and count, captions and all.
    EXPECT_TRUE(Visible("Panel_book/charillust"));
    EXPECT_EQ(TextOf("Panel_book/Text_name"), UnitDef::getInstance().GetUnitIndex(4)->name);
    EXPECT_TRUE(Visible("Panel_book/Text_relv_static1"));
    EXPECT_EQ(TextOf("Panel_book/Text_title"), LanguageData::getInstance().GetUi(1));
    EXPECT_EQ(TextOf("Panel_book/Text_count"), "1 / 99");
    ASSERT_TRUE(TapIn("Panel_book/ScrollView_book/Slot_0")) << driver.getLastError();
    EXPECT_TRUE(Visible("Panel_book/charillust"));
    EXPECT_EQ(TextOf("Panel_book/Text_name"), UnitDef::getInstance().GetUnitIndex(0)->name);
    // The selection takes a slot's tag, so the base has to be added to the kind here as well.
    book->SetSelectUnit(4 + BookPopUp::kSlotTagBase, book->GetSlotButtons()[34]->getPosition());
    // Kind 4 is a middle form: the first picture is its own, char5, and the second is that of its
    // final form, kind 5, char6.
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(Node("Panel_book/unit_pic1"))->getPicture(),
              "res/GameRes/en/common/char/char5_1.png");
    EXPECT_EQ(dynamic_cast<eng::Sprite*>(Node("Panel_book/unit_pic2"))->getPicture(),
              "res/GameRes/en/common/char/char6_1.png");
}

TEST_F(TownFlowTest, FiguresOpenTheInfoOnATapAndHopAwayAfterADrag) {
    UnitClass* unit = nullptr;
    EnterTown([&unit] {
        Game().nowStage = 3;
        unit = AddUnit(9);
    });
    eng::recordingAudio()->clear();
    ASSERT_TRUE(TapFigure(unit));
    EXPECT_EQ(EffectsPlayed("res/GameRes/sound/mon2_3.wav"), 1) << "the family's pick-up sound";
    EXPECT_EQ(EffectsPlayed(kClick), 1);
    EXPECT_TRUE(Visible("Panel_Info"));
    EXPECT_EQ(Town()->GetInfoPopUp()->GetUnit(), unit);
    StepPastAnimation();
    ASSERT_TRUE(TapIn("Panel_Info/Button_close"));
    StepPastAnimation();

    // A drag beyond 50 points: the figure follows and hops from the drop point.
    unit->townButton->setPosition({320.0f, 700.0f});
    unit->townButton->setLocalZOrder(5000);
    ASSERT_TRUE(driver.drag(Path("Panel_1/" + TownUnitView::FigureName(*unit)), {0.0f, -120.0f}));
    EXPECT_FALSE(Visible("Panel_Info"));
    // The state is read before any time is stepped, so the hop starts with the release. The info
    // dialog stays closed, as this was a drag and not a tap.
    EXPECT_EQ(unit->uiUnitState, UIUNIT_STATE_MOVE);
    EXPECT_FLOAT_EQ(unit->townButton->getScale(), 1.0f);
    StepSeconds(2.1f);
    EXPECT_EQ(unit->townButton->getPosition(), unit->townTarget) << "the hop lands on its target";
    // Landing derives the depth from the height again and so replaces the 5000 that was set above
    // to bring the figure to the front.
    EXPECT_EQ(unit->townButton->getLocalZOrder(), UnitClass::TownZOrder(unit->townTarget.y));
    // Together with the 2.1 s before, this is 3.1 s, just past the 3 s that the move state lasts.
    StepSeconds(1.0f);
    EXPECT_EQ(unit->uiUnitState, UIUNIT_STATE_IDLE) << "3 s after the hop began it stands again";
}

TEST_F(TownFlowTest, ScreenshotIsSkippedHeadlessAndSharedWhenTheWindowWritesIt) {
    EnterTown([] { Game().nowStage = 3; });
    CaptureLog();
    // Without a window the failure is reported during this very call, so both log lines are there
    // with no frame drawn.
    Town()->SetCapture();
    EXPECT_TRUE(Logged("screenshot: nothing is drawn in a headless run; " + HelloWorld::GetScreenshotPath() +
                       " not written"));
    EXPECT_TRUE(Logged("screen shot fail."));

    // A window that writes its pictures: the file comes after the next frame, then the share.
    struct PictureRenderer final : eng::Renderer {
        // Records each path the engine asks for, so the case can show that one picture was
        // requested and under which name.
        std::vector<std::string> written;
        const char* getName() const override { return "pictures"; }
        void render(const eng::DrawList&, const eng::FrameInfo&) override {}
        bool saveScreenshot(const std::string& path) override {
            written.push_back(path);
            return true;
        }
        eng::RenderStats getStats() const override { return {}; }
    };
    auto window = std::make_unique<PictureRenderer>();
    // Ownership passes to the engine on the next line, so a plain pointer is kept to read the
    // record. It is valid only until the renderer is replaced at the end of the case.
    PictureRenderer* pictures = window.get();
    eng::setRenderer(std::move(window));
    Town()->SetCapture();
    const std::string expected = HelloWorld::GetScreenshotPath();
    EXPECT_EQ(std::filesystem::path(expected).parent_path(),
              std::filesystem::path(eng::SettingsStore::defaultPath()).parent_path())
        << "the picture goes beside the save";
    // The capture is only requested so far; the success line must not appear before a frame has
    // been drawn and the picture written.
    EXPECT_FALSE(Logged("screen shot : " + expected));
    ASSERT_TRUE(eng::drawFrame());
    EXPECT_EQ(pictures->written, std::vector<std::string>{expected});
    EXPECT_TRUE(Logged("screen shot : " + expected));
    // Destroys the test's renderer and puts the engine back to having none, so the cases that
    // follow run headless again.
    eng::setRenderer(nullptr);
}

}  // namespace

namespace {

TEST_F(TownFlowTest, TopBarTipsCrossTheBarEveryFifteenSecondsAndTheBarOutlivesTheTown) {
    EnterTown([] {
        Game().nowStage = 3;
        PlayerData::getInstance().gold = 1234567;
        for (int i = 0; i < MyUnitMgr::kMaxRosterSize; ++i) AddUnit(0);
    });
    EXPECT_EQ(TextOf("Panel_top/top_gold/Text_gold"), "1,234,567");
    EXPECT_EQ(TextOf("Panel_top/top_space/Text_space"), "20/20");
    eng::Node* tip = Node("Panel_top/Panel_black/Text_content");
    // The next tip starts at its layout place moved 800 right and crosses 2300 in 15 s.
    const float layoutX = 310.0f;
    // Entering the town has already used up the curtain time, so this adds up to one frame short
    // of 15 s, the moment at which the second tip takes over.
    StepSeconds(15.0f - kCurtainTime - 1.0f / 60.0f);  // the first tip came with the town
    const float startX = layoutX + InfoTop::kTipStartShift;
    StepSeconds(7.5f);
    // Halfway through the 15 s the tip has covered half its way: 310 + 800 - 1150 = -40. At about
    // 2.6 points a frame, the tolerance of 5 allows for nearly two frames.
    EXPECT_NEAR(tip->getPositionX(), startX - InfoTop::kTipTravel / 2.0f, 5.0f);
    EXPECT_FALSE(TextOf("Panel_top/Panel_black/Text_content").empty());

    // Leaving the town destroys its widgets; the bar lets go of them.
    eng::Director::getInstance()->replaceScene(eng::Scene::create());
    Step(2);
    // The bar is a singleton and lives on after the scene, so it has to drop its panel pointer
    // when the widgets go. From here on the tip pointer above must not be used either.
    EXPECT_EQ(InfoTop::getInstance().GetPanel(), nullptr);
    InfoTop::getInstance().ResetUI();  // harmless without a scene
}

TEST_F(TownFlowTest, AnEvolutionIsOnlyPaidForAUnitThatCanTakeThatStep) {
    UnitClass* finalForm = nullptr;
    EnterTown([&finalForm] {
        Game().nowStage = 3;
        finalForm = AddUnit(2);
    });
    PlayerData::getInstance().cash = 20;
    // The info dialog supplies the unit to evolve. It has not been opened yet, so there is no
    // unit, and 20 cash, enough for either step, stay untouched.
    Town()->SetBuyRevoltion(POPUP_EVOLVE_FIRST);  // nothing shown in the info
    EXPECT_EQ(Cash(), 20);
    Town()->SetOpenInfoPopUp(finalForm);
    Town()->SetBuyRevoltion(POPUP_EVOLVE_SECOND);  // a final form takes no further step
    EXPECT_EQ(Cash(), 20);
    EXPECT_FALSE(Visible("Panel_revolution"));
}

TEST_F(TownFlowTest, SellPricesGrowWithStageAndLevel) {
    EnterTown([] { Game().nowStage = 3; });
    struct Case {
        int kind, level, price;
    };
    // The price is (stage + 1) x (300 + 100 x level): kind 2 at level 10 gives 3 x 1300 = 3900,
    // and kind 4, a middle form, at level 5 gives 2 x 800 = 1600.
    for (const Case& c : {Case{0, 0, 300}, Case{1, 0, 600}, Case{2, 10, 3900}, Case{4, 5, 1600}}) {
        UnitClass* unit = AddUnit(c.kind, c.level);
        EXPECT_EQ(InfoPopUp::GetSellPrice(*unit), c.price) << c.kind << " Lv." << c.level + 1;
    }
    // A chance passive reads as its percentage, a fraction times 100.
    EXPECT_EQ(InfoPopUp::GetPassiveValueText(4, 0), "30.00 %");
    EXPECT_EQ(InfoPopUp::GetPassiveValueText(1, 0), "27.00 %");
}

}  // namespace

namespace {

TEST_F(TownFlowTest, JapaneseLabelsTakeTheJapaneseFontAtTheLayoutsSize) {
    // The language is chosen before the launch, so the texts are loaded and the labels set up in
    // Japanese from the start.
    eng::setCurrentLanguage(eng::LanguageType::JAPANESE);
    EnterTown([] { Game().nowStage = 3; });
    struct Case {
        const char* label;
        float layoutSize;
    };
    for (const Case& c :
         {Case{"Panel_3/Button_battle/Text_name", 28.0f}, Case{"Panel_3/Button_book/Text_name", 20.0f},
          Case{"Panel_top/Panel_black/Text_content", 22.0f},
          Case{"Panel_Info/Node_skill1/Text_skill_name", 22.0f}, Case{"Panel_mission/Text_title", 32.0f},
          Case{"Panel_book/Text_type", 20.0f}}) {
        auto* label = dynamic_cast<eng::Text*>(Node(c.label));
        ASSERT_NE(label, nullptr) << c.label;
        EXPECT_EQ(label->getFontName(), "res/GameRes/font/font_jp.ttf") << c.label;
        // Changing the font must not change the size: each label keeps the size its layout gives
        // it, which is why the table lists a size per label.
        EXPECT_FLOAT_EQ(label->getFontSize(), c.layoutSize) << c.label;
    }
    EXPECT_EQ(TextOf("Panel_3/Button_battle/Text_name"), LanguageData::getInstance().GetUi(0));
    // Numbers keep the layout's font.
    EXPECT_EQ(dynamic_cast<eng::Text*>(Node("Panel_Info/Text_hp"))->getFontName(),
              "res/GameRes/font/font_en_kr.ttf");
}

}  // namespace

namespace {

TEST_F(TownFlowTest, ShopBadgeCountsTheNestOffersThePlayerCanPayFor) {
    EnterTown([] { Game().nowStage = 3; });
    struct Case {
        int gold, cash, offers;
    };
    // With 2999 gold and 3 cash, the 1000 gold offer and the 3 cash offer can be paid, and the
    // 3000 gold one is a single coin short: 2. With 5000 gold the offers at 1000, 3000 and 5000
    // make 3. The last row counts all five although no position is set, so the badge looks at
    // prices alone.
    for (const Case& c :
         {Case{0, 0, 0}, Case{2999, 3, 2}, Case{999, 2, 0}, Case{5000, 0, 3}, Case{30000, 3, 5}}) {
        PlayerData::getInstance().gold = c.gold;
        PlayerData::getInstance().cash = c.cash;
        EXPECT_EQ(HelloWorld::GetShopOfferCount(), c.offers) << c.gold << " gold, " << c.cash << " cash";
        // The balances are written straight into the profile, so the badge has to be told to count
        // again.
        Town()->CheckShopNumber();
        EXPECT_EQ(Visible("Panel_3/Button_shop/number"), c.offers > 0);
        // For 0 offers the badge is hidden and its text does not matter, so it is not compared.
        if (c.offers > 0) {
            EXPECT_EQ(TextOf("Panel_3/Button_shop/number/Text_number"), std::to_string(c.offers));
        }
    }
}

TEST_F(TownFlowTest, AFinalFormAtItsCapShowsTheMaxMarkAndNoEvolution) {
    UnitClass* capped = nullptr;
    EnterTown([&capped] {
        Game().nowStage = 3;
        // Stored level 98 would read as 99, but at the cap the label shows F in place of a number.
        // Both passive slots are filled, so neither row may show its lock.
        capped = AddUnit(2, 98, 3, 7);
    });
    Town()->SetOpenInfoPopUp(capped);
    StepPastAnimation();
    EXPECT_EQ(TextOf("Panel_Info/Text_lv"), "Lv.F");
    EXPECT_TRUE(Visible("Panel_Info/charinfo_max"));
    EXPECT_FALSE(Visible("Panel_Info/Button_ev"));
    // The price is emptied as well as the button hidden, so no cost of a unit shown earlier stays
    // behind.
    EXPECT_EQ(TextOf("Panel_Info/Button_ev/Text_cost"), "");
    EXPECT_TRUE(Visible("Panel_Info/Node_skill2"));
    EXPECT_FALSE(Visible("Panel_Info/lock_tier_2"));
}

TEST_F(TownFlowTest, AKindOwnedDuringTheVisitIsBrightTheNextTimeTheBookOpens) {
    EnterTown([] { Game().nowStage = 3; });
    ASSERT_TRUE(TapIn("Panel_3/Button_book"));
    StepSeconds(3.0f);
    EXPECT_EQ(TextOf("Panel_book/Text_count"), "0 / 99");
    ASSERT_TRUE(TapIn("Panel_book/Button_close"));
    StepPastAnimation();
    // The town and its book already exist at this point, so the new kind can appear only if
    // opening the book reads the owned kinds again.
    MyUnitMgr::getInstance().CreateMyUnit(5, 0, false, 2, 1, 1, 1, 1, 1, -1, -1);
    ASSERT_TRUE(TapIn("Panel_3/Button_book"));
    StepSeconds(3.0f);
    const auto& slots = Town()->GetBookPopUp()->GetSlotButtons();
    // Kind 5 is the 2nd final form: grid index 66 + 1.
    ASSERT_EQ(slots[67]->getTag(), 5 + BookPopUp::kSlotTagBase);
    EXPECT_EQ(slots[67]->getColor(), (eng::Color3B{255, 255, 255})) << "without rebuilding the town";
    EXPECT_EQ(TextOf("Panel_book/Text_count"), "1 / 99");
    EXPECT_EQ(TextOf("Panel_book/Text_name"), UnitDef::getInstance().GetUnitIndex(5)->name)
        << "and the book opens on it";
}

}  // namespace
