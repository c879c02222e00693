// The first loop of a new game, headless, from a fresh store, only through
// the real scenes and touches on named nodes: title, town, world map, the
// main portal, the story before the first battle, the briefing with the loan
// team, the start of the battle; then the world map's summon limits and
// warnings.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "tests/e2e/GameFlowFixture.h"
#include "units/UnitClass.h"
#include "world/StageMyUnitPopUp.h"
#include "world/StagePopUp.h"
#include "world/WorldScene.h"

namespace {

class FirstLoopTest : public GameFlowFixture {
protected:
    WorldScene* World() const { return dynamic_cast<WorldScene*>(driver.getScene()); }
    bool Visible(const std::string& path) const {
        eng::Node* node = driver.find(path);
        return node != nullptr && node->isVisibleInTree();
    }
    // Touches the story's page button until the story closes.
    void ReadStory() {
        for (int i = 0; i < 40 && Visible("WorldScene/Panel_event"); ++i) {
            ASSERT_TRUE(driver.touch("WorldScene/Panel_event/Button_event", eng::TouchEventType::BEGAN))
                << driver.getLastError();
            driver.touch("WorldScene/Panel_event/Button_event", eng::TouchEventType::ENDED);
            Step(2);
        }
        StepSeconds(0.5f);
    }
    // Fills every team slot from the picker, first listed unit each time.
    void FillTeam() {
        for (int slot = 1; slot <= 4; ++slot) {
            ASSERT_TRUE(Tap("WorldScene/Panel_stage/Button_unit" + std::to_string(slot))) << driver.getLastError();
            StepSeconds(0.6f);
            const auto& buttons = World()->GetStageMyUnitPopUp()->GetUnitButtons();
            ASSERT_FALSE(buttons.empty());
            ASSERT_TRUE(Tap("WorldScene/Panel_myslot/ScrollView_unit/" + buttons[0]->getName()))
                << driver.getLastError();
            StepSeconds(0.5f);
        }
    }
    void ReachWorld() {
        Launch();
        ASSERT_TRUE(ReachTown("HelloWorld"));
        StepSeconds(1.5f);
        // A new game opens the portrait choice first; closing it keeps the first portrait.
        ASSERT_TRUE(Tap("MainScene/Panel_event/Button_close")) << driver.getLastError();
        StepSeconds(0.5f);
        ASSERT_TRUE(Tap("MainScene/Panel_3/Button_battle")) << driver.getLastError();
        ASSERT_TRUE(StepUntilScene("WorldScene"));
        StepSeconds(1.5f);
        ASSERT_EQ(World()->GetCurtainState(), 0);
    }
};

TEST_F(FirstLoopTest, FreshGameReachesTheFirstBattleThroughTheStoryAndTheLoanTeam) {
    ReachWorld();
    SingletonClass& game = SingletonClass::getInstance();
    EXPECT_EQ(game.nowStage, 0);
    ASSERT_EQ(World()->GetPortalCount(), 1);
    EXPECT_TRUE(Visible("WorldScene/Panel_tutorial"));
    // During the first main mission the map's own buttons do nothing.
    ASSERT_TRUE(Tap("WorldScene/Panel_down/Button_back")) << driver.getLastError();
    StepSeconds(0.5f);
    EXPECT_EQ(SceneName(), "WorldScene");

    ASSERT_TRUE(Tap("WorldScene/Panel_1/Button_portal0")) << driver.getLastError();
    StepSeconds(1.2f);
    ASSERT_TRUE(Visible("WorldScene/Panel_event"));
    ReadStory();
    ASSERT_TRUE(Visible("WorldScene/Panel_stage"));
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 5);
    FillTeam();
    EXPECT_EQ(StagePopUp::GetTeamCount(), 4);
    ASSERT_TRUE(Tap("WorldScene/Panel_stage/Button_start")) << driver.getLastError();
    EXPECT_EQ(game.nextScene, 2);
    // Every loan unit that was picked carries its slot into the battle.
    int slotted = 0;
    for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList()) slotted += unit->GetSelectNum() >= 0;
    EXPECT_EQ(slotted, 4);
    // Through the closing curtain and the hub the world map is left.
    for (float t = 0.0f; t < 4.0f && SceneName() == "WorldScene"; t += driver.getFrameDelta()) Step();
    EXPECT_NE(SceneName(), "WorldScene");
}

TEST_F(FirstLoopTest, SummonLimitsAndWarningsFromTheWorldMap) {
    ReachWorld();
    SingletonClass& game = SingletonClass::getInstance();
    PlayerData& player = PlayerData::getInstance();
    game.nowStage = 3;  // past the guided start
    WorldScene* world = World();
    ASSERT_TRUE(Tap("WorldScene/Panel_top/top_gold/Button_gold")) << driver.getLastError();
    StepSeconds(1.0f);
    ASSERT_TRUE(Tap("WorldScene/Panel_shop/Button_nest")) << driver.getLastError();
    player.gold = 500;
    ASSERT_TRUE(Tap("WorldScene/Panel_shop/Panel_nest/Button_buy1")) << driver.getLastError();
    StepSeconds(1.0f);
    ASSERT_TRUE(Tap("WorldScene/Panel_yesno/Button_yes")) << driver.getLastError();
    StepSeconds(1.0f);
    EXPECT_TRUE(Visible("WorldScene/Panel_warning"));
    EXPECT_EQ(WarningPopUp::getInstance().GetType(), WARNING_NO_GOLD);
    EXPECT_EQ(player.gold, 500);
    ASSERT_TRUE(Tap("WorldScene/Panel_warning/Button_yes")) << driver.getLastError();
    StepSeconds(0.5f);

    while (MyUnitMgr::getInstance().GetMyUnitCount() < 20) {
        MyUnitMgr::getInstance().AddMyUnit(0, 0, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
    }
    player.gold = 50000;
    ASSERT_TRUE(Tap("WorldScene/Panel_shop/Panel_nest/Button_buy3")) << driver.getLastError();
    StepSeconds(1.0f);
    ASSERT_TRUE(Tap("WorldScene/Panel_yesno/Button_yes")) << driver.getLastError();
    StepSeconds(1.0f);
    EXPECT_EQ(WarningPopUp::getInstance().GetType(), WARNING_ROSTER_FULL);
    EXPECT_EQ(player.gold, 50000);
    (void)world;
}

}  // namespace
