// The nest's location summon counts through the achievement hooks: the fifth
// one sends achievement 20, and a random summon counts for nothing.
#include <gtest/gtest.h>

#include <vector>

#include "shop/ShopPopUp.h"
#include "tests/support/FakeGameService.h"
#include "tests/world/WorldFixture.h"

namespace {

class SummonAchievementTest : public WorldTest {
protected:
    // The nest at a readable place; the player can pay either offer.
    void OpenNest() {
        Game().nowStage = 3;
        AddUnit(0, 1);
        Game().GetGPS(37.5, 127.0, "Jongno-gu Seoul");
        OpenWorld();
        world->SetOpenGoldTab();
        world->GetShop()->SetTabState(SHOP_TAB_NEST);
        driver.step(2);
        Player().cash = 3;
        Player().gold = 1000;
    }

    qh::test::FakeGameService host;
};

TEST_F(SummonAchievementTest, TheFifthLocationSummonSendsItsAchievement) {
    OpenNest();
    Game().unitSummonCount = 4;
    world->SetBuySummon(4);
    ASSERT_EQ(Roster().GetMyUnitCount(), 2);
    EXPECT_EQ(Game().unitSummonCount, 5);
    EXPECT_EQ(host.unlocked, (std::vector<int>{20}));  // a base-stage kind here: no class achievement
}

TEST_F(SummonAchievementTest, ARandomSummonCountsForNothing) {
    OpenNest();
    Game().unitSummonCount = 4;
    world->SetBuySummon(1);
    ASSERT_EQ(Roster().GetMyUnitCount(), 2);
    EXPECT_EQ(Game().unitSummonCount, 4);
    EXPECT_TRUE(host.unlocked.empty());
}

}  // namespace
