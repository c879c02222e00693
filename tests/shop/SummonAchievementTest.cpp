// The nest's location summon counts through the achievement hooks: the fifth
// one sends achievement 20, and a random summon counts for nothing.
#include <gtest/gtest.h>

#include <vector>

#include "engine/host/HostActivity.h"
#include "shop/ShopPopUp.h"
#include "tests/world/WorldFixture.h"

namespace {

class SummonAchievementTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        host.registerStaticMethod("isGPGSupported", "()Z",
                                  [](const eng::HostArgs&) { return eng::HostValue{false}; });
        host.registerStaticMethod("openAchievement", "(I)V", [this](const eng::HostArgs& args) {
            unlocked.push_back(std::get<int>(args[0]));
            return eng::HostValue{};
        });
        host.registerStaticMethod("updateAchievement", "(I)V",
                                  [](const eng::HostArgs&) { return eng::HostValue{}; });
        eng::HostActivity::setCurrent(&host);
    }
    void TearDown() override {
        eng::HostActivity::setCurrent(nullptr);
        WorldTest::TearDown();
    }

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

    eng::HostActivity host{"SummonAchievementHost"};
    std::vector<int> unlocked;
};

TEST_F(SummonAchievementTest, TheFifthLocationSummonSendsItsAchievement) {
    OpenNest();
    Game().unitSummonCount = 4;
    world->SetBuySummon(4);
    ASSERT_EQ(Roster().GetMyUnitCount(), 2);
    EXPECT_EQ(Game().unitSummonCount, 5);
    EXPECT_EQ(unlocked, (std::vector<int>{20}));  // a base-stage kind here: no class achievement
}

TEST_F(SummonAchievementTest, ARandomSummonCountsForNothing) {
    OpenNest();
    Game().unitSummonCount = 4;
    world->SetBuySummon(1);
    ASSERT_EQ(Roster().GetMyUnitCount(), 2);
    EXPECT_EQ(Game().unitSummonCount, 4);
    EXPECT_TRUE(unlocked.empty());
}

}  // namespace
