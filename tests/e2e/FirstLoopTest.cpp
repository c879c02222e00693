// The first loop of a new game, headless, from a fresh store, only through
// the real scenes and touches on named nodes: title, the portrait choice,
// world map, the main portal, the story before the first battle, the
// briefing with the loan team, the first battle won with scripted touches,
// the result, the story after, stage 1 and its gifted unit, back to the
// town, the guided summon, the naming on page 5 of the stage-1 story; then
// tower floors, the total war's timer and the summon warnings of the map.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "battle/BattleUnit.h"
#include "battle/GameScene.h"
#include "battle/UnitMgr.h"
#include "engine/ui/Button.h"
#include "tests/e2e/GameFlowFixture.h"
#include "units/UnitClass.h"
#include "world/StageMyUnitPopUp.h"
#include "world/StagePopUp.h"
#include "world/WorldScene.h"

namespace {

class FirstLoopTest : public GameFlowFixture {
protected:
    double now = kWallClock;  // the clock of the tests that move it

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
            ASSERT_TRUE(Tap("WorldScene/Panel_stage/Button_unit" + std::to_string(slot)))
                << driver.getLastError();
            StepSeconds(0.6f);
            const auto& buttons = World()->GetStageMyUnitPopUp()->GetUnitButtons();
            ASSERT_FALSE(buttons.empty());
            ASSERT_TRUE(Tap("WorldScene/Panel_myslot/ScrollView_unit/" + buttons[0]->getName()))
                << driver.getLastError();
            StepSeconds(0.5f);
        }
    }
    // A new game: through the title to the town, where the portrait choice
    // opens; `portrait` (1..6) is picked and the choice closed.
    void ReachTownAndChoosePortrait(int portrait) {
        Launch();
        ASSERT_TRUE(ReachTown("HelloWorld"));
        StepSeconds(1.5f);
        ASSERT_TRUE(Visible("MainScene/Panel_event"));
        // A portrait is always chosen: the first when the dialog opens.
        EXPECT_TRUE(Visible("MainScene/Panel_event/Button_1/btn_selecton"));
        EXPECT_FALSE(Visible("MainScene/Panel_event/Button_2/btn_selecton"));
        ASSERT_TRUE(Tap("MainScene/Panel_event/Button_" + std::to_string(portrait))) << driver.getLastError();
        EXPECT_TRUE(Visible("MainScene/Panel_event/Button_" + std::to_string(portrait) + "/btn_selecton"));
        ASSERT_TRUE(Tap("MainScene/Panel_event/Button_close")) << driver.getLastError();
        StepSeconds(0.5f);
        ASSERT_FALSE(Visible("MainScene/Panel_event"));
    }
    // Touches every ready unit of the player each frame and closes the tips
    // and the first-battle hand's pauses, until the battle is decided.
    bool FightToResult(float limit = 300.0f) {
        for (float t = 0.0f; t < limit; t += driver.getFrameDelta()) {
            GameScene* scene = driver.findAs<GameScene>("GameScene");
            if (!scene) return false;
            if (scene->GetGameState() == GAME_STATE_RESULT) return true;
            if (Visible("GameScene/GameScene/Panel_tutorial2")) {
                Tap("GameScene/GameScene/Panel_tutorial2/Button_close");
            }
            if (scene->GetGameState() == GAME_STATE_PLAY) {
                for (const auto& unit : UnitMgr::getInstance().GetUnits()) {
                    if (unit->GetisMy() && unit->GetUnitState() == UNIT_STATE_READY && !unit->waitingTarget) {
                        Tap("GameScene/GameScene/Panel_1/Unit_" + std::to_string(unit->GetIngameUnitIndex()));
                    }
                }
            }
            Step();
        }
        return false;
    }
    void ReachWorld(const std::function<void()>& setup = {}) {
        ReachTownAndChoosePortrait(1);
        if (setup) setup();
        GoToWorld();
    }
    void GoToWorld() {
        StepSeconds(1.0f);
        ASSERT_TRUE(Tap("MainScene/Panel_3/Button_battle")) << driver.getLastError();
        ASSERT_TRUE(StepUntilScene("WorldScene"));
        StepSeconds(1.5f);
        ASSERT_EQ(World()->GetCurtainState(), 0);
    }
};

