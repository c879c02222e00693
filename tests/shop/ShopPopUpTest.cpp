// The shop on the world map: the top bar's gold and cash buttons open their
// tab with only that tab's highlight, packs take nothing and say so, and the
// guided first summon keeps the new player on the nest tab.
#include <gtest/gtest.h>

#include "shop/PackTabClass.h"
#include "shop/ShopPopUp.h"
#include "tests/world/WorldFixture.h"

namespace {

// Taps buttons by their node path in an opened world, steps the driver's clock so that popups can
// open or close, then checks visible nodes, the shop's tab state and the player's balances. Each
// test sets the stage, the roster and any balances it needs before OpenWorld. The first two tests
// run at stage 3, where tabs switch freely; the last runs at stage 1, where the guided summon
// holds the player.
class ShopTest : public WorldTest {
protected:
    // Takes the list's node name and the highlight's short name separately, because the nest uses
    // a Panel and the other two a ScrollView. All three of each are checked, so a highlight or
    // list left on from the previous tab fails too.
    void ExpectTab(const std::string& shownList, const std::string& highlight) {
        for (const char* tab : {"nest", "gold", "cash"}) {
            EXPECT_EQ(Visible(std::string("Panel_shop/tap_") + tab + "_on"), tab == highlight) << tab;
        }
        EXPECT_EQ(Visible("Panel_shop/Panel_nest"), shownList == "Panel_nest");
        EXPECT_EQ(Visible("Panel_shop/ScrollView_gold"), shownList == "ScrollView_gold");
        EXPECT_EQ(Visible("Panel_shop/ScrollView_cash"), shownList == "ScrollView_cash");
    }
};

TEST_F(ShopTest, TopBarButtonsOpenTheirTabWithItsHighlight) {
    Game().nowStage = 3;
    AddUnit(0, 1);
    OpenWorld();
    ASSERT_TRUE(Tap("Panel_top/top_cash/Button_cash")) << driver.getLastError();
    driver.stepSeconds(1.0f);
    EXPECT_EQ(world->GetShop()->GetTabState(), SHOP_TAB_CASH);
    ExpectTab("ScrollView_cash", "cash");
    ASSERT_TRUE(Tap("Panel_shop/Button_nest")) << driver.getLastError();
    ExpectTab("Panel_nest", "nest");
    ASSERT_TRUE(Tap("Panel_shop/Button_gold")) << driver.getLastError();
    ExpectTab("ScrollView_gold", "gold");
    ASSERT_TRUE(Tap("Panel_shop/Button_close")) << driver.getLastError();
    driver.stepSeconds(0.5f);
    EXPECT_FALSE(Visible("Panel_shop"));
    // Opening again starts on the nest.
    world->GetShop()->SetOpenPopUp();
    ExpectTab("Panel_nest", "nest");
}

TEST_F(ShopTest, PacksTakeNothingAndSaySoOnTheShop) {
    Game().nowStage = 3;
    AddUnit(0, 1);
    Player().gold = 1234;
    Player().cash = 5;
    OpenWorld();
    for (SHOP_TAB tab : {SHOP_TAB_GOLD, SHOP_TAB_CASH}) {
        // The second pass switches to the cash tab without closing the shop first.
        world->GetShop()->SetOpenPopUpOnTab(tab);
        driver.stepSeconds(1.0f);
        const std::string list =
            tab == SHOP_TAB_GOLD ? "ScrollView_gold/list_gold1" : "ScrollView_cash/list_cash1";
        ASSERT_TRUE(Tap("Panel_shop/" + list + "/Button_buy1")) << driver.getLastError();
        driver.step(2);
        EXPECT_TRUE(Visible("Panel_shop/notice"));
        EXPECT_EQ(TextOf("Panel_shop/notice/Text_notice"),
                  WrappedFor("Panel_shop/notice/Text_notice",
                             LanguageData::getInstance().GetMessage(PackTabClass::kNoPurchaseLine)));
        EXPECT_EQ(Player().gold, 1234);
        EXPECT_EQ(Player().cash, 5);
        // The notice must be gone before the next pass, or the cash tab's check could be met by
        // the gold tab's notice.
        driver.stepSeconds(3.0f);
        EXPECT_FALSE(Visible("Panel_shop/notice"));
    }
}

TEST_F(ShopTest, GuidedFirstSummonKeepsThePlayerOnTheNest) {
    Game().nowStage = 1;
    AddUnit(0, 1);
    Player().gold = 1500;
    OpenWorld();
    world->GetShop()->SetOpenPopUp();
    driver.stepSeconds(1.0f);
    // The tap itself may succeed or fail; only a shop that vanishes at once fails here. The half
    // second that follows catches a close that takes time.
    EXPECT_FALSE(Tap("Panel_shop/Button_close") && !Visible("Panel_shop"));
    driver.stepSeconds(0.5f);
    EXPECT_TRUE(Visible("Panel_shop"));
    // The tap's return value is ignored, since what counts is that the tab stays on the nest. The
    // buy2 tap below is treated the same way.
    Tap("Panel_shop/Button_gold");
    EXPECT_EQ(world->GetShop()->GetTabState(), SHOP_TAB_NEST);
    Tap("Panel_shop/Panel_nest/Button_buy2");
    driver.step(2);
    EXPECT_FALSE(Visible("Panel_yesno"));
    ASSERT_TRUE(Tap("Panel_shop/Panel_nest/Button_buy1")) << driver.getLastError();
    driver.stepSeconds(1.0f);
    ASSERT_TRUE(Visible("Panel_yesno"));
    ASSERT_TRUE(Tap("Panel_yesno/Button_yes")) << driver.getLastError();
    // One unit added at the start plus the summoned one makes 2, and 1500 - 1000 leaves 500 gold.
    EXPECT_EQ(Roster().GetMyUnitCount(), 2);
    EXPECT_EQ(Player().gold, 500);
    EXPECT_TRUE(Visible("Panel_summon"));
}

}  // namespace