TEST_F(FirstLoopTest, FirstLoopFromANewGameToTheNamingInTheStageOneStory) {
    ReachTownAndChoosePortrait(3);
    EXPECT_EQ(PlayerData::getInstance().eventUserNumber, 3);
    GoToWorld();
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
    for (const UnitClass* unit : MyUnitMgr::getInstance().GetMyUnitList())
        slotted += unit->GetSelectNum() >= 0;
    EXPECT_EQ(slotted, 4);
    // Through the closing curtain and the hub into the battle.
    ASSERT_TRUE(StepUntilScene("GameScene"));
    ASSERT_TRUE(FightToResult());
    EXPECT_TRUE(game.isWin);
    StepSeconds(10.0f);
    ASSERT_TRUE(Tap("GameScene/GameScene/Panel_result/Button_close")) << driver.getLastError();
    EXPECT_EQ(game.nextScene, 1);

    // The world map again: the story after the win moves to stage 1, gives
    // the first own unit and sends the player back to the town.
    ASSERT_TRUE(StepUntilScene("WorldScene"));
    EXPECT_EQ(game.mainMissionType, 1);
    StepSeconds(1.5f);
    ASSERT_TRUE(Visible("WorldScene/Panel_event"));
    ReadStory();
    EXPECT_EQ(game.nowStage, 1);
    ASSERT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 1);
    EXPECT_EQ(MyUnitMgr::getInstance().GetMyUnitList()[0]->unitKind, 0);
    ASSERT_TRUE(StepUntilScene("HelloWorld"));
    StepSeconds(1.5f);

    // The guided summon: only the shop answers, and in it only the first offer.
    const int goldBefore = PlayerData::getInstance().gold;
    ASSERT_TRUE(Tap("MainScene/Panel_3/Button_shop")) << driver.getLastError();
    StepSeconds(1.0f);
    ASSERT_TRUE(Visible("MainScene/Panel_shop/Panel_nest"));
    ASSERT_TRUE(Tap("MainScene/Panel_shop/Panel_nest/Button_buy1")) << driver.getLastError();
    StepSeconds(1.0f);
    ASSERT_TRUE(Tap("MainScene/Panel_yesno/Button_yes")) << driver.getLastError();
    StepSeconds(1.6f);
    ASSERT_EQ(MyUnitMgr::getInstance().GetMyUnitCount(), 2);
    EXPECT_EQ(PlayerData::getInstance().gold, goldBefore - 1000);
    ASSERT_TRUE(Tap("MainScene/Panel_summon/Button_summon_close")) << driver.getLastError();
    StepSeconds(0.5f);
    ASSERT_TRUE(Tap("MainScene/Panel_shop/Button_close")) << driver.getLastError();
    StepSeconds(0.5f);

    // Stage 1: the story before its battle stops on its sixth page for a name.
    GoToWorld();
    ASSERT_TRUE(Tap("WorldScene/Panel_1/Button_portal0")) << driver.getLastError();
    StepSeconds(1.2f);
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(driver.touch("WorldScene/Panel_event/Button_event", eng::TouchEventType::BEGAN));
        Step(2);
    }
    ASSERT_TRUE(Visible("WorldScene/Panel_name"));
    StepSeconds(1.0f);
    ASSERT_TRUE(driver.typeText("WorldScene/Panel_name/TextField", "Mira")) << driver.getLastError();
    ASSERT_TRUE(Tap("WorldScene/Panel_name/Button_close")) << driver.getLastError();
    StepSeconds(0.5f);
    EXPECT_EQ(PlayerData::getInstance().userName, "Mira");
    ReadStory();
    EXPECT_TRUE(Visible("WorldScene/Panel_stage"));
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
    ASSERT_TRUE(Tap("WorldScene/Panel_warning/Button_yes")) << driver.getLastError();
    StepSeconds(0.5f);

    // With room again a premium summon goes through; its share reaches the
    // host as text (the map has no town to photograph) and pays 1 cash once.
    MyUnitMgr::getInstance().SellMyUnit(MyUnitMgr::getInstance().GetMyUnitList().back());
    player.cash = 0;
    ASSERT_TRUE(Tap("WorldScene/Panel_shop/Panel_nest/Button_buy3")) << driver.getLastError();
    StepSeconds(1.0f);
    ASSERT_TRUE(Tap("WorldScene/Panel_yesno/Button_yes")) << driver.getLastError();
    StepSeconds(1.6f);
    EXPECT_EQ(player.gold, 20000);
    ASSERT_TRUE(Tap("WorldScene/Panel_summon/Button_share")) << driver.getLastError();
    Step(2);
    EXPECT_EQ(player.cash, 1);
    std::ifstream shared(host->getShareFilePath());
    const std::string text((std::istreambuf_iterator<char>(shared)), std::istreambuf_iterator<char>());
    // The share message is the device language's and names this game.
    EXPECT_NE(text.find("Quillhaven"), std::string::npos) << text;
    EXPECT_EQ(text.find("소라별"), std::string::npos) << text;
    (void)world;
}

TEST_F(FirstLoopTest, TowerFloorsAndTheTotalWarTimerThroughTheRealScenes) {
    eng::setWallClock([this] { return now; });
    ReachWorld([] {
        SingletonClass& game = SingletonClass::getInstance();
        game.nowStage = 3;
        game.missions[MISSION_MAIN].isReady = false;
        for (int kind : {0, 3, 6, 9, 12}) {
            MyUnitMgr::getInstance().AddMyUnit(kind, 4, -1, -1, 0, 0, 0, 2, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);
        }
        game.towerStage = 1;
        game.towerMaxStage = 1;
        game.SetFirstReadyMission(MISSION_SIMULATOR);
        game.missions[MISSION_TOTALWAR].isFirstReady = true;
        game.totalWarTime = kWallClock + 60.0;  // not yet
    });
    SingletonClass& game = SingletonClass::getInstance();
    ASSERT_EQ(World()->GetPortalCount(), 1);
    EXPECT_EQ(World()->GetPortal(0).missionType, MISSION_SIMULATOR);

    // Tower floors: down to floor 1, back up to the best floor, no further.
    ASSERT_TRUE(Tap("WorldScene/Panel_1/Button_portal0")) << driver.getLastError();
    StepSeconds(1.2f);
    ASSERT_TRUE(Visible("WorldScene/Panel_stage/tower_bg"));
    EXPECT_FALSE(Visible("WorldScene/Panel_stage/Button_right"));
    ASSERT_TRUE(Tap("WorldScene/Panel_stage/Button_left")) << driver.getLastError();
    EXPECT_EQ(game.towerStage, 0);
    EXPECT_FALSE(Visible("WorldScene/Panel_stage/Button_left"));
    ASSERT_TRUE(Tap("WorldScene/Panel_stage/Button_right")) << driver.getLastError();
    EXPECT_EQ(game.towerStage, 1);
    EXPECT_FALSE(Visible("WorldScene/Panel_stage/Button_right"));
    ASSERT_TRUE(Tap("WorldScene/Panel_stage/Button_close")) << driver.getLastError();
    StepSeconds(1.2f);

    // Back to the town and out again after the timer: the total war is offered.
    ASSERT_TRUE(Tap("WorldScene/Panel_down/Button_back")) << driver.getLastError();
    ASSERT_TRUE(StepUntilScene("HelloWorld"));
    now += 61.0;
    GoToWorld();
    ASSERT_EQ(World()->GetPortalCount(), 2);
    EXPECT_EQ(World()->GetPortal(1).missionType, MISSION_TOTALWAR);
    EXPECT_DOUBLE_EQ(game.totalWarTime, now + 10800.0);

    // Fought (the result clears it) and back within three hours: not offered.
    game.missions[MISSION_TOTALWAR].isReady = false;
    ASSERT_TRUE(Tap("WorldScene/Panel_down/Button_back")) << driver.getLastError();
    ASSERT_TRUE(StepUntilScene("HelloWorld"));
    now += 10000.0;
    GoToWorld();
    EXPECT_EQ(World()->GetPortalCount(), 1);
}

}  // namespace
